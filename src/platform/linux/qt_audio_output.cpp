/*
 * Plays audio held in memory. open() first tries to read the bytes as plain PCM WAVE; if that
 * works the samples go straight to a QAudioSink, otherwise QMediaPlayer decodes them and open()
 * waits for it to accept the media, fail or run out of time. Both kinds of clip keep the bytes
 * themselves and let Qt read them through a buffer without copying, so the bytes must outlive the
 * Qt objects. The media backend is chosen before devices are queried, since Qt reads that setting
 * when it loads the backend.
 */
#include "platform/linux/qt_audio_output.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioOutput>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <stdexcept>

#include "runtime/channel.h"

namespace vorn::platform {

namespace {

// The caller makes sure four bytes exist at this position. Going through unsigned char prevents
// sign extension: 44 AC 00 00 gives 44100.
std::uint32_t le32(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
std::uint16_t le16(std::string_view b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

// PCM from memory through QAudioSink. The position is the sink's processed time since its start
// plus the offset it started from.
class SinkClip final : public AudioClip {
 public:
  SinkClip(std::string bytes, const WaveLayout& layout) : bytes_(std::move(bytes)), layout_(layout) {
    // fromRawData makes a view, not a copy, so it points into bytes_, which must not change while
    // the clip exists.
    pcm_ = QByteArray::fromRawData(bytes_.data() + layout.dataOffset, static_cast<qsizetype>(layout.dataSize));
    buffer_.setData(pcm_);
    buffer_.open(QIODevice::ReadOnly);
    format_.setSampleRate(static_cast<int>(layout.sampleRate));
    format_.setChannelCount(layout.channels);
    format_.setSampleFormat(layout.bitsPerSample == 8    ? QAudioFormat::UInt8
                            : layout.bitsPerSample == 16 ? QAudioFormat::Int16
                                                         : QAudioFormat::Int32);
    // A frame is one sample for each channel: two channels of 16 bits make 4 bytes.
    frameBytes_ = static_cast<std::size_t>(layout.channels) * layout.bitsPerSample / 8;
  }
  ~SinkClip() override { stop(); }

  bool isPlaying() const override { return sink_ && sink_->state() == QAudio::ActiveState; }

  bool play() override {
    // A paused sink continues where it was; start() would begin again from offset_.
    if (sink_ && sink_->state() == QAudio::SuspendedState) {
      sink_->resume();
      return sink_->error() == QAudio::NoError;
    }
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || !device.isFormatSupported(format_)) return false;
    if (!sink_) {
      sink_ = std::make_unique<QAudioSink>(device, format_);
      QObject::connect(sink_.get(), &QAudioSink::stateChanged, sink_.get(), [this](QAudio::State state) { changed(state); });
    }
    return start();
  }

  void pause() override {
    if (isPlaying()) sink_->suspend();
  }

  void stop() override {
    if (!sink_) return;
    // Stopping changes the sink's state; the flag keeps changed() from taking that for the natural
    // end.
    stopping_ = true;
    sink_->stop();
    stopping_ = false;
  }

  double currentTime() const override {
    double at = offset_;
    // The sink counts from its own start: begun at 2 s with 500000 microseconds processed, the
    // position is 2.5 s.
    if (sink_ && started_) at += static_cast<double>(sink_->processedUSecs()) / 1e6;
    return std::clamp(at, 0.0, duration());
  }

  void setCurrentTime(double seconds) override {
    offset_ = std::clamp(seconds, 0.0, duration());
    // Read before stop(), which would make it false.
    const bool wasPlaying = isPlaying();
    if (sink_ && started_) {
      stop();
      // Until the next start the position is offset_ alone, without the old run's processed time.
      started_ = false;
    }
    if (wasPlaying) start();
  }

  double duration() const override {
    // At 44100 Hz with 4-byte frames, 176400 bytes last one second.
    const double perSecond = static_cast<double>(layout_.sampleRate) * static_cast<double>(frameBytes_);
    return perSecond > 0 ? static_cast<double>(layout_.dataSize) / perSecond : 0;
  }

 private:
  bool start() {
    // Rounds down to a whole frame so samples stay aligned with their channels: 0.5 s at 44100 Hz
    // is frame 22050, byte 88200 with 4-byte frames.
    const auto frames = static_cast<std::size_t>(offset_ * layout_.sampleRate);
    buffer_.seek(static_cast<qint64>(std::min(frames * frameBytes_, layout_.dataSize)));
    sink_->start(&buffer_);
    started_ = sink_->error() == QAudio::NoError && sink_->state() != QAudio::StoppedState;
    return started_;
  }

  void changed(QAudio::State state) {
    // A sink also goes idle when it briefly runs short of data, so only idling with the buffer
    // used up counts as the end.
    if (stopping_ || state != QAudio::IdleState || !buffer_.atEnd()) return;
    stop();
    // The position is settled before the callback, which may ask for it.
    started_ = false;
    offset_ = duration();
    if (onFinished) onFinished();
  }

  // Members are destroyed in reverse order, so the sink goes before the buffer it reads and the
  // bytes go last.
  std::string bytes_;
  WaveLayout layout_;
  QByteArray pcm_;
  QBuffer buffer_;
  QAudioFormat format_;
  std::size_t frameBytes_ = 0;
  std::unique_ptr<QAudioSink> sink_;
  double offset_ = 0;
  bool started_ = false;
  bool stopping_ = false;
};

// Any other bytes through QMediaPlayer from memory.
class PlayerClip final : public AudioClip {
 public:
  explicit PlayerClip(std::string bytes) : bytes_(std::move(bytes)) {
    data_ = QByteArray::fromRawData(bytes_.data(), static_cast<qsizetype>(bytes_.size()));
    buffer_.setData(data_);
    buffer_.open(QIODevice::ReadOnly);
    player_.setAudioOutput(&output_);
    QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, &player_, [this](QMediaPlayer::MediaStatus status) {
      if (status == QMediaPlayer::EndOfMedia && onFinished) onFinished();
    });
  }
  ~PlayerClip() override { player_.stop(); }

  QMediaPlayer& player() { return player_; }
  // Apart from the constructor, so open() can connect its handlers before loading reports
  // anything.
  void load() { player_.setSourceDevice(&buffer_, QUrl(QStringLiteral("vorn:voice"))); }

  bool isPlaying() const override { return player_.playbackState() == QMediaPlayer::PlayingState; }
  bool play() override {
    if (QMediaDevices::defaultAudioOutput().isNull()) return false;
    // Set on each play, so a default device changed since the last one is used.
    output_.setDevice(QMediaDevices::defaultAudioOutput());
    player_.play();
    return player_.error() == QMediaPlayer::NoError;
  }
  void pause() override { player_.pause(); }
  void stop() override { player_.stop(); }
  double currentTime() const override { return static_cast<double>(player_.position()) / 1000.0; }
  void setCurrentTime(double seconds) override { player_.setPosition(static_cast<qint64>(seconds * 1000.0)); }
  double duration() const override { return static_cast<double>(player_.duration()) / 1000.0; }

 private:
  // The player is declared last and so destroyed first, while its output, buffer and bytes still
  // exist.
  std::string bytes_;
  QByteArray data_;
  QBuffer buffer_;
  QAudioOutput output_;
  QMediaPlayer player_;
};

}  // namespace

// Qt 6.4's GStreamer backend blocks for good when the sound server's sink element is missing;
// its FFmpeg backend plays from memory without one. A backend the user chose is kept.
void chooseAudioBackend() {
  if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

QtAudioOutput::QtAudioOutput(std::chrono::milliseconds decodeLimit) : decodeLimit_(decodeLimit) {
  chooseAudioBackend();  // a no-op once start-up has chosen
}

// Walks the chunks after the 12-byte RIFF header until it has a format and the data that follows
// it. Nothing is returned for what SinkClip cannot play, and open() then tries the player.
std::optional<WaveLayout> readWaveLayout(std::string_view bytes) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") return std::nullopt;
  WaveLayout layout;
  bool haveFormat = false;
  std::size_t at = 12;
  while (bytes.size() - at >= 8) {
    const std::string_view id = bytes.substr(at, 4);
    const std::size_t size = le32(bytes, at + 4);
    const std::size_t body = at + 8;
    // Compared by subtraction, so a huge size field cannot overflow the sum.
    if (size > bytes.size() - body) {
      if (id != "data" || !haveFormat) return std::nullopt;
      layout.dataOffset = body;  // a data chunk cut short plays what is there
      layout.dataSize = bytes.size() - body;
      break;
    }
    if (id == "fmt ") {
      // Format tag 1 is uncompressed PCM; 16 bytes hold the fields read below.
      if (size < 16 || le16(bytes, body) != 1) return std::nullopt;
      layout.channels = le16(bytes, body + 2);
      layout.sampleRate = le32(bytes, body + 4);
      layout.bitsPerSample = le16(bytes, body + 14);
      haveFormat = true;
    } else if (id == "data" && haveFormat) {
      layout.dataOffset = body;
      layout.dataSize = size;
      break;
    }
    // Chunks of odd size have a padding byte: a body at 20 with size 5 puts the next chunk at 26.
    at = body + size + (size & 1);
    // Keeps the subtraction in the loop condition from wrapping when the padding byte is absent.
    if (at > bytes.size()) break;
  }
  // An offset of 0 means no data chunk was found, since a body cannot start before byte 20.
  if (!haveFormat || layout.dataOffset == 0 || layout.channels == 0 || layout.sampleRate == 0) return std::nullopt;
  if (layout.bitsPerSample != 8 && layout.bitsPerSample != 16 && layout.bitsPerSample != 32) return std::nullopt;
  const std::size_t frame = static_cast<std::size_t>(layout.channels) * layout.bitsPerSample / 8;
  // Drops an incomplete last frame: 1003 bytes in 4-byte frames become 1000.
  layout.dataSize -= layout.dataSize % frame;
  return layout;
}

bool QtAudioOutput::hasOutputDevice() {
  chooseAudioBackend();
  return !QMediaDevices::defaultAudioOutput().isNull();
}

Task<std::unique_ptr<AudioClip>> QtAudioOutput::open(std::string bytes) {
  if (const auto layout = readWaveLayout(bytes)) {
    co_return std::make_unique<SinkClip>(std::move(bytes), *layout);
  }
  auto clip = std::make_unique<PlayerClip>(std::move(bytes));
  auto channel = makeChannel<bool>(BufferPolicy::unbounded());
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, [tx = channel.sender] { tx.send(false); });
  // The timer is the context of these connections, so they end with it, and the disconnect below
  // can remove them without touching the clip's own handler.
  QObject::connect(&clip->player(), &QMediaPlayer::mediaStatusChanged, &limit, [tx = channel.sender](QMediaPlayer::MediaStatus status) {
    if (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia) tx.send(true);
    if (status == QMediaPlayer::InvalidMedia) tx.send(false);
  });
  QObject::connect(&clip->player(), &QMediaPlayer::errorOccurred, &limit, [tx = channel.sender] { tx.send(false); });
  limit.start(static_cast<int>(decodeLimit_.count()));
  clip->load();
  // The first message decides, whether from loading, an error or the timer.
  const std::optional<bool> decoded = co_await channel.receiver.next();
  limit.stop();
  QObject::disconnect(&clip->player(), nullptr, &limit, nullptr);
  // A channel that ends without a value counts as failure. The clip is destroyed as the exception
  // leaves.
  if (!decoded.value_or(false)) throw std::runtime_error("the audio cannot be decoded");
  co_return std::unique_ptr<AudioClip>(std::move(clip));
}

}  // namespace vorn::platform

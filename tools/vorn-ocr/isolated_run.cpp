/*
 * Runs decoding, text recognition and code detection in forked worker processes, so that a crash
 * or a hang in a library ends a worker and not the tool. An IsolatedWorker sends its answer back
 * through a pipe as one tagged message, and finish() turns that message, or the way the process
 * ended, into an IsolatedResult. PictureAnalysis::start decodes the picture in one worker while a
 * second prepares the text recogniser, hands the picture over through a memory file, and then
 * starts the code worker. lines() and codes() collect the two answers later. Writer and Reader
 * define the message layout and must change together.
 */
#include "isolated_run.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <leptonica/allheaders.h>

#include "code_detector.h"
#include "picture_reader.h"
#include "text_recognizer.h"

namespace vorn::ocr {

namespace {

// Goes on after partial writes and interruptions. Another error ends it silently, and the parent
// then finds an empty or shortened message.
void writeAll(int fd, const std::string& data) {
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      return;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

// The message starts with D for an answer or F for an error text. The process leaves through
// _exit, so exit handlers and buffered output copied from the parent do not run a second time.
[[noreturn]] void childMain(int fd, const std::function<std::string()>& work) {
  // Standard output carries the tool's one JSON line; nothing a library prints may reach it.
  const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null >= 0) {
    ::dup2(null, STDOUT_FILENO);
    ::close(null);
  }
  std::string message;
  // No exception may leave this function: the child would unwind into its copy of the parent's
  // code.
  try {
    message = "D" + work();
  } catch (const std::exception& e) {
    message = std::string("F") + e.what();
  } catch (...) {
    message = "Funknown failure";
  }
  writeAll(fd, message);
  ::close(fd);
  ::_exit(0);
}

}  // namespace

// The child starts as a copy of this process, so `work` can use captured objects directly and only
// its answer needs encoding. A failure to start is kept in early_ and reported by finish().
IsolatedWorker::IsolatedWorker(const std::function<std::string()>& work, std::chrono::milliseconds limit)
    : limit_(limit), deadline_(std::chrono::steady_clock::now() + limit) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    early_ = IsolatedResult{IsolatedResult::Status::failed, "could not create a pipe", 0};
    return;
  }
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    early_ = IsolatedResult{IsolatedResult::Status::failed, "could not start a worker process", 0};
    return;
  }
  // The child stays inside childMain and never returns from this constructor.
  if (pid == 0) {
    ::close(fds[0]);
    childMain(fds[1], work);
  }
  // Closed at once, so that workers started later do not hold this one's pipe open.
  ::close(fds[1]);
  pid_ = pid;
  fd_ = fds[0];
}

// Kills and reaps a worker that was not collected, so none is left running or as a zombie. After
// finish() has collected one, both members are -1 and nothing happens here.
IsolatedWorker::~IsolatedWorker() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
}

// The limit runs from construction. This gives the worker the full limit again from now.
void IsolatedWorker::restartClock() { deadline_ = std::chrono::steady_clock::now() + limit_; }

// Reads to the end of the pipe before waiting for the process, since a child blocked on a full
// pipe would never exit. The result can be collected once; a later call reports a failure.
IsolatedResult IsolatedWorker::finish() {
  if (early_) {
    return *std::exchange(early_, std::nullopt);
  }
  if (pid_ <= 0) {
    return {IsolatedResult::Status::failed, "the worker was already collected", 0};
  }
  std::string data;
  bool timedOut = false;
  char buffer[1 << 14];
  for (;;) {
    // Data that is ready is read even past the deadline: only a silent worker times out.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now());
    pollfd p{fd_, POLLIN, 0};
    // Past the deadline the wait is 0, which still picks up waiting data. The upper bound keeps
    // the value within int, and a longer limit simply takes several rounds.
    const int ready = ::poll(&p, 1, static_cast<int>(std::clamp<std::int64_t>(left.count(), 0, 1'000'000)));
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    if (ready == 0) {
      if (left.count() <= 0) {
        timedOut = true;
        break;
      }
      continue;  // the loop re-checks the deadline
    }
    if (ready < 0) {
      break;
    }
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    // Zero means that the worker's end of the pipe is closed, which is the normal end of a
    // message.
    if (n <= 0) {
      break;
    }
    data.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd_);
  fd_ = -1;
  // A silent worker has to be killed first, or the wait below could block for as long as it hangs.
  if (timedOut) {
    ::kill(pid_, SIGKILL);
  }
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  if (timedOut) {
    return {IsolatedResult::Status::timedOut, {}, 0};
  }
  // Death by a signal counts as a crash even if part of a message had arrived.
  if (WIFSIGNALED(status)) {
    return {IsolatedResult::Status::crashed, {}, WTERMSIG(status)};
  }
  // A proper message has at least its tag letter, so an empty one counts as a crash even with exit
  // status 0.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || data.empty()) {
    return {IsolatedResult::Status::crashed, {}, 0};
  }
  const bool done = data.front() == 'D';
  data.erase(0, 1);
  return {done ? IsolatedResult::Status::done : IsolatedResult::Status::failed, std::move(data), 0};
}

IsolatedResult runIsolated(const std::function<std::string()>& work, std::chrono::milliseconds limit) {
  IsolatedWorker worker(work, limit);
  return worker.finish();
}

namespace {

// Packs values back to back in the machine's own byte order, without tags or alignment, which is
// enough between processes of one program. A text is an 8-byte length and then its bytes, so "QR"
// takes 10 bytes.
class Writer {
 public:
  void count(std::size_t n) { raw(static_cast<std::uint64_t>(n)); }
  void text(const std::string& s) {
    count(s.size());
    out_ += s;
  }
  void box(const Rect& r) {
    for (const double v : {r.x, r.y, r.width, r.height}) {
      raw(v);
    }
  }
  std::string take() { return std::move(out_); }

 private:
  template <class T>
  void raw(T v) {
    char bytes[sizeof v];
    std::memcpy(bytes, &v, sizeof v);
    out_.append(bytes, sizeof v);
  }
  std::string out_;
};

// Takes values in the order Writer put them and throws when the data runs out. It keeps a
// reference, so the string must outlive it.
class Reader {
 public:
  explicit Reader(const std::string& in) : in_(in) {}
  std::size_t count() { return static_cast<std::size_t>(raw<std::uint64_t>()); }
  std::string text() {
    const std::size_t n = count();
    need(n);
    std::string s = in_.substr(at_, n);
    at_ += n;
    return s;
  }
  Rect box() {
    Rect r;
    r.x = raw<double>();
    r.y = raw<double>();
    r.width = raw<double>();
    r.height = raw<double>();
    return r;
  }

 private:
  void need(std::size_t n) const {
    // at_ never passes the size, so this subtraction cannot wrap, whereas at_ + n could with a
    // damaged length.
    if (n > in_.size() - at_) {
      throw std::runtime_error("the worker's answer was cut short");
    }
  }
  template <class T>
  T raw() {
    need(sizeof(T));
    T v;
    std::memcpy(&v, in_.data() + at_, sizeof v);
    at_ += sizeof v;
    return v;
  }
  const std::string& in_;
  std::size_t at_ = 0;
};

// Words a result for the user. A worker that failed by itself has already supplied its text in
// `data`; the signal is mentioned only when it is known.
std::string describeEnd(const IsolatedResult& r, const char* what, std::chrono::seconds limit) {
  switch (r.status) {
    case IsolatedResult::Status::timedOut:
      return std::string(what) + " took longer than " + std::to_string(limit.count()) + " seconds";
    case IsolatedResult::Status::crashed:
      return std::string(what) + " stopped unexpectedly" +
             (r.signal ? " (signal " + std::to_string(r.signal) + ")" : std::string());
    default: return r.data;
  }
}

}  // namespace

std::string encodeLines(const std::vector<Observed>& lines) {
  Writer w;
  w.count(lines.size());
  for (const auto& line : lines) {
    w.text(line.text);
    w.box(line.box);
  }
  return w.take();
}

// Nothing is reserved for `n`, so a damaged count ends in Reader's exception at the first missing
// item, not in a huge allocation.
std::vector<Observed> decodeLines(const std::string& data) {
  Reader r(data);
  const std::size_t n = r.count();
  std::vector<Observed> lines;
  for (std::size_t i = 0; i < n; ++i) {
    std::string text = r.text();
    lines.push_back({std::move(text), r.box()});
  }
  return lines;
}

std::string encodeCodes(const std::vector<DetectedCode>& codes) {
  Writer w;
  w.count(codes.size());
  for (const auto& code : codes) {
    w.text(code.symbology);
    w.text(code.payload);
    w.box(code.box);
  }
  return w.take();
}

std::vector<DetectedCode> decodeCodes(const std::string& data) {
  Reader r(data);
  const std::size_t n = r.count();
  std::vector<DetectedCode> codes;
  for (std::size_t i = 0; i < n; ++i) {
    // Both texts are read in separate statements, in the order encodeCodes wrote them, before the
    // box.
    std::string symbology = r.text();
    std::string payload = r.text();
    codes.push_back({std::move(symbology), std::move(payload), r.box()});
  }
  return codes;
}

// The layout is a 24-byte head and then the grey bytes without row padding. The head has the given
// width and height in 8 bytes each, then the grey picture's own size in 4 bytes each. A grey
// picture of 3 by 2 makes 24 + 6 = 30 bytes, although its rows take 4 bytes in memory.
std::string encodePicture(std::int64_t width, std::int64_t height, Pix* grey) {
  const std::uint32_t w = pixGetWidth(grey);
  const std::uint32_t h = pixGetHeight(grey);
  std::string out;
  out.reserve(24 + std::size_t{w} * h);
  for (const std::int64_t v : {width, height}) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
  }
  for (const std::uint32_t v : {w, h}) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
  }
  // Puts the bytes in memory order for copying. The second swap below restores the picture, which
  // the caller still owns.
  pixEndianByteSwap(grey);
  const auto* data = reinterpret_cast<const char*>(pixGetData(grey));
  const std::size_t stride = std::size_t{static_cast<std::uint32_t>(pixGetWpl(grey))} * 4;
  for (std::uint32_t y = 0; y < h; ++y) {
    out.append(data + y * stride, w);
  }
  pixEndianByteSwap(grey);
  return out;
}

UprightPicture decodePictureMessage(const std::string& data) {
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::uint32_t w = 0;
  std::uint32_t h = 0;
  if (data.size() < 24) {
    throw std::runtime_error("the worker's answer was cut short");
  }
  std::memcpy(&width, data.data(), 8);
  std::memcpy(&height, data.data() + 8, 8);
  std::memcpy(&w, data.data() + 16, 4);
  std::memcpy(&h, data.data() + 20, 4);
  // The length must match exactly, so a shortened or overlong message is refused before memory is
  // taken for the picture.
  if (w < 1 || h < 1 || exceedsPixelLimit(w, h) || data.size() - 24 != std::size_t{w} * h) {
    throw std::runtime_error("the worker's picture does not add up");
  }
  // The pixels need no clearing because the loop below overwrites every row.
  PixPtr pix(pixCreateNoInit(static_cast<l_int32>(w), static_cast<l_int32>(h), 8));
  if (!pix) {
    throw std::runtime_error("no memory for the picture");
  }
  auto* target = reinterpret_cast<char*>(pixGetData(pix.get()));
  const std::size_t stride = std::size_t{static_cast<std::uint32_t>(pixGetWpl(pix.get()))} * 4;
  for (std::uint32_t y = 0; y < h; ++y) {
    std::memcpy(target + y * stride, data.data() + 24 + std::size_t{y} * w, w);
  }
  // One swap is enough here: the bytes were copied in memory order and Leptonica needs its own
  // word order.
  pixEndianByteSwap(pix.get());
  return {std::move(pix), width, height};
}

namespace {

// Carries a refusal text out of the decoding work; childMain sends it to the parent as a failure.
struct Refusal : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace

namespace {

// Decodes the file (read where it lies, inherited by the worker) and turns the picture upright.
IsolatedWorker startDecoding(const PictureBytes& bytes) {
  // The worker is built directly in the caller's variable, so the process has a single owner. The
  // lambda holds its own copy of `bytes`.
  return IsolatedWorker(
      [bytes] {
        PictureOutcome outcome = decodePicture(bytes);
        if (auto* error = std::get_if<std::string>(&outcome)) {
          throw Refusal(*error);
        }
        const auto& file = std::get<PictureFile>(outcome);
        PixPtr upright = uprightGrey(file);
        if (!upright) {
          throw Refusal(std::string(notReadableImage));
        }
        return encodePicture(file.width, file.height, upright.get());
      },
      decodeTimeLimit);
}

// The picture message, or the refusal to show.
std::variant<std::string, std::string_view> decodedMessage(IsolatedWorker& decoding) {
  auto result = decoding.finish();
  // Only the size refusal keeps its own wording. Crashes, timeouts and all other failures are
  // shown as an unreadable image.
  if (result.status == IsolatedResult::Status::failed && result.data == imageTooLarge) {
    return imageTooLarge;
  }
  if (result.status != IsolatedResult::Status::done) {
    return notReadableImage;
  }
  return std::move(result.data);
}

// Unlike writeAll it reports failure, which makes PictureAnalysis::start fall back to a new text
// worker.
bool writeWhole(int fd, const std::string& data) {
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// A read error ends the data just as the end of the file does; decodePictureMessage then refuses a
// picture that is incomplete.
std::string readWhole(int fd) {
  std::string data;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return data;
    }
    data.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace

// Decodes in a worker and rebuilds the picture here, without starting text or code recognition. A
// message that does not add up is reported like an undecodable file.
UprightOutcome readUprightPicture(const std::string& path) {
  auto opened = openPictureFile(path);
  if (auto* error = std::get_if<std::string>(&opened)) {
    return std::move(*error);
  }
  IsolatedWorker decoding = startDecoding(std::get<OpenedPicture>(opened).bytes());
  auto message = decodedMessage(decoding);
  if (auto* refusal = std::get_if<std::string_view>(&message)) {
    return std::string(*refusal);
  }
  try {
    return decodePictureMessage(std::get<std::string>(message));
  } catch (const std::exception&) {
    return std::string(notReadableImage);
  }
}

// Closes the descriptors that an early return from start() may have left open. The worker members
// are destroyed after this body, which kills a text worker still waiting for its picture.
PictureAnalysis::~PictureAnalysis() {
  if (pictureFile_ >= 0) {
    ::close(pictureFile_);
  }
  if (goSignal_ >= 0) {
    ::close(goSignal_);
  }
}

// The order matters: the decoder is forked first, the text worker while decoding runs, and the
// code worker last, when the picture is in memory and the pipe and memory file are closed.
std::variant<std::unique_ptr<PictureAnalysis>, std::string> PictureAnalysis::start(const std::string& path) {
  auto opened = openPictureFile(path);
  if (auto* error = std::get_if<std::string>(&opened)) {
    return std::move(*error);
  }
  std::unique_ptr<PictureAnalysis> analysis(new PictureAnalysis());
  IsolatedWorker decoding = startDecoding(std::get<OpenedPicture>(opened).bytes());
  // Only the decoding worker reads the file; the workers started later must not hold it open.
  opened = std::string();

  // The text worker loads its models while the picture is decoded, then waits for the end of the
  // go pipe and reads the picture message from a memory file.
  analysis->pictureFile_ = ::memfd_create("vorn-ocr-picture", MFD_CLOEXEC);
  int go[2] = {-1, -1};
  // Without a memory file or a pipe text_ stays empty, and a text worker is started after decoding
  // instead.
  if (analysis->pictureFile_ >= 0 && ::pipe2(go, O_CLOEXEC) == 0) {
    const int pictureFile = analysis->pictureFile_;
    // The worker first closes its own copy of the pipe's write end; while that stayed open, it
    // would never see the end of the pipe.
    analysis->text_.emplace(
        [pictureFile, go] {
          ::close(go[1]);
          TextRecognizer recognizer;
          recognizer.prepare();
          char ignored[16];
          // Nobody writes to this pipe, so the read blocks until the parent closes its end and
          // then returns 0.
          while (::read(go[0], ignored, sizeof ignored) < 0 && errno == EINTR) {
          }
          ::lseek(pictureFile, 0, SEEK_SET);
          // Parent and worker share one file offset, which the parent's writing left at the end,
          // hence the rewind before reading.
          UprightPicture picture = decodePictureMessage(readWhole(pictureFile));
          const ImageHandler handler(std::move(picture.image));
          return encodeLines(recognizer.recognize(handler));
        },
        textTimeLimit);
    ::close(go[0]);
    analysis->goSignal_ = go[1];
  }

  auto message = decodedMessage(decoding);
  if (auto* refusal = std::get_if<std::string_view>(&message)) {
    return std::string(*refusal);
  }
  try {
    analysis->picture_ = decodePictureMessage(std::get<std::string>(message));
  } catch (const std::exception&) {
    return std::string(notReadableImage);
  }
  // The image moves into the handler, while the width and height from the message stay in
  // picture_.
  analysis->handler_.emplace(std::move(analysis->picture_.image));

  // The handler lives inside the heap-allocated analysis, so this reference stays valid when the
  // pointer is returned.
  const ImageHandler& handler = *analysis->handler_;
  const bool handedOver =
      analysis->text_ && writeWhole(analysis->pictureFile_, std::get<std::string>(message));
  if (analysis->goSignal_ >= 0) {
    ::close(analysis->goSignal_);  // the go signal, also before the code worker can inherit it
    analysis->goSignal_ = -1;
  }
  // The text worker's limit began during decoding; restarting it keeps the wait for the picture
  // from being charged to recognition.
  if (handedOver) {
    analysis->text_->restartClock();
  } else {
    // Ends a worker that got no complete picture, if there is one. Its replacement is forked with
    // the decoded picture already in memory and needs no handover.
    analysis->text_.reset();
    analysis->text_.emplace(
        [&handler] {
          TextRecognizer recognizer;
          return encodeLines(recognizer.recognize(handler));
        },
        textTimeLimit);
  }
  if (analysis->pictureFile_ >= 0) {
    ::close(analysis->pictureFile_);  // before the code worker can inherit it
    analysis->pictureFile_ = -1;
  }
  // Runs alongside the text worker. The byte swapping done by findCodes happens in the child's
  // copy of the picture, so the parent's pixels are not disturbed.
  analysis->codes_.emplace([&handler] { return encodeCodes(findCodes(handler)); }, codeTimeLimit);
  return analysis;
}

// Waits for the text worker and can succeed once, because finish() collects the process. A failed
// run and a malformed answer both surface as RecognitionError.
std::vector<Observed> PictureAnalysis::lines() {
  const auto result = text_->finish();
  if (result.status != IsolatedResult::Status::done) {
    throw RecognitionError(describeEnd(result, "the text recogniser", textTimeLimit));
  }
  try {
    return decodeLines(result.data);
  } catch (const std::exception& e) {
    throw RecognitionError(e.what());
  }
}

std::vector<PictureCode> PictureAnalysis::codes() {
  const auto result = codes_->finish();
  if (result.status != IsolatedResult::Status::done) {
    throw std::runtime_error(describeEnd(result, "the code detector", codeTimeLimit));
  }
  // Selection happens here in the parent, so the worker sends every code it found. An answer that
  // was cut short throws from decodeCodes.
  return selectCodes(decodeCodes(result.data));
}

// Starts a worker for a picture already in memory and waits for it. Capturing by reference is
// enough, since the child has its own copy of everything.
std::vector<Observed> recognizeTextIsolated(const ImageHandler& picture) {
  const auto result = runIsolated(
      [&] {
        TextRecognizer recognizer;
        return encodeLines(recognizer.recognize(picture));
      },
      textTimeLimit);
  if (result.status != IsolatedResult::Status::done) {
    throw RecognitionError(describeEnd(result, "the text recogniser", textTimeLimit));
  }
  try {
    return decodeLines(result.data);
  } catch (const std::exception& e) {
    throw RecognitionError(e.what());
  }
}

// Gives the same result as PictureAnalysis::codes() for a picture already in memory, but blocks
// from start to end.
std::vector<PictureCode> detectCodesIsolated(const ImageHandler& picture) {
  const auto result = runIsolated([&] { return encodeCodes(findCodes(picture)); }, codeTimeLimit);
  if (result.status != IsolatedResult::Status::done) {
    throw std::runtime_error(describeEnd(result, "the code detector", codeTimeLimit));
  }
  return selectCodes(decodeCodes(result.data));
}

}  // namespace vorn::ocr

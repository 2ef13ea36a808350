#include "isolated_run.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <leptonica/allheaders.h>

#include "code_detector.h"
#include "picture_reader.h"
#include "text_recognizer.h"

namespace vorn::ocr {

namespace {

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

[[noreturn]] void childMain(int fd, const std::function<std::string()>& work) {
  // Standard output carries the tool's one JSON line; nothing a library prints may reach it.
  const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null >= 0) {
    ::dup2(null, STDOUT_FILENO);
    ::close(null);
  }
  std::string message;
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

IsolatedResult runIsolated(const std::function<std::string()>& work, std::chrono::milliseconds limit) {
  int fds[2];
  if (::pipe(fds) != 0) {
    return {IsolatedResult::Status::failed, "could not create a pipe", 0};
  }
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return {IsolatedResult::Status::failed, "could not start a worker process", 0};
  }
  if (pid == 0) {
    ::close(fds[0]);
    childMain(fds[1], work);
  }
  ::close(fds[1]);
  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::string data;
  bool timedOut = false;
  char buffer[1 << 14];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      timedOut = true;
      break;
    }
    pollfd p{fds[0], POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(std::min<std::int64_t>(left.count(), 1'000'000)));
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    if (ready <= 0) {
      timedOut = ready == 0;
      if (!timedOut) {
        break;
      }
      continue;  // the loop re-checks the deadline
    }
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      break;
    }
    data.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);
  if (timedOut) {
    ::kill(pid, SIGKILL);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (timedOut) {
    return {IsolatedResult::Status::timedOut, {}, 0};
  }
  if (WIFSIGNALED(status)) {
    return {IsolatedResult::Status::crashed, {}, WTERMSIG(status)};
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || data.empty()) {
    return {IsolatedResult::Status::crashed, {}, 0};
  }
  const bool done = data.front() == 'D';
  data.erase(0, 1);
  return {done ? IsolatedResult::Status::done : IsolatedResult::Status::failed, std::move(data), 0};
}

namespace {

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
    std::string symbology = r.text();
    std::string payload = r.text();
    codes.push_back({std::move(symbology), std::move(payload), r.box()});
  }
  return codes;
}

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
  if (w < 1 || h < 1 || exceedsPixelLimit(w, h) || data.size() - 24 != std::size_t{w} * h) {
    throw std::runtime_error("the worker's picture does not add up");
  }
  PixPtr pix(pixCreateNoInit(static_cast<l_int32>(w), static_cast<l_int32>(h), 8));
  if (!pix) {
    throw std::runtime_error("no memory for the picture");
  }
  auto* target = reinterpret_cast<char*>(pixGetData(pix.get()));
  const std::size_t stride = std::size_t{static_cast<std::uint32_t>(pixGetWpl(pix.get()))} * 4;
  for (std::uint32_t y = 0; y < h; ++y) {
    std::memcpy(target + y * stride, data.data() + 24 + std::size_t{y} * w, w);
  }
  pixEndianByteSwap(pix.get());
  return {std::move(pix), width, height};
}

namespace {

struct Refusal : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace

UprightOutcome readUprightPicture(const std::string& path) {
  auto read = readFileBytes(path);
  if (auto* error = std::get_if<std::string>(&read)) {
    return std::move(*error);
  }
  const auto& bytes = std::get<std::vector<std::uint8_t>>(read);
  const auto result = runIsolated(
      [&] {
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
  if (result.status == IsolatedResult::Status::failed && result.data == imageTooLarge) {
    return std::string(imageTooLarge);
  }
  if (result.status != IsolatedResult::Status::done) {
    return std::string(notReadableImage);
  }
  try {
    return decodePictureMessage(result.data);
  } catch (const std::exception&) {
    return std::string(notReadableImage);
  }
}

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

std::vector<PictureCode> detectCodesIsolated(const ImageHandler& picture) {
  const auto result = runIsolated([&] { return encodeCodes(findCodes(picture)); }, codeTimeLimit);
  if (result.status != IsolatedResult::Status::done) {
    throw std::runtime_error(describeEnd(result, "the code detector", codeTimeLimit));
  }
  return selectCodes(decodeCodes(result.data));
}

}  // namespace vorn::ocr

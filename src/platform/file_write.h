#pragma once
// The one way Vorn writes a file of its own folders (records, settings, logs, markers, entries):
//
//   auto written = writeWholeFile(support / "ui-session-state.json", bytes);  // replaced whole
//   auto appended = appendToFile(logs / "vorn-app.log", line);                // added at its end
//   if (written.status != FileWrite::written) ... describeFileWrite(written) ...
//
// Only a regular file is ever written. A FIFO, directory, device or socket at the name is left in
// place, not written (`notRegular`), and logged once per name, so nothing waits on it. A file
// written whole goes to a temporary file under a fresh name (O_EXCL), is synced and renamed into
// place: a symbolic link at the name is replaced by the file, never followed. A file written in
// place (appended, or truncated first) is opened without blocking and without following a link
// (O_NONBLOCK, O_NOFOLLOW), then checked on its descriptor (fstat); a link there is left alone.

#include <filesystem>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace vorn::platform {

enum class FileWrite {
  written,
  notRegular,  // a FIFO, directory, device, socket or (in place) a symbolic link: left as it is
  failed,      // a regular file or its folder that could not be written (error holds errno)
};

struct FileWritten {
  FileWrite status = FileWrite::written;
  int error = 0;
  bool ok() const { return status == FileWrite::written; }
};

// Writes bytes as the file's whole content (mode `mode`); the folder must exist.
FileWritten writeWholeFile(const std::filesystem::path& file, std::string_view bytes, mode_t mode = 0600);
// Appends bytes at the end of the file, created with `mode` when missing.
FileWritten appendToFile(const std::filesystem::path& file, std::string_view bytes, mode_t mode = 0600);

enum class InPlace { append, truncate };
struct OpenedFile {
  FileWritten result;
  int fd = -1;  // open for writing, blocking, close-on-exec; the caller closes it
};
// A regular file opened for writing in place (created with `mode` when missing), for a caller
// that keeps the descriptor (a log a child process writes to).
OpenedFile openRegularForWriting(const std::filesystem::path& file, InPlace how, mode_t mode = 0600);

// Words for a log line: "not a regular file", "not written (No space left on device)".
std::string describeFileWrite(const FileWritten& result);

}  // namespace vorn::platform

#pragma once
// Where the media files of messages go, and what is done with them once written.
//
//   MediaPlaces places = linuxMediaPlaces(sessionBus);      // platform/linux/linux_media_places.h
//   auto file = writeMediaFile(bytes, "Report.pdf", places.downloads);   // numbered, never replaced
//   places.reveal(file);
//
// Saved files are created without following links and without replacing anything, mode 0644
// less the umask, never executable, and carry the quarantine mark where the filesystem keeps
// extended attributes. The opened place is private: the user's own 0700 folder, not a link.

#include <chrono>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/environment.h"

namespace vorn::platform {

struct MediaPlaces {
  using Action = std::function<void(const std::filesystem::path&)>;
  std::filesystem::path downloads;  // saved files
  std::filesystem::path opened;     // documents handed to the browser; private, swept after a day
  Action openInBrowser;
  Action reveal;
  Action announce;  // nothing on this platform
};

// A failed folder or file step, with its errno.
class MediaFileError : public std::runtime_error {
 public:
  enum class Kind { noPermission, readOnly, outOfSpace, exists, unsafe, other };
  MediaFileError(Kind kind, int error, const std::string& what) : std::runtime_error(what), kind_(kind), errno_(error) {}
  static MediaFileError fromErrno(int error, const std::string& step);
  Kind kind() const { return kind_; }
  int error() const { return errno_; }

 private:
  Kind kind_;
  int errno_;
};

// The folder of saved files: $XDG_DOWNLOAD_DIR, else its line in $XDG_CONFIG_HOME/user-dirs.dirs,
// else ~/Downloads.
std::filesystem::path downloadsFolder(const EnvironmentLookup& env);
// The private root of Vorn's own media folders: $XDG_RUNTIME_DIR/Vorn, else
// $XDG_CACHE_HOME/Vorn (~/.cache/Vorn).
std::filesystem::path privateMediaRoot(const EnvironmentLookup& env);

// Creates the folder with its parents (an existing one is fine). Throws MediaFileError.
void ensureFolder(const std::filesystem::path& folder);
// Creates the folder and its parents as the user's own 0700 folders; an existing folder must be
// a real directory (no link), owned by the user, and is set to 0700. Throws MediaFileError.
void ensurePrivateFolder(const std::filesystem::path& folder);

// Writes bytes under name in folder (created as by ensureFolder, or ensurePrivateFolder when
// private): the name, else "base 2.ext" up to "base 999.ext", each within 255 bytes. A candidate
// holding the same bytes is returned as it is; a link or other non-file under a candidate name
// counts as different. The new file is quarantined; when that fails it is removed and the failure
// thrown. All 999 taken: MediaFileError exists.
std::filesystem::path writeMediaFile(std::string_view bytes, const std::string& name,
                                     const std::filesystem::path& folder, bool isPrivate = false);
// Marks a saved file as downloaded by Vorn; a filesystem without user attributes is no failure.
void quarantine(int fd);
void quarantine(const std::filesystem::path& file);
// The name of the quarantine attribute and its value.
inline constexpr std::string_view quarantineAttribute = "user.vorn.quarantine";
inline constexpr std::string_view quarantineValue = "Vorn;other-download";

// Sample data: "Vorn Demo Media"/"Downloads" and "Vorn Demo Media"/"Opened" under the private root;
// the actions do nothing.
MediaPlaces demoMediaPlaces(const EnvironmentLookup& env);

// Removes the regular files of folder whose modification time is more than maxAge before now;
// nothing else is touched, and failures are ignored.
void sweepFolder(const std::filesystem::path& folder, std::chrono::system_clock::time_point now,
                 std::chrono::seconds maxAge);

}  // namespace vorn::platform

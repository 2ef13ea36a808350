/*
 * Streams a tar entry by entry from a libarchive reader to a disk writer and judges an entry
 * before its header is written. Paths are checked first as text (parts, linkStaysInside) and then
 * against the real folders on disk (resolved, within), because links unpacked earlier can redirect
 * later paths. The collected links are resolved once more after the writer is closed. The first
 * failure ends the run with its reason.
 */
#include "services/update/archive_unpacker.h"

#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>

#include <memory>
#include <string_view>
#include <vector>

namespace vorn::services::update {

namespace fs = std::filesystem;

namespace {

// The path's parts with "." and empty parts dropped; none when a part is "..".
std::optional<std::vector<std::string>> parts(std::string_view path) {
  // "a//./b/" gives {a, b}, and an empty path gives an empty list, not none. Only a whole part is
  // compared with "..", so "a..b" is an ordinary name.
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part == "..") return std::nullopt;
    if (!part.empty() && part != ".") out.emplace_back(part);
    start = end + 1;
  }
  return out;
}

// Whether a link at `entry` (parts below the top) with `target` stays inside the tree.
bool linkStaysInside(const std::vector<std::string>& entry, std::string_view target) {
  if (target.empty() || target.front() == '/') return false;
  // Targets count from the folder that holds the link, so the link's own name is dropped. `entry`
  // must not be empty; unpackArchive skips such entries first.
  std::vector<std::string> where(entry.begin(), entry.end() - 1);
  std::size_t start = 0;
  while (start <= target.size()) {
    std::size_t end = target.find('/', start);
    if (end == std::string_view::npos) end = target.size();
    std::string_view part = target.substr(start, end - start);
    if (part == "..") {
      // For a link at a/b/l, "../../x" shrinks {a, b} to {} and ends at {x}, which is fine; one
      // more ".." finds the list empty. A target that climbs out and comes back in is refused too.
      if (where.empty()) return false;
      where.pop_back();
    } else if (!part.empty() && part != ".") {
      where.emplace_back(part);
    }
    start = end + 1;
  }
  return true;
}

bool within(const fs::path& path, const fs::path& top) {
  // Compares whole parts, not characters: for top /t/new, the path /t/new2 becomes "../new2" and
  // is outside. The top itself gives "." and counts as inside.
  fs::path relative = path.lexically_relative(top);
  return !relative.empty() && *relative.begin() != "..";
}

// Where a path really leads, links followed as far as they exist.
fs::path resolved(const fs::path& path) {
  std::error_code ec;
  fs::path real = fs::weakly_canonical(path, ec);
  // An unresolvable path, such as a loop of links, becomes "/", which within refuses for a top
  // below the root.
  return ec ? fs::path("/") : real;
}

std::string failure(struct archive* a, std::string_view what) {
  const char* detail = archive_error_string(a);
  return std::string(what) + (detail ? std::string(": ") + detail : std::string());
}

}  // namespace

std::optional<std::string> unpackArchive(const fs::path& archivePath, const fs::path& into) {
  std::unique_ptr<struct archive, decltype(&archive_read_free)> reader(archive_read_new(), &archive_read_free);
  std::unique_ptr<struct archive, decltype(&archive_write_free)> writer(archive_write_disk_new(), &archive_write_free);
  if (!reader || !writer) return "out of memory";
  archive_read_support_filter_all(reader.get());
  archive_read_support_format_tar(reader.get());
  // The destinations are absolute (under `into`); each entry's real folder is checked below.
  archive_write_disk_set_options(writer.get(), ARCHIVE_EXTRACT_SECURE_NODOTDOT | ARCHIVE_EXTRACT_NO_OVERWRITE);
  std::error_code ec;
  // Must be the real path: resolved returns real paths, and a top reached through a link would
  // never match them.
  const fs::path top = fs::canonical(into, ec);
  if (ec) return "cannot open the unpack folder";
  std::vector<fs::path> links;
  if (archive_read_open_filename(reader.get(), archivePath.c_str(), 1 << 20) != ARCHIVE_OK)
    return failure(reader.get(), "cannot open the archive");

  for (;;) {
    struct archive_entry* entry = nullptr;
    int status = archive_read_next_header(reader.get(), &entry);
    if (status == ARCHIVE_EOF) break;
    // libarchive's codes fall with severity (ARCHIVE_OK 0, ARCHIVE_WARN -20, ARCHIVE_FAILED -25),
    // so warnings pass and anything worse stops the run.
    if (status < ARCHIVE_WARN) return failure(reader.get(), "not a release archive");
    const char* rawName = archive_entry_pathname(entry);
    std::string name = rawName ? rawName : "";
    if (name.empty()) return "an entry without a name";
    if (name.front() == '/') return "absolute path " + name;
    auto split = parts(name);
    if (!split) return "path leaves the tree: " + name;
    if (split->empty()) continue;  // "./"
    // Tested before the type, since a hard link entry can present itself as a regular file.
    if (archive_entry_hardlink(entry) != nullptr) return "hard link " + name;
    mode_t mode = archive_entry_mode(entry);
    mode_t type = archive_entry_filetype(entry);
    if (mode & (S_ISUID | S_ISGID)) return "setuid or setgid bit on " + name;
    if (type == AE_IFLNK) {
      const char* target = archive_entry_symlink(entry);
      if (target == nullptr || !linkStaysInside(*split, target)) return "link out of the tree: " + name;
    } else if (type != AE_IFREG && type != AE_IFDIR) {
      return "device, FIFO or socket " + name;
    }
    std::string relative;
    for (const auto& part : *split) relative += (relative.empty() ? "" : "/") + part;
    fs::path destination = top / relative;
    // Never written through a link that leads out of the tree.
    if (!within(resolved(destination.parent_path()) / destination.filename(), top))
      return "path leaves the tree: " + name;
    if (type == AE_IFLNK) {
      // The text check takes every name for a plain folder. If a/b/s already links to "../..", a
      // new link a/b/l to "s/.." is a/b as text but the top's parent on disk.
      if (!within(resolved(destination.parent_path() / archive_entry_symlink(entry)), top))
        return "link out of the tree: " + name;
      links.push_back(destination);
    }
    archive_entry_set_pathname(entry, destination.c_str());
    // Setting the mode replaces the type bits as well, so the type is put back. The mask also
    // drops the sticky bit.
    archive_entry_set_mode(entry, (mode & 0777) | type);
    archive_entry_set_uid(entry, 0);
    archive_entry_set_gid(entry, 0);
    // Stricter than reading: here even a warning ends the run.
    if (archive_write_header(writer.get(), entry) != ARCHIVE_OK) return failure(writer.get(), "cannot write " + name);
    if (type == AE_IFREG) {
      const void* block = nullptr;
      size_t size = 0;
      la_int64_t offset = 0;
      for (;;) {
        int r = archive_read_data_block(reader.get(), &block, &size, &offset);
        if (r == ARCHIVE_EOF) break;
        if (r < ARCHIVE_WARN) return failure(reader.get(), "damaged archive");
        // Blocks carry their own offset, so the holes of a sparse file stay in place.
        if (archive_write_data_block(writer.get(), block, size, offset) < ARCHIVE_WARN)
          return failure(writer.get(), "cannot write " + name);
      }
    }
    if (archive_write_finish_entry(writer.get()) < ARCHIVE_WARN) return failure(writer.get(), "cannot write " + name);
  }
  // The writer applies folder permissions and times only on closing, so success cannot be reported
  // earlier.
  if (archive_write_close(writer.get()) != ARCHIVE_OK) return failure(writer.get(), "cannot finish unpacking");
  // A later link may have changed where an earlier one leads.
  for (const auto& link : links) {
    std::error_code linkError;
    fs::path target = fs::read_symlink(link, linkError);
    if (linkError || !within(resolved(link.parent_path() / target), top))
      return "link out of the tree: " + link.lexically_relative(top).string();
  }
  return std::nullopt;
}

}  // namespace vorn::services::update

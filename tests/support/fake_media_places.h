/*
 * Gives a test a real temporary folder and a MediaPlaces whose callbacks append paths to vectors
 * instead of acting on them. ScratchFolder owns the directory from construction to destruction;
 * RecordingMediaPlaces derives its two folders from a root and creates neither. The test reads the
 * vectors afterwards.
 */
#pragma once
// Media places in a scratch folder that record what was opened, revealed and announced.
//
//   ScratchFolder scratch;                      // removed with everything in it
//   RecordingMediaPlaces places(scratch.path);  // <scratch>/Downloads, <scratch>/run/Vorn/Documents
//   media = ChatMedia(client, places.places(), ...);
//   EXPECT_EQ(places.revealed, std::vector<std::filesystem::path>{file});

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/media_places.h"

namespace vorn::testing {

struct ScratchFolder {
  ScratchFolder() {
    // mkdtemp fills in the six X's in place, so this must be a writable string; afterwards it
    // holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "vorn-media-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    // A test may have taken away rights on the folder, and without them remove_all could not empty
    // it. Both calls take an error_code so that the destructor does not throw.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  std::filesystem::path path;
};

class RecordingMediaPlaces {
 public:
  explicit RecordingMediaPlaces(const std::filesystem::path& root)
      : downloads(root / "Downloads"), opened(root / "run" / "Vorn" / "Documents") {}

  // The callbacks capture `this`, so the recorder must outlive the returned places and stay where
  // it is.
  platform::MediaPlaces places() {
    return platform::MediaPlaces{downloads, opened, [this](const std::filesystem::path& f) { browsed.push_back(f); },
                                 [this](const std::filesystem::path& f) { revealed.push_back(f); },
                                 [this](const std::filesystem::path& f) { announced.push_back(f); }};
  }

  std::filesystem::path downloads;
  std::filesystem::path opened;
  std::vector<std::filesystem::path> browsed;
  std::vector<std::filesystem::path> revealed;
  std::vector<std::filesystem::path> announced;
};

}  // namespace vorn::testing

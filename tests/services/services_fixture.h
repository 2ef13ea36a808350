/*
 * Gives the service tests throwaway folders, text file helpers and fixed points in time.
 */
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "services/file_io.h"

namespace vorn::services::testing {

// A fresh temporary folder per test, removed afterwards.
struct TempFolder {
  std::filesystem::path path;
  TempFolder() {
    // mkdtemp overwrites the six X characters in place, so it needs this writable copy.
    std::string pattern = (std::filesystem::temp_directory_path() / "vorn-services-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~TempFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
};

inline void writeText(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// A file that cannot be read gives "", the same as an empty one.
inline std::string readText(const std::filesystem::path& file) { return readWholeFile(file).value_or(""); }

inline std::chrono::system_clock::time_point at(long long secondsSince1970) {
  return std::chrono::system_clock::time_point(std::chrono::seconds(secondsSince1970));
}

}  // namespace vorn::services::testing

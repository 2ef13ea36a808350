// Changing this process's environment in a test.
#pragma once

#include <cstdlib>
#include <string>

namespace vorn::testing {

// Sets a variable for the rest of the process. A test process runs threads that read the
// environment (GLib's and GDBus's workers, dconf, curl's resolver); glibc moves the variables'
// array when a name is added after a removal, under a reader on another thread. So a test never
// removes a variable it set: it points it at nothing instead (`setForProcess(name, "")`, or a
// dead address), and a name is added at most once.
inline void setForProcess(const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); }

// The address of a session or system bus that does not exist.
inline constexpr const char* kNoBus = "unix:path=/nonexistent/vorn-test-bus";

}  // namespace vorn::testing

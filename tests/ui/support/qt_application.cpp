// The application of a Qt test binary, created before its first test and destroyed after its
// last. Listed in the SOURCES of each Qt test (a static library would drop it). A test that
// links Qt Widgets gets a QApplication: QtTest's key and mouse helpers then expect one.

#ifdef QT_WIDGETS_LIB
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

#include <gtest/gtest.h>

#include <memory>

namespace {

class QtApplicationEnvironment final : public ::testing::Environment {
 public:
  void SetUp() override {
    // The audio backend vorn's start-up picks, set before any thread reads the environment: a
    // composition root made later then changes nothing in it.
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    application_ = std::make_unique<TestApplication>(argc_, argv_);
  }
  void TearDown() override { application_.reset(); }

 private:
  int argc_ = 1;
  char name_[16] = "vorn-ui-tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<TestApplication> application_;
};

[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace

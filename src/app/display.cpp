/*
 * Reports a missing display before Qt starts, and turns a fatal Qt message during start-up into
 * one line on stderr. DisplayFailureGuard installs failOnFatal and later restores the handler kept
 * in previousHandler, which has room for one, so guards must not be nested.
 */
#include "app/display.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace vorn::app {

namespace {

// A variable that is set but empty counts as not set.
bool isSet(const platform::EnvironmentLookup& environment, const char* name) {
  auto value = environment(name);
  return value && !value->empty();
}

QtMessageHandler previousHandler = nullptr;

void failOnFatal(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    if (previousHandler) previousHandler(type, context, message);
    return;
  }
  std::fprintf(stderr, "vorn: cannot open a window: %s\n", qUtf8Printable(message));
  std::fflush(stderr);
  // Returning would let Qt abort. _Exit runs no exit handlers or static destructors and need not
  // flush streams, hence the fflush before it.
  std::_Exit(1);
}

}  // namespace

std::optional<std::string> missingDisplay(const platform::EnvironmentLookup& environment) {
  if (isSet(environment, "QT_QPA_PLATFORM")) return std::nullopt;
  // Without a chosen platform Vorn runs on X11 (or XWayland): placement, stacking and the key
  // grab need it.
  if (isSet(environment, "DISPLAY")) return std::nullopt;
  return "no display to show the window on (DISPLAY is not set; Vorn needs X11 or XWayland)";
}

DisplayFailureGuard::DisplayFailureGuard() { previousHandler = qInstallMessageHandler(failOnFatal); }

DisplayFailureGuard::~DisplayFailureGuard() { qInstallMessageHandler(previousHandler); }

}  // namespace vorn::app

#pragma once
// The media places of this computer: the downloads folder, the private opened folder, the
// browser for PDFs (the desktop's https handler launched with the file through GIO, else the
// file's own handler), and the file manager (org.freedesktop.FileManager1.ShowItems on the
// session bus, else the folder opened with its handler). Nothing is announced.
//
//   auto places = linuxMediaPlaces(SdBusConnection::open(SdBusConnection::Bus::session));

#include <filesystem>
#include <memory>
#include <string>

#include "platform/environment.h"
#include "platform/media_places.h"

namespace vorn::platform {

class SdBusConnection;

// session: the shared session-bus connection; none: reveal opens the folder.
MediaPlaces linuxMediaPlaces(std::shared_ptr<SdBusConnection> session, const EnvironmentLookup& env = processEnvironment());

// Each action alone, for tests. True when something took the file.
bool openInBrowser(const std::filesystem::path& file);
bool openWithDefaultHandler(const std::filesystem::path& fileOrFolder);
// ShowItems on the bus, then the folder when the file manager does not answer; on the bus's thread.
void reveal(const std::shared_ptr<SdBusConnection>& session, const std::filesystem::path& file);
// The file: address of a path.
std::string fileURI(const std::filesystem::path& path);

}  // namespace vorn::platform

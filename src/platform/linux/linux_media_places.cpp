/*
 * Opens files and folders through GIO and asks the file manager over D-Bus to show a file, with a
 * simpler way behind each: the browser falls back to the file's own handler, and the file manager
 * to opening the folder. linuxMediaPlaces() bundles these as callbacks, which drop the success
 * results.
 */
#include "platform/linux/linux_media_places.h"

#include <gio/gio.h>
#include <systemd/sd-bus.h>

#include "platform/linux/sd_bus_connection.h"
#include "runtime/log.h"

namespace vorn::platform {

namespace {

const log::Logger& placesLog() {
  static const log::Logger logger("com.vorn.app", "media-places");
  return logger;
}

bool launched(gboolean ok, GError* error, std::string_view what) {
  if (!ok) {
    placesLog().error(std::string(what) + ": " + (error != nullptr ? error->message : "no handler"));
    if (error != nullptr) g_error_free(error);
    return false;
  }
  return true;
}

}  // namespace

std::string fileURI(const std::filesystem::path& path) {
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  if (uri == nullptr) return {};
  std::string result(uri);
  g_free(uri);
  return result;
}

bool openWithDefaultHandler(const std::filesystem::path& fileOrFolder) {
  const std::string uri = fileURI(fileOrFolder);
  if (uri.empty()) return false;
  GError* error = nullptr;
  return launched(g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error), error, "open " + fileOrFolder.string());
}

bool openInBrowser(const std::filesystem::path& file) {
  GAppInfo* browser = g_app_info_get_default_for_uri_scheme("https");
  if (browser == nullptr) return openWithDefaultHandler(file);
  GFile* handle = g_file_new_for_path(file.c_str());
  GList* files = g_list_append(nullptr, handle);
  GError* error = nullptr;
  const bool ok = launched(g_app_info_launch(browser, files, nullptr, &error), error, "open in the browser");
  // Frees the list cells only; the GFile inside is released by the next line.
  g_list_free(files);
  g_object_unref(handle);
  g_object_unref(browser);
  return ok || openWithDefaultHandler(file);
}

void reveal(const std::shared_ptr<SdBusConnection>& session, const std::filesystem::path& file) {
  const auto folder = file.parent_path();
  if (!session) {
    openWithDefaultHandler(folder);
    return;
  }
  // Runs later on the bus's thread, so it carries its own copies of the URI and the folder.
  session->post([uri = fileURI(file), folder](sd_bus* bus) {
    bool shown = false;
    if (bus != nullptr && !uri.empty()) {
      sd_bus_error error = SD_BUS_ERROR_NULL;
      sd_bus_message* reply = nullptr;
      // "ass" is an array of strings and then a string: 1 is the array's length, uri its single
      // element, and the last "" the startup id.
      const int r = sd_bus_call_method(bus, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                       "org.freedesktop.FileManager1", "ShowItems", &error, &reply, "ass", 1, uri.c_str(), "");
      shown = r >= 0;
      if (!shown) placesLog().info(std::string("file manager did not answer: ") + (error.message ? error.message : "no reply"));
      sd_bus_error_free(&error);
      sd_bus_message_unref(reply);
    }
    // Also reached without a bus or with an empty URI, so the user still gets the folder.
    if (!shown) openWithDefaultHandler(folder);
  });
}

MediaPlaces linuxMediaPlaces(std::shared_ptr<SdBusConnection> session, const EnvironmentLookup& env) {
  MediaPlaces places;
  places.downloads = downloadsFolder(env);
  places.opened = privateMediaRoot(env) / "Documents";
  places.openInBrowser = [](const std::filesystem::path& file) { openInBrowser(file); };
  places.reveal = [session = std::move(session)](const std::filesystem::path& file) { reveal(session, file); };
  places.announce = [](const std::filesystem::path&) {};
  return places;
}

}  // namespace vorn::platform

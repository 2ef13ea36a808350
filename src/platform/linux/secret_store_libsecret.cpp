/*
 * Looks up and adds secrets through libsecret's blocking calls. Both operations first check that a
 * session bus is configured, then start a Deadline whose cancellable goes into each blocking
 * libsecret call, and describe the item with an Attributes table. Failures are not reported in
 * detail: a lookup gives no value and an addition gives refused. The GLib objects are
 * reference-counted by hand, so each early return releases what was obtained before it.
 */
#include "platform/linux/secret_store_libsecret.h"

#include <libsecret/secret.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace vorn::platform {
namespace {

// With SECRET_SCHEMA_NONE libsecret matches the schema name as well as the attributes, so an item
// stored under another schema is not found. The null row ends the attribute list.
const SecretSchema* vornSchema() {
  static const SecretSchema schema = {
      "com.vorn.Secret",
      SECRET_SCHEMA_NONE,
      {
          {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
      },
      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  return &schema;
}

// Cancels its GCancellable once the time-out passes (unless finished first).
class Deadline {
 public:
  // One Deadline spans all calls of an operation, so they share its time: with 3000 ms, a service
  // lookup that takes 2000 ms leaves 1000 ms for the rest. The thread starts in the body, after
  // the mutex and condition variable it uses may be touched.
  explicit Deadline(std::chrono::milliseconds timeout) : cancellable_(g_cancellable_new()) {
    thread_ = std::thread([this, timeout] {
      std::unique_lock lock(mutex_);
      // The predicate covers spurious wake-ups and a destructor that sets done_ before this wait
      // begins; in both cases nothing is cancelled by mistake.
      if (!cv_.wait_for(lock, timeout, [this] { return done_; })) g_cancellable_cancel(cancellable_);
    });
  }
  ~Deadline() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    cv_.notify_all();
    // Joining comes before the unref, so the thread cannot cancel a freed object. It also means
    // the destructor returns promptly rather than after the full time-out.
    thread_.join();
    g_object_unref(cancellable_);
  }
  Deadline(const Deadline&) = delete;
  Deadline& operator=(const Deadline&) = delete;
  GCancellable* cancellable() const { return cancellable_; }

 private:
  GCancellable* cancellable_;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool done_ = false;
  std::thread thread_;
};

// The attribute table of one item. The table points into the strings held here, so it is valid
// for as long as this object lives: keep it alive across every call that reads the table.
class Attributes {
 public:
  // The views are copied because the table needs null-terminated strings. It has no destroy
  // functions, so releasing it leaves the strings to their members.
  Attributes(std::string_view service, std::string_view account)
      : service_(service), account_(account), table_(g_hash_table_new(g_str_hash, g_str_equal)) {
    g_hash_table_insert(table_, const_cast<char*>("service"), service_.data());
    g_hash_table_insert(table_, const_cast<char*>("account"), account_.data());
  }
  ~Attributes() { g_hash_table_unref(table_); }
  Attributes(const Attributes&) = delete;
  Attributes& operator=(const Attributes&) = delete;
  GHashTable* table() const { return table_; }

 private:
  std::string service_;
  std::string account_;
  GHashTable* table_;
};

// Resetting to null matters as well as freeing: GLib expects a null error before the next call
// that may set it.
void clear(GError*& error) {
  if (error) g_error_free(error);
  error = nullptr;
}

void freeItems(GList* items) { g_list_free_full(items, g_object_unref); }

}  // namespace

LibsecretSecretStore::LibsecretSecretStore(EnvironmentLookup env, std::chrono::milliseconds callTimeout)
    : env_(std::move(env)), callTimeout_(callTimeout) {}

bool LibsecretSecretStore::sessionBusConfigured() const {
  if (auto address = env_("DBUS_SESSION_BUS_ADDRESS"); address && !address->empty()) return true;
  // GLib's fallback without an address: the user bus socket. Never let it autolaunch a bus.
  if (auto runtime = env_("XDG_RUNTIME_DIR"); runtime && !runtime->empty()) {
    std::error_code ec;
    // The error code overload keeps a missing or unreadable path from throwing; it simply counts
    // as no socket.
    return std::filesystem::is_socket(std::filesystem::path(*runtime) / "bus", ec);
  }
  return false;
}

std::optional<std::string> LibsecretSecretStore::find(std::string_view service, std::string_view account) {
  if (!sessionBusConfigured()) return std::nullopt;
  Deadline deadline(callTimeout_);
  GError* error = nullptr;
  SecretService* secretService = secret_service_get_sync(SECRET_SERVICE_NONE, deadline.cancellable(), &error);
  if (!secretService) {
    clear(error);
    return std::nullopt;
  }
  const Attributes attributes(service, account);
  // Without SECRET_SEARCH_UNLOCK: locked items come back locked and without their secret.
  GList* items = secret_service_search_sync(secretService, vornSchema(), attributes.table(), SECRET_SEARCH_LOAD_SECRETS,
                                            deadline.cancellable(), &error);
  g_object_unref(secretService);
  if (error) {
    clear(error);
    freeItems(items);
    return std::nullopt;
  }
  std::optional<std::string> result;
  for (GList* node = items; node && !result; node = node->next) {
    auto* item = static_cast<SecretItem*>(node->data);
    if (secret_item_get_locked(item)) continue;
    // The item hands out its own reference, or null when no secret was loaded. The bytes belong to
    // that value, so they are copied by length, which keeps embedded zero bytes, before the unref.
    SecretValue* value = secret_item_get_secret(item);
    if (!value) continue;
    gsize length = 0;
    const gchar* bytes = secret_value_get(value, &length);
    if (bytes) result = std::string(bytes, length);
    secret_value_unref(value);
  }
  freeItems(items);
  return result;
}

SecretAddResult LibsecretSecretStore::add(std::string_view service, std::string_view account, std::string_view label,
                                          std::string_view secret) {
  if (!sessionBusConfigured()) return SecretAddResult::refused;
  Deadline deadline(callTimeout_);
  GError* error = nullptr;
  SecretService* secretService = secret_service_get_sync(SECRET_SERVICE_NONE, deadline.cancellable(), &error);
  if (!secretService) {
    clear(error);
    return SecretAddResult::refused;
  }
  const Attributes attributes(service, account);
  // SECRET_SEARCH_ALL also returns locked items. An item that find() skips as locked therefore
  // still makes add() answer alreadyThere.
  GList* existing = secret_service_search_sync(secretService, vornSchema(), attributes.table(), SECRET_SEARCH_ALL,
                                               deadline.cancellable(), &error);
  if (error) {
    clear(error);
    freeItems(existing);
    g_object_unref(secretService);
    return SecretAddResult::refused;
  }
  if (existing) {
    freeItems(existing);
    g_object_unref(secretService);
    return SecretAddResult::alreadyThere;
  }
  SecretCollection* collection = secret_collection_for_alias_sync(
      secretService, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, deadline.cancellable(), &error);
  g_object_unref(secretService);
  // A null collection can come without an error, when no default collection exists; clear()
  // accepts that.
  if (!collection) {
    clear(error);
    return SecretAddResult::refused;
  }
  // Creating an item in a locked collection would need an unlock prompt, so the addition stops
  // here.
  if (secret_collection_get_locked(collection)) {
    g_object_unref(collection);
    return SecretAddResult::refused;
  }
  SecretValue* value = secret_value_new(secret.data(), static_cast<gssize>(secret.size()), "text/plain");
  // The label must be null-terminated, which a string_view does not promise; the secret above is
  // passed with its length instead.
  std::string itemLabel(label);
  SecretItem* item = secret_item_create_sync(collection, vornSchema(), attributes.table(), itemLabel.c_str(), value,
                                             SECRET_ITEM_CREATE_NONE, deadline.cancellable(), &error);
  secret_value_unref(value);
  g_object_unref(collection);
  if (!item) {
    clear(error);
    return SecretAddResult::refused;
  }
  g_object_unref(item);
  return SecretAddResult::stored;
}

}  // namespace vorn::platform

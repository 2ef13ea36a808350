#pragma once
// One Vorn per session: the first copy owns a name on the session bus; later copies ask it
// to come forward (Reopen), to toggle its panel (Toggle) or to take a URL (Open) and exit.
// Activate(identifier) is the click on a notification of the record that the backstop helper
// saw while no Vorn ran.
//
//   switch (instance.claim()) { case Claim::primary: ...; case Claim::secondary: instance.call(...); }
//   instance.onReopen = [](const std::string& activationToken) { ... };

#include <functional>
#include <optional>
#include <string>

namespace vorn::platform {

class SingleInstance {
 public:
  enum class Claim { primary, secondary, unavailable };
  enum class Method { reopen, toggle, open, activate };

  virtual ~SingleInstance() = default;
  // primary: this process owns the name; secondary: another copy does; unavailable: no bus.
  virtual Claim claim() = 0;
  // From a secondary copy: asks the primary; a one-line reason when the call failed. The
  // argument is the activation token, or the URL for open.
  virtual std::optional<std::string> call(Method method, const std::string& argument) = 0;
  virtual std::string unavailableReason() const = 0;

  // In the primary, on the main thread.
  std::function<void(const std::string&)> onReopen;
  std::function<void(const std::string&)> onToggle;
  std::function<void(const std::string& url)> onOpen;
  std::function<void(const std::string& identifier)> onActivate;
};

}  // namespace vorn::platform

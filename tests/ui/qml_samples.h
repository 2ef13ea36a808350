#pragma once
// Sample view models for the QML load test, registered per module. Each module's test support
// (tests/ui/<feature>/<feature>_samples.cpp, compiled into vorn_ui_qml_tests by a glob) adds
// one registration per QML file with required properties, in a namespace named for the file
// (`vorn::ui::testing::home_samples`: the samples files compile in batches):
//
//   const QmlSampleRegistration kMainWindow("Vorn/App/Main.qml", [](QmlSampleStore& store) {
//     auto& state = store.make<Observable<surfaces::Counter>>();
//     auto& app = store.make<AppEntry>(state);
//     return QVariantMap{{QStringLiteral("app"), QVariant::fromValue(&app)}};
//   });
//
// The factory runs before the engine is made, so a file that uses an installed singleton can
// install a sample for the load: `store.make<Tokens::Installation>(store.make<Tokens>(...))`.

#include <QJSEngine>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace vorn::ui::testing {

// Keeps the objects a sample needs alive for one load; destroys them in reverse order of
// making. QObjects are kept C++-owned.
class QmlSampleStore {
 public:
  QmlSampleStore() = default;
  ~QmlSampleStore();
  QmlSampleStore(const QmlSampleStore&) = delete;
  QmlSampleStore& operator=(const QmlSampleStore&) = delete;

  template <class T, class... Args>
  T& make(Args&&... args) {
    auto object = std::make_shared<T>(std::forward<Args>(args)...);
    if constexpr (std::is_base_of_v<QObject, T>) QJSEngine::setObjectOwnership(object.get(), QJSEngine::CppOwnership);
    kept_.push_back(object);
    return *object;
  }

 private:
  std::vector<std::shared_ptr<void>> kept_;
};

// The initial properties of one QML file.
using QmlSampleFactory = std::function<QVariantMap(QmlSampleStore&)>;

// Registers the samples of one QML file by its resource path ("Vorn/App/Main.qml"). A static
// object of a samples source; a second registration of the same file is reported by the test.
class QmlSampleRegistration {
 public:
  QmlSampleRegistration(const char* file, QmlSampleFactory factory);
};

// The samples of one load.
class QmlSamples {
 public:
  // Empty for files without a registration.
  QVariantMap propertiesFor(const QString& file);

  static QStringList registeredFiles();
  static QStringList duplicateRegistrations();

 private:
  QmlSampleStore store_;
};

}  // namespace vorn::ui::testing

/*
 * Collects sample factories by QML file during static initialisation and runs the matching one
 * when a load asks for its properties. The objects a factory makes stay in the store of the
 * QmlSamples that asked.
 */
#include "ui/qml_samples.h"

#include <map>

namespace vorn::ui::testing {
namespace {

struct Registry {
  std::map<QString, QmlSampleFactory> factories;
  QStringList duplicates;
};

// A local static is built on first use, so registrations in other sources work in whatever order
// they are initialised.
Registry& registry() {
  static Registry instance;
  return instance;
}

}  // namespace

// Pops from the back because a vector promises no order for destroying its elements.
QmlSampleStore::~QmlSampleStore() {
  while (!kept_.empty()) kept_.pop_back();
}

QmlSampleRegistration::QmlSampleRegistration(const char* file, QmlSampleFactory factory) {
  auto& r = registry();
  // emplace keeps the first factory; a repeated file is only noted.
  if (!r.factories.emplace(QString::fromUtf8(file), std::move(factory)).second) r.duplicates.append(QString::fromUtf8(file));
}

QVariantMap QmlSamples::propertiesFor(const QString& file) {
  const auto& factories = registry().factories;
  auto it = factories.find(file);
  return it == factories.end() ? QVariantMap() : it->second(store_);
}

QStringList QmlSamples::registeredFiles() {
  QStringList files;
  for (const auto& [file, factory] : registry().factories) files.append(file);
  return files;
}

QStringList QmlSamples::duplicateRegistrations() { return registry().duplicates; }

}  // namespace vorn::ui::testing

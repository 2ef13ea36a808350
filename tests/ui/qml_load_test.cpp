// Every QML file of the project loads offscreen, with its sample view models, without a
// single QML warning or error.

#include <QDirIterator>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

#include "qml_sources.h"
#include "ui/qml_samples.h"
#include "ui/support/qt_messages.h"
#include "vorn_qml_plugins.h"

namespace vorn::ui::testing {
namespace {

// Its length is also used to cut resource paths, so the trailing slash has to stay:
// ":/qt/qml/Vorn/App/Main.qml" becomes "Vorn/App/Main.qml".
const QString kModulesRoot = QStringLiteral(":/qt/qml/");

QByteArray readAll(const QString& path) {
  QFile file(path);
  // A file that cannot be opened reads as empty, so it matches no module file that has text.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// Resource paths ("Vorn/App/Main.qml") of the QML files compiled into the project's modules.
QStringList moduleQmlFiles() {
  QStringList files;
  QDirIterator it(kModulesRoot + QStringLiteral("Vorn"), {QStringLiteral("*.qml")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) files.append(it.next().mid(kModulesRoot.size()));
  // A fixed order lets the result be compared directly with another sorted list.
  files.sort();
  return files;
}

QString sourcePath(const char* relative) {
  return QStringLiteral(VORN_SOURCE_DIR "/src/") + QString::fromUtf8(relative);
}

// The module file compiled from a source file: same name, same text.
QString moduleFileOf(const QString& source) {
  // Names are compared first, so a module file is read only when its name fits. Comparing the text
  // as well tells apart files of the same name in different modules.
  const auto text = readAll(source);
  const auto name = source.section(QLatin1Char('/'), -1);
  for (const auto& file : moduleQmlFiles()) {
    if (file.section(QLatin1Char('/'), -1) == name && readAll(kModulesRoot + file) == text) return file;
  }
  // An empty path means no match; the callers test for it.
  return {};
}

TEST(QmlFilesTest, EverySourceFileBelongsToAModuleAndBack) {
  ASSERT_FALSE(kQmlSources.empty());
  QStringList matched;
  for (const char* source : kQmlSources) {
    auto file = moduleFileOf(sourcePath(source));
    EXPECT_FALSE(file.isEmpty()) << source << " is in no QML module (add it to its module's QML_FILES)";
    matched.append(file);
  }
  matched.sort();
  // Comparing whole sorted lists catches both a module file without a source and two sources that
  // resolve to the same module file.
  EXPECT_EQ(matched, moduleQmlFiles()) << "a module holds a QML file that is not in the source tree";
}

TEST(QmlFilesTest, SampleRegistrationsNameModuleFilesOnce) {
  EXPECT_TRUE(QmlSamples::duplicateRegistrations().isEmpty())
      << "registered twice: " << QmlSamples::duplicateRegistrations().join(QLatin1String(", ")).toStdString();
  const auto files = moduleQmlFiles();
  for (const auto& file : QmlSamples::registeredFiles()) {
    EXPECT_TRUE(files.contains(file)) << file.toStdString() << " has samples but is in no QML module";
  }
}

class QmlFileLoadTest : public ::testing::TestWithParam<const char*> {};

// The scopes set the order here. The samples outlive the engine and the object that use them, and
// the messages are read only after both are destroyed, so warnings during teardown count too.
TEST_P(QmlFileLoadTest, LoadsWithoutWarnings) {
  const auto file = moduleFileOf(sourcePath(GetParam()));
  ASSERT_FALSE(file.isEmpty());
  QmlSamples samples;
  // Capturing starts before the sample factories run, so their messages fail the test as well.
  QtMessageCapture messages;
  {
    // Before the engine: a sample may install the singletons its file uses.
    const auto properties = samples.propertiesFor(file);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(":/qt/qml"));
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/") + file));
    ASSERT_EQ(component.status(), QQmlComponent::Ready) << component.errorString().toStdString();
    std::unique_ptr<QObject> object(component.createWithInitialProperties(properties));
    ASSERT_TRUE(object) << component.errorString().toStdString();
    // A window that starts visible must swap a frame within ten seconds, so problems that appear
    // only while rendering are also captured. Other objects are just created.
    if (auto* window = qobject_cast<QQuickWindow*>(object.get()); window && window->isVisible()) {
      QSignalSpy frames(window, &QQuickWindow::frameSwapped);
      EXPECT_TRUE(frames.wait(10000)) << "the window never rendered";
    }
    // Delivers events still queued from loading, whose warnings would otherwise be missed.
    QCoreApplication::processEvents();
  }
  EXPECT_TRUE(messages.messages().isEmpty()) << messages.messages().join(QLatin1Char('\n')).toStdString();
}

// Test names may hold only letters, digits and underscores, so "a/B.qml" becomes "a_B_qml". The
// cast is needed because isalnum is undefined for negative char values.
std::string testName(const ::testing::TestParamInfo<const char*>& info) {
  std::string name;
  for (const char* c = info.param; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(EveryFile, QmlFileLoadTest, ::testing::ValuesIn(kQmlSources), testName);

}  // namespace
}  // namespace vorn::ui::testing

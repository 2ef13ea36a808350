/*
 * Exercises two ways of handing C++ objects to QML: a singleton whose instance is installed from
 * C++, and a view model tied to the page that asked for it. The sample types are registered in one
 * module, which small inline QML documents import. The singleton tests read a name through a fresh
 * engine each time, so the result depends on the Installation alive at that moment. The page test
 * follows one object through a QPointer, from the QML call that makes it to the end of its page.
 */
#include "ui/bridge/installed_singleton.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include <gtest/gtest.h>

#include <memory>

#include "ui/bridge/page_view_model.h"
#include "ui/support/qt_messages.h"

namespace vorn::ui {
namespace {

// The constructor needs a name, so a QML engine has no default constructor to call and must get
// the instance from InstalledSingleton.
class SampleTokens : public QObject, public InstalledSingleton<SampleTokens> {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QString name READ name CONSTANT)

 public:
  explicit SampleTokens(QString name) : name_(std::move(name)) {}
  QString name() const { return name_; }

 private:
  QString name_;
};

class SampleDetail : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by SampleEntry")
  Q_PROPERTY(QString title READ title CONSTANT)

 public:
  explicit SampleDetail(QString title) : title_(std::move(title)) {}
  QString title() const { return title_; }

 private:
  QString title_;
};

class SampleEntry : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the test")

 public:
  // The return type is spelled with its namespaces because moc records the signature as written,
  // and QML looks the type up by that text.
  Q_INVOKABLE vorn::ui::SampleDetail* detailFor(QObject* page, const QString& title) {
    auto* detail = ownedByPage(page, std::make_unique<SampleDetail>(title));
    made = detail;
    return detail;
  }
  // Turns null by itself when the detail is destroyed, so the test can watch its life without
  // owning it.
  QPointer<SampleDetail> made;
};

// Tests may run alone or in any order, so each path that needs the types calls this; the local
// static lets the registration happen once per process.
void registerSamples() {
  static const bool once = [] {
    qmlRegisterTypesAndRevisions<SampleTokens, SampleDetail, SampleEntry>("Vorn.BridgeSamples", 1);
    return true;
  }();
  (void)once;
}

// Reads SampleTokens.name in a fresh engine; empty when the file does not load.
QString nameSeenByQml() {
  registerSamples();
  // The engine ends with this call, so an engine that wrongly owned the singleton would delete it
  // here and the next call would show it.
  QQmlEngine engine;
  QQmlComponent component(&engine);
  component.setData("import QtQuick\nimport Vorn.BridgeSamples\nItem { readonly property string seen: SampleTokens.name }\n",
                    QUrl(QStringLiteral("file:///vorn-samples/Reader.qml")));
  std::unique_ptr<QObject> object(component.create());
  if (!object) qWarning("%s", qPrintable(component.errorString()));
  return object ? object->property("seen").toString() : QString();
}

TEST(InstalledSingletonTest, EveryEngineGetsTheInstalledInstanceAndNoneOwnsIt) {
  auto tokens = std::make_unique<SampleTokens>(QStringLiteral("application"));
  QPointer<SampleTokens> alive(tokens.get());
  SampleTokens::Installation installed(*tokens);
  EXPECT_EQ(SampleTokens::installed(), tokens.get());
  EXPECT_EQ(nameSeenByQml(), QStringLiteral("application"));
  EXPECT_EQ(nameSeenByQml(), QStringLiteral("application"));  // a second engine, after the first went
  EXPECT_TRUE(alive);
  {
    SampleTokens replacement(QStringLiteral("test"));
    // Takes over from the outer installation until the block ends. It is declared after the
    // replacement, so it is undone before that object is destroyed.
    SampleTokens::Installation swapped(replacement);
    EXPECT_EQ(nameSeenByQml(), QStringLiteral("test"));
  }
  EXPECT_EQ(nameSeenByQml(), QStringLiteral("application"));
}

TEST(InstalledSingletonTest, WithoutAnInstallationTheQmlFailsWithTheClassNamed) {
  ASSERT_EQ(SampleTokens::installed(), nullptr);
  testing::QtMessageCapture messages;
  EXPECT_TRUE(nameSeenByQml().isEmpty());
  EXPECT_TRUE(messages.messages().join(QLatin1Char('\n')).contains(QStringLiteral("SampleTokens: no instance is installed")))
      << messages.messages().join(QLatin1Char('\n')).toStdString();
}

TEST(PageViewModelTest, LivesWithThePageThatAskedAndSurvivesCollection) {
  registerSamples();
  SampleEntry entry;
  QQmlEngine engine;
  QQmlComponent component(&engine);
  component.setData("import QtQuick\nimport Vorn.BridgeSamples\nItem {\n  id: page\n  required property SampleEntry entry\n"
                    "  readonly property SampleDetail detail: page.entry.detailFor(page, \"first\")\n}\n",
                    QUrl(QStringLiteral("file:///vorn-samples/Page.qml")));
  std::unique_ptr<QObject> page(component.createWithInitialProperties({{QStringLiteral("entry"), QVariant::fromValue(&entry)}}));
  ASSERT_TRUE(page) << component.errorString().toStdString();
  SampleDetail* made = entry.made.data();
  ASSERT_NE(made, nullptr);
  // The QObject parent is what ties the detail to the page: deleting the page deletes its
  // children.
  EXPECT_EQ(made->parent(), page.get());
  EXPECT_EQ(page->property("detail").value<SampleDetail*>(), made);

  // The collector drops a JavaScript-owned object through a deferred delete, which does not run by
  // itself outside an event loop, so the test sends those events by hand.
  engine.collectGarbage();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(entry.made) << "the collector took a view model its page still holds";

  page.reset();
  EXPECT_FALSE(entry.made) << "the view model outlived its page";

  testing::QtMessageCapture messages;
  // Without a page there is nothing to own the detail, so the call gives null and one message.
  EXPECT_EQ(entry.detailFor(nullptr, QStringLiteral("orphan")), nullptr);
  EXPECT_EQ(messages.messages().size(), 1);
}

}  // namespace
}  // namespace vorn::ui

#include "installed_singleton_test.moc"

#pragma once
// A window of kit items for the design tests: `load` shows QML items in a window over the kit's
// context (manual executor and clock) and waits until it is active and at rest, or, for motion
// that must be seen from its start, only until it is exposed.
//
//   QQuickWindow* window = load("VornButton { objectName: \"b\"; text: \"Go\" }");
//   QQuickItem* button = find("b");

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "ui/design/design_test_kit.h"
#include "ui/support/window_rest.h"

namespace vorn::ui::testing {

class KitWindowTest : public ::testing::Test {
 protected:
  // Loads a window holding `body` (QML items) and shows it; `frame` is the window's own bindings.
  // With `settle` false it returns once the window is exposed, its first motion still running.
  QQuickWindow* load(const QByteArray& body, const QByteArray& frame = "width: 480; height: 360", bool settle = true) {
    engine_ = std::make_unique<QQmlEngine>();
    engine_->addImportPath(QStringLiteral(":/qt/qml"));
    const QByteArray text = "import QtQuick\nimport Vorn.Design\nWindow { visible: true; " + frame + "\n" + body + "\n}\n";
    QQmlComponent component(engine_.get());
    component.setData(text, QUrl(QStringLiteral("qrc:/test/Sample.qml")));
    EXPECT_EQ(component.status(), QQmlComponent::Ready) << component.errorString().toStdString();
    window_.reset(qobject_cast<QQuickWindow*>(component.create()));
    EXPECT_TRUE(window_);
    if (!window_) return nullptr;
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    if (!settle) return window_.get();
    window_->requestActivate();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    EXPECT_TRUE(waitForRest(*window_));
    return window_.get();
  }

  // The item of that name in the window, or under `under`.
  QQuickItem* find(const char* name, QObject* under = nullptr) {
    QObject* root = under ? under : window_.get();
    auto* item = root->findChild<QQuickItem*>(QString::fromLatin1(name));
    EXPECT_TRUE(item) << name;
    return item;
  }
  QPoint centre(QQuickItem* item) {
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
  }

  DesignTestKit kit_;
  std::unique_ptr<QQmlEngine> engine_;
  std::unique_ptr<QQuickWindow> window_;
};

}  // namespace vorn::ui::testing

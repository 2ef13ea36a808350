#pragma once
// QtTest windows made from QML source text: the project's modules imported, the initial
// properties given, shown and activated; key presses sent as press and release.
//
//   std::string error;
//   auto window = qmlWindow(engine, R"(import QtQuick ... Window { required property X x })",
//                           {{"x", QVariant::fromValue(&x)}}, &error);
//   ASSERT_TRUE(window) << error;
//   ASSERT_TRUE(showWindow(*window));
//   sendKey(*window, Qt::Key_Down);
//   shots.push_back(restingShot(*window));

#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>
#include <QVariantMap>

#include <memory>
#include <string>

#include "ui/support/window_rest.h"

namespace vorn::ui::testing {

// Null, with `error` set, when the text does not load or makes no window.
inline std::unique_ptr<QQuickWindow> qmlWindow(QQmlEngine& engine, const char* source, const QVariantMap& properties,
                                               std::string* error = nullptr,
                                               const QString& url = QStringLiteral("qrc:/test/Window.qml")) {
  if (!engine.importPathList().contains(QStringLiteral(":/qt/qml"))) engine.addImportPath(QStringLiteral(":/qt/qml"));
  QQmlComponent component(&engine);
  component.setData(source, QUrl(url));
  std::unique_ptr<QQuickWindow> window;
  if (component.status() == QQmlComponent::Ready) {
    window.reset(qobject_cast<QQuickWindow*>(component.createWithInitialProperties(properties)));
  }
  if (!window && error) *error = component.errorString().toStdString();
  return window;
}

// Waits until the window is exposed, activates it and waits for its opening motion to end;
// false when it never shows or never comes to rest.
inline bool showWindow(QQuickWindow& window) {
  if (!QTest::qWaitForWindowExposed(&window)) return false;
  window.requestActivate();
  if (!QTest::qWaitForWindowActive(&window)) return false;
  return waitForRest(window);
}

// Puts `page` in `window`, the window at the page's size, and waits until it is exposed.
inline bool showPage(QQuickWindow& window, QQuickItem& page) {
  window.resize(int(page.width()), int(page.height()));
  page.setParentItem(window.contentItem());
  window.show();
  return QTest::qWaitForWindowExposed(&window);
}

// The window's picture once its motion has ended (empty when it never comes to rest).
inline QImage restingShot(QQuickWindow& window) {
  if (!waitForRest(window)) return {};
  return window.grabWindow();
}

inline void sendKey(QQuickWindow& window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                    const QString& text = {}, bool autoRepeat = false) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text, autoRepeat);
  QGuiApplication::sendEvent(&window, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text, autoRepeat);
  QGuiApplication::sendEvent(&window, &release);
}

}  // namespace vorn::ui::testing

#pragma once
// A window for the reminder views' key tests: one view bound to its model, in a panel with an
// escape stack ("stack"); every key the view passes on is kept in the window's `passed`.
//
//   auto window = keyWindow(engine, {"LaterMenuModel", "later", menu.get(), {520, 260},
//                                    "objectName: \"panel\"; focus: true",
//                                    "LaterMenu { x: 14; y: 14; width: 492; later: window.later }"}, &error);
//   EXPECT_EQ(passedCount(*window), 1);

#include <QQmlEngine>
#include <QQuickWindow>
#include <QSize>
#include <QString>
#include <QTest>

#include <memory>
#include <string>

#include "ui/design/design_environment.h"
#include "ui/support/qml_window.h"

namespace vorn::ui::testing {

struct KeyWindowSpec {
  QString type;   // the model's QML type
  QString name;   // the window's property holding the model
  QObject* model = nullptr;
  QSize size;
  QString panel;  // more of the panel's properties, or nothing
  QString view;   // the view, bound to window.<name>
};

// Shown, or null with `error` set.
inline std::unique_ptr<QQuickWindow> keyWindow(QQmlEngine& engine, const KeyWindowSpec& spec, std::string* error) {
  const QByteArray source = QStringLiteral(R"(
    import QtQuick
    import Vorn.Design
    import Vorn.Reminders
    Window {
      id: window
      required property %1 %2
      property var passed: []
      width: %3; height: %4; visible: true; color: "#101014"
      Item {
        anchors.fill: parent
        %5
        DesignEnvironment.escapeStack: stack
        EscapeStack { id: stack; objectName: "stack" }
        Keys.onPressed: (event) => { window.passed = window.passed.concat([event.key]) }
        %6
      }
    })")
                                .arg(spec.type, spec.name, QString::number(spec.size.width()),
                                     QString::number(spec.size.height()), spec.panel, spec.view)
                                .toUtf8();
  auto window = qmlWindow(engine, source.constData(), {{spec.name, QVariant::fromValue(spec.model)}}, error);
  if (window && !showWindow(*window)) {
    if (error) *error = "the window never showed";
    window.reset();
  }
  return window;
}

inline EscapeStackHandle* escapeStack(QQuickWindow& window) {
  return window.findChild<EscapeStackHandle*>(QStringLiteral("stack"));
}

inline int passedCount(const QQuickWindow& window) { return window.property("passed").toList().size(); }

// Runs what is due, lets the window take a turn, and runs what that brought.
template <class Executor>
void settleTurn(Executor& executor) {
  executor.runUntilIdle();
  waitForRestEverywhere();
  executor.runUntilIdle();
}

}  // namespace vorn::ui::testing

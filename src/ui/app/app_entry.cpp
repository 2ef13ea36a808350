/*
 * Builds the entry around its counter view model and marks both as owned by C++, so the QML
 * engine's garbage collector never deletes them.
 */
#include "ui/app/app_entry.h"

#include <QQmlEngine>

namespace vorn::ui {

AppEntry::AppEntry(Observable<surfaces::Counter>& counterState, QObject* parent)
    : QObject(parent), counter_(counterState) {
  QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
  QQmlEngine::setObjectOwnership(&counter_, QQmlEngine::CppOwnership);
}

AppEntry::~AppEntry() = default;

}  // namespace vorn::ui

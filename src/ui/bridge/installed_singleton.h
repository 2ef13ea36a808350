#pragma once
// An app-wide, immutable object that QML reaches as a singleton, while the composition root
// (or a test) decides which instance it is. The class derives from InstalledSingleton<Self>,
// declares QML_ELEMENT and QML_SINGLETON, and has no default constructor (QML would otherwise
// build an instance of its own); `create()` hands every engine the installed instance.
//
//   class DesignTokens : public QObject, public ui::InstalledSingleton<DesignTokens> {
//     Q_OBJECT
//     QML_ELEMENT
//     QML_SINGLETON
//     Q_PROPERTY(QColor background READ background CONSTANT)
//    public:
//     explicit DesignTokens(const design::Palette& palette);
//     ...
//   };
//
//   // composition root, before the engine loads anything; the instance outlives the engine
//   DesignTokens tokens_{palette};
//   DesignTokens::Installation tokensInstalled_{tokens_};
//
//   // QML:  import Vorn.Design   ...   color: DesignTokens.background
//
// An engine asks once, on first use, and keeps what it got: install before the engine is made.
// Installations nest (a test installs its own and the previous one is back when it goes). The
// engine never owns the instance. Without an installation the QML that uses it fails to load
// with an error naming the class. Main thread.

#include <QJSEngine>
#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <QtGlobal>

#include <type_traits>
#include <utility>

class QQmlEngine;

namespace vorn::ui {

template <class T>
class InstalledSingleton {
 public:
  // Makes `instance` the one engines get from now on, until the installation goes.
  class Installation {
   public:
    explicit Installation(T& instance) : previous_(std::exchange(current(), &instance)) {
      static_assert(std::is_base_of_v<QObject, T>, "an installed singleton is a QObject");
      static_assert(!std::is_default_constructible_v<T>,
                    "QML builds default-constructible singletons itself: give the class a constructor with arguments");
    }
    ~Installation() { current() = previous_; }
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

   private:
    T* previous_;
  };

  // The installed instance, or null.
  static T* installed() { return current(); }

  // Called by the QML engine (QML_SINGLETON).
  static T* create(QQmlEngine*, QJSEngine* engine) {
    T* instance = current();
    const char* name = T::staticMetaObject.className();
    if (!instance) {
      qCritical("%s: no instance is installed (the composition root installs it before QML loads)", name);
      return nullptr;
    }
    if (engine && engine->thread() != instance->thread()) {
      qCritical("%s: the installed instance lives on another thread than the QML engine", name);
      return nullptr;
    }
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
  }

 protected:
  InstalledSingleton() = default;
  ~InstalledSingleton() = default;

 private:
  static T*& current() {
    static T* instance = nullptr;
    return instance;
  }
};

}  // namespace vorn::ui

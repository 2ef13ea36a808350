#pragma once
// One line for each property of a look: its Q_PROPERTY with the getter or the member behind it.
//
//   class BadgeLook : public QObject {
//     Q_OBJECT
//     QML_ELEMENT
//     VORN_CONSTANT(qreal, radius, 12)                     // READ radius CONSTANT, gives 12
//     VORN_CONSTANT_DEFINED(QFont, font)                   // the getter is defined in the source
//     VORN_VALUE(qreal, opacity, lookChanged, look_.opacity)
//     VORN_VALUE_DEFINED(QString, sentence, lookChanged)
//     VORN_MEMBER(bool, isOn, inputChanged, false)         // MEMBER isOn_, false at first
//    public:
//     ...
//
// Each one leaves the class in its private section, as at the top of a class. moc expands them as
// the compiler does (it reads this header through the target's include path); the value after the
// signal may hold commas.

#include <QtCore/qobjectdefs.h>

#define VORN_CONSTANT(Type, name, ...)      \
  Q_PROPERTY(Type name READ name CONSTANT)  \
 public:                                    \
  Type name() const { return __VA_ARGS__; } \
                                            \
 private:

#define VORN_CONSTANT_DEFINED(Type, name)  \
  Q_PROPERTY(Type name READ name CONSTANT) \
 public:                                   \
  Type name() const;                       \
                                           \
 private:

#define VORN_VALUE(Type, name, signal, ...)            \
  Q_PROPERTY(Type name READ name NOTIFY signal)        \
 public:                                               \
  Type name() const { return __VA_ARGS__; }            \
                                                       \
 private:

#define VORN_VALUE_DEFINED(Type, name, signal)   \
  Q_PROPERTY(Type name READ name NOTIFY signal)  \
 public:                                         \
  Type name() const;                             \
                                                 \
 private:

#define VORN_MEMBER(Type, name, signal, ...)         \
  Q_PROPERTY(Type name MEMBER name##_ NOTIFY signal) \
 private:                                            \
  Type name##_{__VA_ARGS__};

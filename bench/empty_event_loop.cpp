// The floor of the idle-supervision benchmark: a Qt GUI application with no window, idling in
// its event loop.

#include <QGuiApplication>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  return app.exec();
}

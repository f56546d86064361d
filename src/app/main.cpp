#include <QApplication>
#include <QLabel>

// Process entry; the app shell replaces this placeholder window.
int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QLabel label(QStringLiteral("Parvello"));
  label.setWindowTitle(QStringLiteral("Parvello"));
  label.resize(375, 812);
  label.show();
  return app.exec();
}

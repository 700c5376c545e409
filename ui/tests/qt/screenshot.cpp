// Renders the window for the README, after a click on "Dekodieren" so that
// both memos hold text. Usage: quirvel_screenshot FILE.png
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <cstdio>

#include "ui/uquirvel.h"
#include "widgets/qt/native.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: quirvel_screenshot FILE.png\n", stderr);
    return 2;
  }
  widgets::Application application("quirvel");
  application.set_title(u"Quirvel");
  TForm1 form;
  QWidget& window = widgets::BackEnd::native(form).window;
  window.show();
  QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("b_dekodieren")), Qt::LeftButton);
  if (!window.grab().toImage().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "quirvel_screenshot: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}

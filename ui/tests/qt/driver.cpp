#include "ui/tests/qt/driver.h"

#include <QPushButton>
#include <QTest>

FormFixture::FormFixture() : form(std::make_unique<TForm1>()) {
  widgets::Application::instance().set_error_display(
      [this](std::u16string_view message) { errors.append(q(message)); });
  window().show();
}

FormFixture::~FormFixture() { widgets::Application::instance().set_error_display({}); }

bool FormFixture::activate() {
  window().show();
  window().activateWindow();
  return QTest::qWaitForWindowActive(&window());
}

void FormFixture::click(const char* button_name) {
  QTest::mouseClick(widget<QPushButton>(button_name), Qt::LeftButton);
}

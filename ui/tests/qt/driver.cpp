/*
 * Connects the tests to a live form: the fixture shows it and records its error messages, its
 * click() finds a button by object name and presses it with the mouse, and when_box_appears() must
 * be called before the action that opens a blocking box.
 */
#include "ui/tests/qt/driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <utility>

void when_box_appears(std::function<void(QMessageBox& box)> read) {
  QTimer::singleShot(0, [read = std::move(read)] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Without a box, `read` is not called, so the caller has to check that it ran.
    if (box == nullptr) return;
    read(*box);
    box->button(QMessageBox::Ok)->click();
  });
}

FormFixture::FormFixture() : form(std::make_unique<TForm1>()) {
  widgets::Application::instance().set_error_display(
      [this](std::u16string_view message) { errors.append(q(message)); });
  window().show();
}

// The recorder holds `this`, so it is removed before the members it writes to are destroyed.
FormFixture::~FormFixture() { widgets::Application::instance().set_error_display({}); }

bool FormFixture::activate() {
  window().show();
  window().activateWindow();
  return QTest::qWaitForWindowActive(&window());
}

void FormFixture::click(const char* button_name) {
  QTest::mouseClick(widget<QPushButton>(button_name), Qt::LeftButton);
}

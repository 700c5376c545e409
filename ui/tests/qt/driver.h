// A fresh, shown TForm1 for each test, with the error display replaced by a
// recorder so no test waits for a human to close a box.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

#include "ui/uquirvel.h"
#include "widgets/qt/native.h"

inline QString q(std::u16string_view text) { return widgets::to_qstring(text); }

// Once the event loop of a message box's exec() runs, hands the box to
// `read`, then presses its OK.
void when_box_appears(std::function<void(QMessageBox& box)> read);

class FormFixture {
 public:
  // Not copyable: it owns the form.
  FormFixture();
  ~FormFixture();

  QWidget& window() { return widgets::BackEnd::native(*form).window; }

  template <typename Widget>
  Widget* widget(const char* name) {
    return window().findChild<Widget*>(QString::fromLatin1(name));
  }

  // Shows the window and waits until it has the keyboard focus.
  bool activate();

  void click(const char* button_name);

  std::unique_ptr<TForm1> form;
  QStringList errors;  // every message the error display received
};

// Reading and writing the controls' texts, their places, and the click.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "widgets/qt/memo.h"
#include "widgets/qt/native.h"

namespace widgets {

// Memo::add_line compares the end of text() with this string, so a memo's text must come back with
// the same break or lines would gain an extra one.
std::u16string_view line_break() { return u"\n"; }

std::u16string Control::text() const {
  // The casts below are unchecked and rely on make_widget having chosen the widget class by the
  // same kind().
  QWidget* widget = BackEnd::native(*this).widget;
  switch (kind()) {
    case Kind::label:
      return to_u16string(static_cast<QLabel*>(widget)->text());
    case Kind::edit:
      return to_u16string(static_cast<QLineEdit*>(widget)->text());
    case Kind::memo:
      return to_u16string(static_cast<MemoWidget*>(widget)->raw_text());
    case Kind::button:
      return to_u16string(static_cast<QPushButton*>(widget)->text());
  }
  return {};
}

void Control::set_text(std::u16string_view text) {
  QWidget* widget = BackEnd::native(*this).widget;
  QString qtext = to_qstring(text);
  switch (kind()) {
    case Kind::label: {
      auto* label = static_cast<QLabel*>(widget);
      label->setText(qtext);
      label->adjustSize();
      break;
    }
    case Kind::edit:
      static_cast<QLineEdit*>(widget)->setText(qtext);
      break;
    case Kind::memo:
      static_cast<MemoWidget*>(widget)->setPlainText(qtext);
      break;
    case Kind::button:
      static_cast<QPushButton*>(widget)->setText(qtext);
      break;
  }
}

// Reads the widget's current geometry, so an edit reports the height taken from its font, not the
// one in its description.
Rect Control::place() const {
  QRect geometry = BackEnd::native(*this).widget->geometry();
  return {geometry.x(), geometry.y(), geometry.width(), geometry.height()};
}

// Goes through Qt's clicked signal, which make_button connects to BackEnd::clicked, so an
// exception from the handler reaches the error display as with a user's click.
void Button::click() { static_cast<QPushButton*>(BackEnd::native(*this).widget)->click(); }

}  // namespace widgets

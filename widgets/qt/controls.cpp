// Reading and writing the controls' texts, and the click event.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

#include "widgets/qt/native.h"

namespace widgets {

std::u16string_view line_break() { return u"\n"; }

namespace {

// The document's own characters: toPlainText() would turn a no-break space
// into a space. Between paragraphs the document keeps U+2029, which is the
// memo's line break.
QString memo_text(const QPlainTextEdit& memo) {
  QString text = memo.document()->toRawText();
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return text;
}

}  // namespace

std::u16string Control::text() const {
  QWidget* widget = native().widget;
  switch (native().kind) {
    case Kind::label:
      return to_u16string(static_cast<QLabel*>(widget)->text());
    case Kind::edit:
      return to_u16string(static_cast<QLineEdit*>(widget)->text());
    case Kind::memo:
      return to_u16string(memo_text(*static_cast<QPlainTextEdit*>(widget)));
    case Kind::button:
      return to_u16string(static_cast<QPushButton*>(widget)->text());
  }
  return {};
}

void Control::set_text(std::u16string_view text) {
  QWidget* widget = native().widget;
  QString qtext = to_qstring(text);
  switch (native().kind) {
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
      static_cast<QPlainTextEdit*>(widget)->setPlainText(qtext);
      break;
    case Kind::button:
      static_cast<QPushButton*>(widget)->setText(qtext);
      break;
  }
}

void Button::on_click(std::function<void(Control& sender)> handler) {
  auto* button = static_cast<QPushButton*>(native().widget);
  QObject::connect(button, &QPushButton::clicked, button, [this, handler = std::move(handler)] {
    try {
      handler(*this);
    } catch (...) {
      Application::instance().handle_exception(std::current_exception());
    }
  });
}

}  // namespace widgets

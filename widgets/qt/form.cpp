// A form built from its description: a fixed-size window with a title bar
// that offers only the system menu and the close button, and its controls.
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <limits>

#include "widgets/qt/memo.h"
#include "widgets/qt/native.h"

namespace widgets {
namespace {

constexpr Qt::WindowFlags title_bar_with_close_only =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowCloseButtonHint;

QFont to_qfont(const Font& font) {
  QFont qfont(to_qstring(font.name));
  qfont.setPixelSize(font.pixel_height);
  // Where the font is not installed, fontconfig's choice should still be a
  // plain sans font.
  qfont.setStyleHint(QFont::SansSerif);
  return qfont;
}

// The label sizes itself to its caption and shows the window's background;
// an '&' is shown as it stands.
QWidget* make_label(QWidget& window) {
  auto* label = new QLabel(&window);
  label->setTextFormat(Qt::PlainText);
  label->setAutoFillBackground(true);
  return label;
}

// Like the platform's memo: word wrap at its width, no scroll bars, no
// length limit, Return starts a line and Tab moves the focus on.
QWidget* make_memo(QWidget& window) {
  auto* memo = new MemoWidget(&window);
  memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  memo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo->setTabChangesFocus(true);
  return memo;
}

// QLineEdit already selects its whole text when the focus comes from the
// keyboard (Tab, Backtab, a shortcut) and not when it comes from the mouse.
QWidget* make_edit(QWidget& window) {
  auto* edit = new QLineEdit(&window);
  edit->setMaxLength(std::numeric_limits<int>::max());
  return edit;
}

// Return on a focused button presses it, as Space does.
QWidget* make_button(QWidget& window, Button& button) {
  auto* push_button = new QPushButton(&window);
  push_button->setAutoDefault(true);
  QObject::connect(push_button, &QPushButton::clicked, push_button,
                   [&button] { BackEnd::clicked(button); });
  return push_button;
}

QWidget* make_widget(QWidget& window, Control& control) {
  switch (control.kind()) {
    case Kind::label:
      return make_label(window);
    case Kind::memo:
      return make_memo(window);
    case Kind::edit:
      return make_edit(window);
    case Kind::button:
      return make_button(window, static_cast<Button&>(control));
  }
  return nullptr;
}

// The field's height follows its font, as QLineEdit::sizeHint() measures it;
// a label fits its caption when it gets its text (Control::set_text).
void place_widget(QWidget& widget, Kind kind, const Rect& place) {
  widget.setGeometry(place.left, place.top, place.width, place.height);
  if (kind == Kind::edit) widget.resize(place.width, widget.sizeHint().height());
}

}  // namespace

void NativeDeleter::operator()(NativeForm* form) const { delete form; }

NativePointer<NativeForm> BackEnd::make_form(const FormDescription& description) {
  NativePointer<NativeForm> form(new NativeForm);
  QWidget& window = form->window;
  window.setProperty(form_property, true);
  window.setWindowFlags(title_bar_with_close_only);
  window.setWindowTitle(to_qstring(description.caption));
  window.setFont(to_qfont(description.font));
  // The text stays black on the white window also under a dark desktop theme.
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, Qt::white);
  palette.setColor(QPalette::WindowText, Qt::black);
  window.setPalette(palette);
  window.setAutoFillBackground(true);
  window.setFixedSize(description.place.width, description.place.height);
  window.move(description.place.left, description.place.top);
  return form;
}

// Qt's focus chain follows the order in which the widgets are made, which
// among the widgets that take the focus is the tab order.
NativeControl& BackEnd::add_control(NativeForm& form, const ControlDescription& description, int,
                                    Control& control) {
  QWidget* widget = make_widget(form.window, control);
  NativeControl& native = form.controls.emplace_back(NativeControl{description.kind, widget});
  widget->setObjectName(
      QString::fromUtf8(description.name.data(), static_cast<qsizetype>(description.name.size())));
  if (description.font) widget->setFont(to_qfont(*description.font));
  if (description.tab_order < 0) {
    widget->setFocusPolicy(Qt::NoFocus);
  } else if (form.window.focusWidget() == nullptr) {
    // The window's first activation gives the focus to the first in tab order.
    widget->setFocus(Qt::OtherFocusReason);
  }
  place_widget(*widget, description.kind, description.place);
  return native;
}

// The buddy gives the control its accessible name and both widgets their
// label and labelled-by relations.
void BackEnd::tie_label(NativeForm&, Control& label, Control& control) {
  static_cast<QLabel*>(native(label).widget)->setBuddy(native(control).widget);
}

}  // namespace widgets

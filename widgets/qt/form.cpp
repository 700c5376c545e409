// A form built from its description: a fixed-size window with a title bar
// that offers only the system menu and the close button, and its controls.
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <limits>
#include <stdexcept>

#include "widgets/qt/native.h"

namespace widgets {
namespace {

constexpr Qt::WindowFlags title_bar_with_close_only = Qt::Window | Qt::CustomizeWindowHint |
                                                      Qt::WindowTitleHint |
                                                      Qt::WindowSystemMenuHint |
                                                      Qt::WindowCloseButtonHint;

QFont to_qfont(const Font& font) {
  QFont qfont(to_qstring(font.name));
  qfont.setPixelSize(font.pixel_height);
  // Where the font is not installed, fontconfig's choice should still be a
  // plain sans font.
  qfont.setStyleHint(QFont::SansSerif);
  return qfont;
}

QString memo_text(std::span<const std::u16string_view> lines) {
  QString text;
  for (std::u16string_view line : lines) {
    text += to_qstring(line);
    text += to_qstring(line_break());
  }
  return text;
}

// The label sizes itself to its caption and shows the window's background;
// an '&' is shown as it stands.
QWidget* make_label(QWidget& window, const ControlDescription& row) {
  auto* label = new QLabel(&window);
  label->setTextFormat(Qt::PlainText);
  label->setText(to_qstring(row.caption));
  label->setAutoFillBackground(true);
  return label;
}

// Like the platform's memo: word wrap at its width, no scroll bars, no
// length limit, Return starts a line and Tab moves the focus on.
QWidget* make_memo(QWidget& window, const ControlDescription& row) {
  auto* memo = new QPlainTextEdit(&window);
  memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  memo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo->setTabChangesFocus(true);
  memo->setPlainText(memo_text(row.lines));
  return memo;
}

// QLineEdit already selects its whole text when the focus comes from the
// keyboard (Tab, Backtab, a shortcut) and not when it comes from the mouse.
QWidget* make_edit(QWidget& window, const ControlDescription& row) {
  auto* edit = new QLineEdit(&window);
  edit->setMaxLength(std::numeric_limits<int>::max());
  edit->setText(to_qstring(row.caption));
  return edit;
}

// Return on a focused button presses it, as Space does.
QWidget* make_button(QWidget& window, const ControlDescription& row) {
  auto* button = new QPushButton(&window);
  button->setText(to_qstring(row.caption));
  button->setAutoDefault(true);
  return button;
}

QWidget* make_widget(QWidget& window, const ControlDescription& row) {
  switch (row.kind) {
    case Kind::label:
      return make_label(window, row);
    case Kind::memo:
      return make_memo(window, row);
    case Kind::edit:
      return make_edit(window, row);
    case Kind::button:
      return make_button(window, row);
  }
  throw std::logic_error("unknown kind of control");
}

void set_tab_order(std::span<const ControlDescription> rows, std::span<QWidget* const> widgets) {
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].tab_order >= 0) {
      order.push_back(i);
    } else {
      widgets[i]->setFocusPolicy(Qt::NoFocus);
    }
  }
  std::ranges::stable_sort(order, {}, [&](std::size_t i) { return rows[i].tab_order; });
  for (std::size_t k = 1; k < order.size(); ++k) {
    QWidget::setTabOrder(widgets[order[k - 1]], widgets[order[k]]);
  }
  // The window's first activation gives the focus to the first in tab order.
  if (!order.empty()) widgets[order.front()]->setFocus(Qt::OtherFocusReason);
}

}  // namespace

NativeForm::NativeForm(const FormDescription& description) {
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

  std::vector<QWidget*> widgets;
  for (const ControlDescription& row : description.controls) {
    QWidget* widget = make_widget(window, row);
    widget->setObjectName(
        QString::fromUtf8(row.name.data(), static_cast<qsizetype>(row.name.size())));
    if (row.font) widget->setFont(to_qfont(*row.font));
    if (row.kind == Kind::label) {
      widget->move(row.place.left, row.place.top);
      widget->adjustSize();
    } else {
      widget->setGeometry(row.place.left, row.place.top, row.place.width, row.place.height);
    }
    widgets.push_back(widget);

    NativeControl& native = natives.emplace_back(NativeControl{row.kind, widget});
    Control* control = nullptr;
    switch (row.kind) {
      case Kind::label:
        control = &labels.emplace_back(native);
        break;
      case Kind::edit:
        control = &edits.emplace_back(native);
        break;
      case Kind::memo:
        control = &memos.emplace_back(native);
        break;
      case Kind::button:
        control = &buttons.emplace_back(native);
        break;
    }
    entries.push_back({std::string(row.name), row.kind, control});
  }
  set_tab_order(description.controls, widgets);
}

Form::Form(const FormDescription& description)
    : native_(std::make_unique<NativeForm>(description)) {}

Form::~Form() = default;

Control& Form::control(std::string_view name, Kind kind) {
  for (const NativeForm::Entry& entry : native_->entries) {
    if (entry.name == name && entry.kind == kind) return *entry.control;
  }
  throw std::logic_error("the form has no control of that kind named " + std::string(name));
}

}  // namespace widgets

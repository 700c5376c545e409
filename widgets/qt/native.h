// The Qt 6 Widgets side of the widget layer: what a Form, a Control and the
// Application hold on this platform. The back end's tests include it to reach
// the Qt widgets behind the controls (each widget's objectName is its
// control's name).
#pragma once

#include <QApplication>
#include <QString>
#include <QWidget>
#include <deque>
#include <string>
#include <string_view>

#include "widgets/backend.h"

namespace widgets {

// Lossless both ways: QString holds UTF-16 as char16_t does.
inline QString to_qstring(std::u16string_view text) {
  return QStringView(text.data(), static_cast<qsizetype>(text.size())).toString();
}

inline std::u16string to_u16string(const QString& text) { return text.toStdU16String(); }

struct NativeControl {
  Kind kind;
  QWidget* widget;  // a child of the form's window, which deletes it
};

// Marks a form's window, which screen readers are told is a window.
inline constexpr char form_property[] = "widgets_form";

struct NativeForm {
  QWidget window;
  // A deque: the controls never move, so references to them stay valid.
  std::deque<NativeControl> controls;
};

// Shows an exception that escapes any event handler instead of letting it
// end the program.
class GuardedApplication : public QApplication {
 public:
  GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}
  bool notify(QObject* receiver, QEvent* event) override;
};

// Turns Qt's high-DPI scaling off before the QApplication exists, so the
// designed pixel sizes hold on every screen.
struct HighDpiScalingOff {
  HighDpiScalingOff();
};

struct NativeApplication {
  explicit NativeApplication(std::string_view name);
  ~NativeApplication();
  NativeApplication(const NativeApplication&) = delete;
  NativeApplication& operator=(const NativeApplication&) = delete;

  // QApplication keeps the command line it is given for its whole life: the
  // program's name alone, as the program takes no command line.
  std::string program_name;
  char* arguments[2];
  int argument_count = 1;
  HighDpiScalingOff scaling_off;
  GuardedApplication qt;
};

}  // namespace widgets

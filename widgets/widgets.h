// Quirvel's small widget layer: an application object, a form built from a
// description table, and the four kinds of control the program needs. The
// program is written once against this header; each back end (widgets/qt,
// widgets/win32) implements it with its toolkit, and exactly one of them is
// linked into a program. Nothing here knows about the cipher.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace widgets {

// A place in pixels; for controls relative to the form's client area.
struct Rect {
  int left;
  int top;
  int width;
  int height;
};

struct Font {
  std::u16string_view name;
  int pixel_height;
};

enum class Kind { label, memo, edit, button };

// One row of a form description, as a form designer would store it.
struct ControlDescription {
  std::string_view name;
  Kind kind;
  Rect place;
  std::u16string_view caption{};                 // label and button caption, edit text
  std::span<const std::u16string_view> lines{};  // a memo's initial lines
  std::optional<Font> font{};                    // nothing: the form's font
  int tab_order = -1;                            // -1: takes no focus
};

struct FormDescription {
  std::u16string_view caption;
  Rect place;  // left, top and the size of the client area
  Font font;
  std::span<const ControlDescription> controls;
};

// The line break of the platform's memos: "\n" with Qt, "\r\n" on Windows.
std::u16string_view line_break();

// Back-end state of one control; defined by each back end.
struct NativeControl;

class Control {
 public:
  explicit Control(NativeControl& native) : native_(&native) {}
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // The whole text; for a memo all its lines joined by line_break().
  std::u16string text() const;
  void set_text(std::u16string_view text);

 protected:
  NativeControl& native() const { return *native_; }

 private:
  NativeControl* native_;
};

class Label : public Control {
 public:
  using Control::Control;
};

// A single-line edit field. It selects its whole text when it receives the
// focus from the keyboard.
class Edit : public Control {
 public:
  using Control::Control;
};

// A multi-line edit: word wrap, Return starts a new line, Tab moves the focus.
class Memo : public Control {
 public:
  using Control::Control;
  void clear();
  // Appends `line` and a line break. A text that does not end in a line break
  // gets one first, so `line` always starts a line of its own.
  void add_line(std::u16string_view line);
};

class Button : public Control {
 public:
  using Control::Control;
  // `handler` receives the button. An exception that leaves it goes to the
  // application's error display; the program goes on.
  void on_click(std::function<void(Control& sender)> handler);
};

struct NativeForm;

// A top-level window of fixed size with the controls of its description.
class Form {
 public:
  explicit Form(const FormDescription& description);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  // The control of that name in the description; throws std::logic_error when
  // there is none of that kind.
  Label& label(std::string_view name);
  Edit& edit(std::string_view name);
  Memo& memo(std::string_view name);
  Button& button(std::string_view name);

  NativeForm& native() { return *native_; }

 private:
  Control& control(std::string_view name, Kind kind);

  std::unique_ptr<NativeForm> native_;
};

struct NativeApplication;

// The one application object of a program: it owns the main form, runs the
// event loop and shows every exception that leaves an event handler.
class Application {
 public:
  Application();
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  static Application& instance();

  // The name in the taskbar and the caption of error boxes.
  void set_title(std::u16string_view title);
  std::u16string title() const;

  // Makes `Window` (a Form) the main window. Closing it ends run().
  template <typename Window>
  Window& create_form() {
    auto window = std::make_unique<Window>();
    Window& created = *window;
    adopt_main_form(std::move(window));
    return created;
  }

  // Shows the main form and handles events until it is closed.
  int run();

  // Receives the message of an exception that left an event handler, full
  // stop already added. The default shows the platform's modal error box,
  // titled with the application title; tests put their own in its place.
  using ErrorDisplay = std::function<void(std::u16string_view message)>;
  void set_error_display(ErrorDisplay display);

  // Called by the back ends for an exception that left an event handler.
  void handle_exception(std::exception_ptr error);

  NativeApplication& native() { return *native_; }

 private:
  void adopt_main_form(std::unique_ptr<Form> form);
  // The platform's modal error box with an error icon and an OK button.
  void show_error_box(std::u16string_view message);

  static Application* current_;
  std::unique_ptr<NativeApplication> native_;
  std::unique_ptr<Form> main_form_;
  ErrorDisplay error_display_;
  std::u16string title_;
};

// The text the error box shows for `error`: the exception's message, with a
// full stop added unless the message is empty or ends in a character whose
// code is at most that of ".". An allocation failure reads "Out of memory."
// and a size that cannot be expressed "Range check error.".
std::u16string error_message(std::exception_ptr error);

// Decodes the UTF-8 of an exception's message; invalid bytes become U+FFFD.
std::u16string from_utf8(std::string_view text);

}  // namespace widgets

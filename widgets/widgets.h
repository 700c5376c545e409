// Quirvel's small widget layer: an application object, a form built from a
// description table, and the four kinds of control the program needs. The
// program is written once against this header; each back end (widgets/qt,
// widgets/win32, widgets/web) implements it with its toolkit, and exactly one
// of them is linked into a program. Nothing here knows about the cipher.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace widgets {

// A place in pixels; for controls relative to the form's client area.
struct Rect {
  int left;
  int top;
  int width;
  int height;

  friend bool operator==(const Rect&, const Rect&) = default;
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
  // A label's: the name of the control it names, whose name for a screen
  // reader is then the label's caption. Empty: it names none.
  std::string_view labelled_control{};
};

struct FormDescription {
  std::u16string_view caption;
  Rect place;  // left, top and the size of the client area
  Font font;
  std::span<const ControlDescription> controls;
};

// The line break of the platform's memos: "\n" with Qt, "\r\n" on Windows.
std::u16string_view line_break();

// The state a back end keeps behind each object (widgets/backend.h).
struct NativeControl;
struct NativeForm;
struct NativeApplication;
struct BackEnd;

class Control {
 public:
  // Made by a form, which gives it its native control.
  explicit Control(const ControlDescription& description)
      : name_(description.name), kind_(description.kind) {}
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // The name and kind of its row in the form description.
  const std::string& name() const { return name_; }
  Kind kind() const { return kind_; }

  // The whole text; for a memo all its lines joined by line_break().
  std::u16string text() const;
  void set_text(std::u16string_view text);

  // Where the control stands on its form now. A label sizes itself to its
  // caption and the edit field's height follows its font; the others keep
  // the place of their description.
  Rect place() const;

 private:
  friend class Form;
  friend struct BackEnd;
  std::string name_;
  Kind kind_;
  NativeControl* native_ = nullptr;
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

// A push button. Space or Return presses it while it has the focus.
class Button : public Control {
 public:
  using Control::Control;
  // `handler` receives the button. An exception that leaves it goes to the
  // application's error display; the program goes on.
  void on_click(std::function<void(Control& sender)> handler);
  // Presses the button as the mouse does.
  void click();

 private:
  friend struct BackEnd;
  std::function<void(Control& sender)> handler_;
};

// Deletes a back end's state; defined by each back end.
struct NativeDeleter {
  void operator()(NativeForm* form) const;
  void operator()(NativeApplication* application) const;
};
template <typename Native>
using NativePointer = std::unique_ptr<Native, NativeDeleter>;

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

 private:
  friend struct BackEnd;
  Control& control(std::string_view name, Kind kind);
  Control& find(std::string_view name);

  // In the order they were made. Declared before the native form, so the controls outlive
  // the native windows, whose last messages may still reach them.
  std::vector<std::unique_ptr<Control>> controls_;
  NativePointer<NativeForm> native_;
};

// The one application object of a program: it owns the main form, runs the
// event loop and shows every exception that leaves an event handler. A
// second one while the first lives is a std::logic_error.
class Application {
 public:
  // `name` is the program's file name, which the desktop may use to find its
  // icon and menu entry.
  explicit Application(std::string_view name);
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
    main_form_ = std::move(window);
    return created;
  }

  // Shows the main form and handles events until it is closed.
  int run();

  // Receives the message of an exception that left an event handler, full
  // stop already added. The default shows the platform's modal error box,
  // titled with the application title; tests put their own in its place.
  using ErrorDisplay = std::function<void(std::u16string_view message)>;
  void set_error_display(ErrorDisplay display);

  // Shows `error` as the error display shows an exception that left an event
  // handler; for one that the program's entry caught itself.
  void show_exception(std::exception_ptr error);

 private:
  friend struct BackEnd;
  // The platform's modal error box with an error icon and an OK button.
  void show_error_box(std::u16string_view message);

  static Application* current_;
  NativePointer<NativeApplication> native_;
  std::unique_ptr<Form> main_form_;
  ErrorDisplay error_display_;
  std::u16string title_;
};

}  // namespace widgets

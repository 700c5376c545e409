// The parts of the widget layer that every back end shares: the controls of
// a form in tab order and by name, the guarded click, the one application and
// the error messages.
#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>

#include "unicode/message.h"
#include "unicode/utf8.h"
#include "widgets/backend.h"

namespace widgets {
namespace {

std::u16string raw_message(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::bad_array_new_length&) {
    return u"Range check error";
  } catch (const std::bad_alloc&) {
    return u"Out of memory";
  } catch (const std::length_error&) {
    return u"Range check error";
  } catch (const std::exception& e) {
    return unicode::to_utf16(e.what());
  } catch (...) {
    return u"Unknown error";
  }
}

}  // namespace

std::u16string error_message(std::exception_ptr error) {
  std::u16string message = raw_message(error);
  if (unicode::needs_full_stop(message)) message += u'.';
  return message;
}

void handle_exception(std::exception_ptr error) { Application::instance().show_exception(error); }

void Memo::clear() { set_text(u""); }

void Memo::add_line(std::u16string_view line) {
  std::u16string text = this->text();
  if (!text.empty() && !text.ends_with(line_break())) text += line_break();
  text += line;
  text += line_break();
  set_text(text);
}

void Button::on_click(std::function<void(Control& sender)> handler) {
  handler_ = std::move(handler);
}

void BackEnd::clicked(Button& button) {
  if (!button.handler_) return;
  try {
    button.handler_(button);
  } catch (...) {
    handle_exception(std::current_exception());
  }
}

namespace {

std::unique_ptr<Control> make_control(const ControlDescription& description) {
  switch (description.kind) {
    case Kind::label:
      return std::make_unique<Label>(description);
    case Kind::memo:
      return std::make_unique<Memo>(description);
    case Kind::edit:
      return std::make_unique<Edit>(description);
    case Kind::button:
      return std::make_unique<Button>(description);
  }
  throw std::logic_error("unknown kind of control");
}

// The rows in tab order, those that take no focus last: the order Tab
// visits them.
std::vector<const ControlDescription*> in_tab_order(std::span<const ControlDescription> rows) {
  std::vector<const ControlDescription*> ordered;
  for (const ControlDescription& row : rows) ordered.push_back(&row);
  auto position = [](const ControlDescription* row) {
    return row->tab_order < 0 ? std::numeric_limits<int>::max() : row->tab_order;
  };
  // Not std::ranges: the web build's C++ library has none of its algorithms yet.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [&](auto* a, auto* b) { return position(a) < position(b); });
  return ordered;
}

bool names_a_control(const ControlDescription& row) {
  return row.kind == Kind::label && !row.labelled_control.empty();
}

// A label that names a control must name another control of its form.
void check_labels(std::span<const ControlDescription> rows) {
  for (const ControlDescription& label : rows) {
    if (!names_a_control(label)) continue;
    bool found = std::any_of(rows.begin(), rows.end(), [&](const ControlDescription& row) {
      return row.name == label.labelled_control && row.kind != Kind::label;
    });
    if (!found) {
      throw std::logic_error("the label " + std::string(label.name) +
                             " names no other control of its form");
    }
  }
}

// The order in which the back ends create the controls: the tab order, each
// label just before the control it names, since Windows names a control
// after the label that comes before it.
std::vector<const ControlDescription*> in_creation_order(std::span<const ControlDescription> rows) {
  check_labels(rows);
  std::vector<const ControlDescription*> ordered;
  for (const ControlDescription* row : in_tab_order(rows)) {
    if (names_a_control(*row)) continue;
    for (const ControlDescription& label : rows) {
      if (names_a_control(label) && label.labelled_control == row->name) ordered.push_back(&label);
    }
    ordered.push_back(row);
  }
  return ordered;
}

// A memo's text at start: each of its lines followed by a line break; for
// the other kinds the caption.
std::u16string initial_text(const ControlDescription& description) {
  if (description.kind != Kind::memo) return std::u16string(description.caption);
  std::u16string text;
  for (std::u16string_view line : description.lines) {
    text += line;
    text += line_break();
  }
  return text;
}

}  // namespace

Form::Form(const FormDescription& description) : native_(BackEnd::make_form(description)) {
  for (const ControlDescription* row : in_creation_order(description.controls)) {
    std::unique_ptr<Control> control = make_control(*row);
    auto index = static_cast<int>(row - description.controls.data());
    control->native_ = &BackEnd::add_control(*native_, *row, index, *control);
    control->set_text(initial_text(*row));
    controls_.push_back(std::move(control));
  }
  for (const ControlDescription& row : description.controls) {
    if (names_a_control(row)) {
      BackEnd::tie_label(*native_, find(row.name), find(row.labelled_control));
    }
  }
}

Form::~Form() = default;

Control& Form::find(std::string_view name) {
  for (const std::unique_ptr<Control>& control : controls_) {
    if (control->name() == name) return *control;
  }
  throw std::logic_error("the form has no control named " + std::string(name));
}

Control& Form::control(std::string_view name, Kind kind) {
  for (const std::unique_ptr<Control>& control : controls_) {
    if (control->name() == name && control->kind() == kind) return *control;
  }
  throw std::logic_error("the form has no control of that kind named " + std::string(name));
}

Label& Form::label(std::string_view name) {
  return static_cast<Label&>(control(name, Kind::label));
}
Edit& Form::edit(std::string_view name) { return static_cast<Edit&>(control(name, Kind::edit)); }
Memo& Form::memo(std::string_view name) { return static_cast<Memo&>(control(name, Kind::memo)); }
Button& Form::button(std::string_view name) {
  return static_cast<Button&>(control(name, Kind::button));
}

Application* Application::current_ = nullptr;

Application::Application(std::string_view name) {
  if (current_ != nullptr) throw std::logic_error("a widgets::Application exists already");
  native_ = BackEnd::make_application(name);
  current_ = this;
}

Application::~Application() {
  // The main form goes before the application that its handlers reach.
  main_form_.reset();
  current_ = nullptr;
}

Application& Application::instance() {
  if (current_ == nullptr) throw std::logic_error("no widgets::Application exists");
  return *current_;
}

std::u16string Application::title() const { return title_; }

void Application::set_error_display(ErrorDisplay display) { error_display_ = std::move(display); }

void Application::show_exception(std::exception_ptr error) {
  std::u16string message = error_message(error);
  if (error_display_) {
    error_display_(message);
  } else {
    show_error_box(message);
  }
}

}  // namespace widgets

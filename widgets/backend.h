// The back ends' side of the widget layer: what a back end must define, and
// what the shared part (common.cpp) gives it. Only back ends and their own
// tests include this header; the program sees widgets/widgets.h alone.
//
// A back end defines, besides the structs NativeControl, NativeForm and
// NativeApplication and NativeDeleter:
//   - line_break(), Control::text(), Control::set_text(), Control::place(),
//     Button::click(), Application::set_title(), Application::run() and
//     Application::show_error_box() of widgets.h;
//   - the four functions of BackEnd below marked "back end".
// The shared part builds the controls of a form in tab order, each label just
// before the control it names, ties the labels to their controls, looks the
// controls up by name, gives them their initial texts, guards the click
// handlers and keeps the one application.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "widgets/widgets.h"

namespace widgets {

struct BackEnd {
  // Back end: the toolkit's application object, for the program `name`.
  static NativePointer<NativeApplication> make_application(std::string_view name);
  // Back end: the form's window, still without controls.
  static NativePointer<NativeForm> make_form(const FormDescription& description);
  // Back end: the native control of `description` on `form`, for `control`;
  // the shared part then gives it its initial text.
  // Called in tab order, each label just before the control it names (its
  // description's labelled_control), the other controls that take no focus
  // last; `row` is the description's index in the form description.
  static NativeControl& add_control(NativeForm& form, const ControlDescription& description,
                                    int row, Control& control);
  // Back end: makes `label` the name of `control` for screen readers, once
  // every control of the form is made.
  static void tie_label(NativeForm& form, Control& label, Control& control);

  static NativeControl& native(const Control& control) { return *control.native_; }
  static NativeForm& native(Form& form) { return *form.native_; }
  static NativeApplication& native(Application& application) { return *application.native_; }
  static Form* main_form(Application& application) { return application.main_form_.get(); }

  // Runs the button's click handler; an exception that leaves it goes to the
  // application's error display. The back end calls it for every click.
  static void clicked(Button& button);
};

// Shows an exception that left an event handler in the error display.
void handle_exception(std::exception_ptr error);

// The text the error box shows for `error`: the exception's message, its
// UTF-8 decoded with U+FFFD for each invalid byte, ending as
// unicode::needs_full_stop says. An allocation failure reads "Out of
// memory." and a size that cannot be expressed "Range check error.".
std::u16string error_message(std::exception_ptr error);

}  // namespace widgets

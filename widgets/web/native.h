// The browser side of the widget layer: what a Form, a Control and the
// Application hold in a web page. Every control is a real HTML element of
// the page, reached through Emscripten's val; its data-name attribute is the
// control's name. The back end and its tests include this header; the
// program itself sees only widgets/widgets.h.
#pragma once

#include <emscripten/val.h>

#include <deque>
#include <string_view>

#include "widgets/backend.h"

namespace widgets {

// The page's document, and a new element of it.
emscripten::val document();
emscripten::val create_element(const char* tag);

// Sets a text property of `element` (textContent, value, title …) to `text`,
// every UTF-16 unit as it is.
void set_text_property(const emscripten::val& element, const char* property,
                       std::u16string_view text);

struct NativeControl {
  emscripten::val element;  // a child of the form's client area
};

// Makes a click on the control's element press `button`.
void listen_for_clicks(const NativeControl& native, Button& button);

struct NativeForm {
  explicit NativeForm(const FormDescription& description);
  // Takes the form out of the page, its buttons' click listeners first.
  ~NativeForm();
  NativeForm(const NativeForm&) = delete;
  NativeForm& operator=(const NativeForm&) = delete;

  emscripten::val element;  // the form in the page: a caption bar and the client area
  emscripten::val client;   // the client area of the designed size, which holds the controls
  int number = 0;           // counts the forms made in the page, from 1
  // A deque: the controls never move, so references to them stay valid.
  std::deque<NativeControl> controls;
};

// The modal error box: a <dialog> with the title, an error icon, the message
// and an OK button. Return and Escape close it; while it is open the rest of
// the page is inert.
class ErrorBox {
 public:
  ErrorBox();
  ~ErrorBox();
  ErrorBox(const ErrorBox&) = delete;
  ErrorBox& operator=(const ErrorBox&) = delete;

  void show(std::u16string_view title, std::u16string_view message);

 private:
  emscripten::val dialog_;
  emscripten::val title_;
  emscripten::val message_;
  emscripten::val ok_;
};

struct NativeApplication {
  ErrorBox error_box;
};

}  // namespace widgets

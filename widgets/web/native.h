// The browser side of the widget layer: what a Form, a Control and the
// Application hold in a web page. Every control is a real HTML element of
// the page, reached through Emscripten's val; the web checks find it by its
// data-name attribute, which is the control's name.
#pragma once

#include <emscripten/val.h>

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/widgets.h"

namespace widgets {

// The page's document, and a new element of it.
emscripten::val document();
emscripten::val create_element(const char* tag);

struct NativeControl {
  Kind kind;
  emscripten::val element;
  std::function<void()> click{};
};

// Lets a click on the control's element call its `click`, or no longer.
void listen_for_clicks(const NativeControl& native, bool listen);

struct NativeForm {
  explicit NativeForm(const FormDescription& description);
  ~NativeForm();
  NativeForm(const NativeForm&) = delete;
  NativeForm& operator=(const NativeForm&) = delete;

  struct Entry {
    std::string name;
    Kind kind;
    Control* control;
  };

  // The form: a caption bar and the client area that holds the controls.
  emscripten::val element;
  // Deques: the controls never move, so references to them stay valid.
  std::deque<NativeControl> natives;
  std::deque<Label> labels;
  std::deque<Edit> edits;
  std::deque<Memo> memos;
  std::deque<Button> buttons;
  std::vector<Entry> entries;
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
  NativeApplication();
  ~NativeApplication();
  NativeApplication(const NativeApplication&) = delete;
  NativeApplication& operator=(const NativeApplication&) = delete;

  emscripten::val style;  // the layer's style sheet in the page's head
  ErrorBox error_box;
};

}  // namespace widgets

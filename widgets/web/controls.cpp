// Reading and writing the controls' texts, their places, and the click.
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include "widgets/web/native.h"

namespace {

using emscripten::val;
using widgets::Kind;

// A memo and an edit hold their text in "value"; a textarea's value has its
// line breaks as "\n", whatever was typed or pasted.
const char* text_property(Kind kind) {
  return kind == Kind::memo || kind == Kind::edit ? "value" : "textContent";
}

}  // namespace

// The browser sends "click" for the mouse, for Return and Space on the focused
// button, and for element.click(); the element's onclick calls this. Nothing
// of the event is read, so the page is not laid out again before the handler
// runs.
extern "C" EMSCRIPTEN_KEEPALIVE void widgets_web_click(widgets::Button* button) {
  try {
    widgets::BackEnd::clicked(*button);
  } catch (...) {
    // Only showing the error itself failed: there is nothing left to tell
    // the user with, and the page goes on.
  }
}

EM_JS(void, widgets_web_listen_for_clicks, (emscripten::EM_VAL element, widgets::Button* button),
      { Emval.toValue(element).onclick = () => _widgets_web_click(button); });

namespace widgets {

void listen_for_clicks(const NativeControl& native, Button& button) {
  widgets_web_listen_for_clicks(native.element.as_handle(), &button);
}

std::u16string Control::text() const {
  return BackEnd::native(*this).element[text_property(kind())].as<std::u16string>();
}

void Control::set_text(std::u16string_view text) {
  BackEnd::native(*this).element.set(text_property(kind()), val(std::u16string(text)));
}

// Its place in the client area, which is the elements' offset parent, as the
// browser laid it out.
Rect Control::place() const {
  const val& element = BackEnd::native(*this).element;
  return {element["offsetLeft"].as<int>(), element["offsetTop"].as<int>(),
          element["offsetWidth"].as<int>(), element["offsetHeight"].as<int>()};
}

void Button::click() { BackEnd::native(*this).element.call<void>("click"); }

}  // namespace widgets

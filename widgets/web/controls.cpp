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

// clang-format off
EM_JS(void, widgets_web_listen_for_clicks, (emscripten::EM_VAL element, widgets::Button* button),
      { Emval.toValue(element).onclick = () => _widgets_web_click(button); });
// clang-format on

// Hands a text to the page unchanged. The decoder is quick but would drop a
// leading U+FEFF unless told not to, and replace a lone surrogate, for which
// the text is then put together unit by unit.
// clang-format off
EM_JS(void, widgets_web_set_text,
      (emscripten::EM_VAL element, const char* property, const char16_t* text, size_t length), {
        const units = HEAPU16.subarray(text >> 1, (text >> 1) + length);
        let string = "";
        try {
          string = new TextDecoder("utf-16le", {fatal: true, ignoreBOM: true}).decode(units);
        } catch (loneSurrogate) {
          for (let start = 0; start < units.length; start += 8192) {
            string += String.fromCharCode.apply(null, units.subarray(start, start + 8192));
          }
        }
        Emval.toValue(element)[UTF8ToString(property)] = string;
      });
// clang-format on

namespace widgets {

void listen_for_clicks(const NativeControl& native, Button& button) {
  widgets_web_listen_for_clicks(native.element.as_handle(), &button);
}

std::u16string Control::text() const {
  return BackEnd::native(*this).element[text_property(kind())].as<std::u16string>();
}

void set_text_property(const val& element, const char* property, std::u16string_view text) {
  widgets_web_set_text(element.as_handle(), property, text.data(), text.size());
}

void Control::set_text(std::u16string_view text) {
  set_text_property(BackEnd::native(*this).element, text_property(kind()), text);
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

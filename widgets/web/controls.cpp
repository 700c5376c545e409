// Reading and writing the controls' texts, and the click event.
#include <emscripten/html5.h>

#include "widgets/web/native.h"

namespace widgets {
namespace {

using emscripten::val;

// A memo and an edit hold their text in "value"; a textarea's value has its
// line breaks as "\n", whatever was typed or pasted.
const char* text_property(Kind kind) {
  return kind == Kind::memo || kind == Kind::edit ? "value" : "textContent";
}

EM_BOOL dispatch_click(int, const EmscriptenMouseEvent*, void* data) {
  try {
    static_cast<NativeControl*>(data)->click();
  } catch (...) {
    Application::instance().handle_exception(std::current_exception());
  }
  return EM_FALSE;
}

}  // namespace

std::u16string Control::text() const {
  return native().element[text_property(native().kind)].as<std::u16string>();
}

void Control::set_text(std::u16string_view text) {
  native().element.set(text_property(native().kind), val(std::u16string(text)));
}

// The browser sends "click" for the mouse, for Return and Space on the focused
// button, and for element.click().
void Button::on_click(std::function<void(Control& sender)> handler) {
  native().click = [this, handler = std::move(handler)] { handler(*this); };
  std::string target = "#" + native().id;
  emscripten_set_click_callback(target.c_str(), &native(), false, dispatch_click);
}

}  // namespace widgets

// Reading and writing the controls' texts, and the click event.
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include "widgets/web/native.h"

namespace {

using emscripten::val;
using widgets::Kind;
using widgets::NativeControl;

// A memo and an edit hold their text in "value"; a textarea's value has its
// line breaks as "\n", whatever was typed or pasted.
const char* text_property(Kind kind) {
  return kind == Kind::memo || kind == Kind::edit ? "value" : "textContent";
}

}  // namespace

// The browser sends "click" for the mouse, for Return and Space on the focused
// button, and for element.click(). The handler reaches the program through
// this function; nothing of the event is read, so the page is not laid out
// again before the handler runs.
extern "C" EMSCRIPTEN_KEEPALIVE void widgets_web_click(NativeControl* native) {
  try {
    native->click();
  } catch (...) {
    widgets::Application::instance().handle_exception(std::current_exception());
  }
}

EM_JS(void, widgets_web_listen_for_clicks,
      (emscripten::EM_VAL element, NativeControl* native),
      { Emval.toValue(element).onclick = native ? () => _widgets_web_click(native) : null; });

namespace widgets {

void listen_for_clicks(const NativeControl& native, bool listen) {
  widgets_web_listen_for_clicks(native.element.as_handle(),
                                listen ? const_cast<NativeControl*>(&native) : nullptr);
}

std::u16string Control::text() const {
  return native().element[text_property(native().kind)].as<std::u16string>();
}

void Control::set_text(std::u16string_view text) {
  native().element.set(text_property(native().kind), val(std::u16string(text)));
}

void Button::on_click(std::function<void(Control& sender)> handler) {
  native().click = [this, handler = std::move(handler)] { handler(*this); };
  listen_for_clicks(native(), true);
}

}  // namespace widgets

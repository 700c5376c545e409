// The application object in a page: the layer's style sheet, the error box,
// and an event loop that is the browser's own.
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <stdexcept>

#include "widgets/web/native.h"

namespace widgets {
namespace {

using emscripten::val;

// Every element is placed in pixels of its form's client area, which has the
// form's font; the controls take it unless they have their own.
constexpr char style_sheet[] = R"css(
.widgets-form { display: inline-block; border: 1px solid #8c8c8c; background: #fff;
  box-shadow: 0 2px 10px rgb(0 0 0 / 20%); }
.widgets-caption { padding: 6px 10px; border-bottom: 1px solid #e3e3e3;
  font: 13px sans-serif; color: #000; user-select: none; }
.widgets-client { position: relative; overflow: hidden; background: #fff; color: #000; }
.widgets-client > * { position: absolute; box-sizing: border-box; margin: 0; font: inherit; }
.widgets-client > label { white-space: pre; background: #fff; }
.widgets-client > textarea { resize: none; overflow-y: auto; scrollbar-width: none;
  overflow-wrap: anywhere; white-space: pre-wrap; }
dialog.widgets-error { padding: 0; border: 1px solid #8c8c8c; min-width: 300px;
  max-width: 520px; font: 13px sans-serif; color: #000; }
dialog.widgets-error::backdrop { background: rgb(0 0 0 / 15%); }
.widgets-error h2 { margin: 0; padding: 6px 10px; border-bottom: 1px solid #e3e3e3;
  font: inherit; }
.widgets-error .widgets-error-body { display: flex; align-items: center; gap: 14px;
  padding: 18px 16px; }
.widgets-error p { margin: 0; white-space: pre-wrap; overflow-wrap: anywhere; }
.widgets-error form { margin: 0; padding: 10px 12px; text-align: right; background: #f0f0f0; }
.widgets-error button { min-width: 80px; font: inherit; }
)css";

constexpr char error_icon[] =
    R"svg(<svg viewBox="0 0 32 32" width="32" height="32" aria-hidden="true">)svg"
    R"svg(<circle cx="16" cy="16" r="15" fill="#d32f2f"/>)svg"
    R"svg(<path d="M10.5 10.5l11 11m0-11l-11 11" stroke="#fff" stroke-width="3")svg"
    R"svg( stroke-linecap="round"/></svg>)svg";

constexpr char focusable[] = "textarea, input, button";

val child(val parent, val element) {
  parent.call<void>("append", element);
  return element;
}

// Escape closes a modal dialog by itself. Return closes it wherever the
// focus is in it, not only on OK.
// clang-format off
EM_JS(void, close_on_return, (emscripten::EM_VAL dialog_handle), {
  const dialog = Emval.toValue(dialog_handle);
  dialog.onkeydown = event => {
    if (event.key != "Enter") return;
    event.preventDefault();
    dialog.close();
  };
});
// clang-format on

}  // namespace

std::u16string_view line_break() { return u"\n"; }

val document() { return val::global("document"); }

val create_element(const char* tag) { return document().call<val>("createElement", val(tag)); }

ErrorBox::ErrorBox()
    : dialog_(create_element("dialog")),
      title_(create_element("h2")),
      message_(create_element("p")),
      ok_(create_element("button")) {
  dialog_.set("className", val("widgets-error"));
  dialog_.call<void>("setAttribute", val("role"), val("alertdialog"));
  dialog_.call<void>("setAttribute", val("aria-labelledby"), val("widgets-error-title"));
  dialog_.call<void>("setAttribute", val("aria-describedby"), val("widgets-error-message"));
  title_.set("id", val("widgets-error-title"));
  message_.set("id", val("widgets-error-message"));
  ok_.set("textContent", val("OK"));
  child(dialog_, title_);
  val body = child(dialog_, create_element("div"));
  body.set("className", val("widgets-error-body"));
  body.set("innerHTML", val(error_icon));
  child(body, message_);
  // A form of method "dialog" closes the dialog when OK is pressed.
  val form = child(dialog_, create_element("form"));
  form.set("method", val("dialog"));
  child(form, ok_);
  document()["body"].call<void>("append", dialog_);
  close_on_return(dialog_.as_handle());
}

ErrorBox::~ErrorBox() { dialog_.call<void>("remove"); }

void ErrorBox::show(std::u16string_view title, std::u16string_view message) {
  set_text_property(title_, "textContent", title);
  set_text_property(message_, "textContent", message);
  if (!dialog_["open"].as<bool>()) dialog_.call<void>("showModal");
  ok_.call<void>("focus");
}

NativeApplication::NativeApplication() : style(create_element("style")) {
  style.set("textContent", val(style_sheet));
  document()["head"].call<void>("append", style);
}

NativeApplication::~NativeApplication() { style.call<void>("remove"); }

void NativeDeleter::operator()(NativeApplication* application) const { delete application; }

// The page and its script carry the program's name; the application needs it
// for nothing else.
NativePointer<NativeApplication> BackEnd::make_application(std::string_view) {
  return NativePointer<NativeApplication>(new NativeApplication);
}

void Application::set_title(std::u16string_view title) {
  title_ = title;
  set_text_property(document(), "title", title_);
}

// The browser runs the event loop: the program's main returns to it, while
// the application, its form and their handlers stay alive for the page's life.
int Application::run() {
  if (!main_form_) throw std::logic_error("widgets::Application::run() needs a main form");
  // The controls stand in the page in tab order, labels between them; the
  // first that takes the focus gets it.
  val first = BackEnd::native(*main_form_).client.call<val>("querySelector", val(focusable));
  if (!first.isNull()) first.call<void>("focus");
  emscripten_exit_with_live_runtime();
}

void Application::show_error_box(std::u16string_view message) {
  native_->error_box.show(title_, message);
}

}  // namespace widgets

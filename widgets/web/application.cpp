// The application object in a page: the error box, and an event loop that is
// the browser's own.
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <stdexcept>

#include "widgets/web/native.h"

namespace widgets {
namespace {

using emscripten::val;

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

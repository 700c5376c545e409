// A form built from its description: a caption bar and a client area of the
// designed size in the page, with a real HTML element for each control at
// its designed place.
#include <cstddef>
#include <string>

#include "widgets/web/native.h"

namespace widgets {
namespace {

using emscripten::val;

std::string px(int pixels) { return std::to_string(pixels) + "px"; }

struct Declaration {
  const char* property;
  const char* value;
};

// Where the controls stand and how they lay out their texts is set on the
// elements, not left to the layer's style sheet (widgets.css, the look),
// so that they stand as designed whether or not a page links it.
constexpr Declaration client_layout[] = {{"position", "relative"}, {"overflow", "hidden"}};
constexpr Declaration control_layout[] = {
    {"position", "absolute"}, {"box-sizing", "border-box"}, {"margin", "0"}};
constexpr Declaration label_layout[] = {{"white-space", "pre"}};
constexpr Declaration memo_layout[] = {{"resize", "none"},
                                       {"overflow-y", "auto"},
                                       {"scrollbar-width", "none"},
                                       {"overflow-wrap", "anywhere"},
                                       {"white-space", "pre-wrap"}};

template <std::size_t count>
void declare(const val& style, const Declaration (&declarations)[count]) {
  for (const Declaration& declaration : declarations) {
    style.call<void>("setProperty", val(declaration.property), val(declaration.value));
  }
}

// The font's name first, then the browser's sans-serif where it is missing.
std::u16string css_font(const Font& font) {
  std::u16string family;
  for (char16_t c : font.name) {
    if (c == u'"' || c == u'\\') family += u'\\';
    family += c;
  }
  std::string size = px(font.pixel_height);
  return std::u16string(size.begin(), size.end()) + u" \"" + family + u"\", sans-serif";
}

const char* tag(Kind kind) {
  switch (kind) {
    case Kind::label:
      return "label";
    case Kind::memo:
      return "textarea";
    case Kind::edit:
      return "input";
    case Kind::button:
      return "button";
  }
  return "div";
}

// Memos and the edit are for any text, ciphertext included: no spelling
// marks, no corrections. A label sizes itself to its caption, and the edit's
// height follows its font.
val make_element(const ControlDescription& description) {
  val element = create_element(tag(description.kind));
  val style = element["style"];
  declare(style, control_layout);
  if (description.kind == Kind::label) declare(style, label_layout);
  if (description.kind == Kind::memo) declare(style, memo_layout);
  style.set("left", px(description.place.left));
  style.set("top", px(description.place.top));
  if (description.kind != Kind::label) style.set("width", px(description.place.width));
  if (description.kind == Kind::memo || description.kind == Kind::button) {
    style.set("height", px(description.place.height));
  }
  if (description.kind == Kind::memo || description.kind == Kind::edit) {
    element.set("spellcheck", false);
    element.set("autocomplete", val("off"));
  }
  if (description.kind == Kind::edit) element.set("type", val("text"));
  if (description.kind == Kind::button) element.set("type", val("button"));
  // A label takes the client area's font by itself, a form control only when told.
  if (description.font) {
    set_text_property(style, "font", css_font(*description.font));
  } else if (description.kind != Kind::label) {
    style.call<void>("setProperty", val("font"), val("inherit"));
  }
  return element;
}

// The element that holds the program's forms: the one whoever started the
// program handed it as `host` (widgets_add_application), else the page's body.
val form_parent() {
  val host = val::module_property("host");
  return host.isUndefined() || host.isNull() ? document()["body"] : host;
}

}  // namespace

NativeForm::NativeForm(const FormDescription& description)
    : element(create_element("section")), client(create_element("div")) {
  static int forms_made = 0;
  number = ++forms_made;
  element.set("className", val("widgets-form"));
  // A screen reader names the form by its caption, as it names a window by
  // its title bar; the id holds the form's number, as a label's does.
  std::string caption_id = "widgets-" + std::to_string(number) + "-caption";
  val caption = create_element("div");
  caption.set("className", val("widgets-caption"));
  caption.set("id", val(caption_id));
  set_text_property(caption, "textContent", description.caption);
  element.call<void>("setAttribute", val("aria-labelledby"), val(caption_id));
  client.set("className", val("widgets-client"));
  declare(client["style"], client_layout);
  client["style"].set("width", px(description.place.width));
  client["style"].set("height", px(description.place.height));
  set_text_property(client["style"], "font", css_font(description.font));
  element.call<void>("append", caption, client);
  form_parent().call<void>("append", element);
}

NativeForm::~NativeForm() {
  for (NativeControl& control : controls) control.element.set("onclick", val::null());
  element.call<void>("remove");
}

void NativeDeleter::operator()(NativeForm* form) const { delete form; }

NativePointer<NativeForm> BackEnd::make_form(const FormDescription& description) {
  return NativePointer<NativeForm>(new NativeForm(description));
}

// The browser moves the focus in the order the elements stand in the page,
// which is the order they are added in: among those that take the focus, the
// tab order.
NativeControl& BackEnd::add_control(NativeForm& form, const ControlDescription& description, int,
                                    Control& control) {
  val element = make_element(description);
  element.call<void>("setAttribute", val("data-name"), val(std::string(description.name)));
  form.client.call<void>("append", element);
  NativeControl& native = form.controls.emplace_back(NativeControl{element});
  if (description.kind == Kind::button) listen_for_clicks(native, static_cast<Button&>(control));
  return native;
}

// aria-labelledby rather than a label's "for": a click on the label then
// stays without effect, as on the other back ends. The id holds the form's
// number, so that no two forms in a page share one.
void BackEnd::tie_label(NativeForm& form, Control& label, Control& control) {
  std::string id = "widgets-" + std::to_string(form.number) + "-" + label.name();
  native(label).element.set("id", val(id));
  native(control).element.call<void>("setAttribute", val("aria-labelledby"), val(id));
}

}  // namespace widgets

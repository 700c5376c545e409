// A form built from its description: a caption bar and a client area of the
// designed size in the page, with a real HTML element for each control at
// its designed place.
#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "widgets/web/native.h"

namespace widgets {
namespace {

using emscripten::val;

std::string px(int pixels) { return std::to_string(pixels) + "px"; }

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
  throw std::logic_error("unknown kind of control");
}

std::u16string memo_text(std::span<const std::u16string_view> lines) {
  std::u16string text;
  for (std::u16string_view line : lines) {
    text += line;
    text += line_break();
  }
  return text;
}

// Memos and edits are for any text, ciphertext included: no spelling marks,
// no corrections. A label sizes itself to its caption; the edit's height
// follows its font.
val make_element(const ControlDescription& row) {
  val element = create_element(tag(row.kind));
  val style = element["style"];
  style.set("left", px(row.place.left));
  style.set("top", px(row.place.top));
  switch (row.kind) {
    case Kind::label:
      element.set("textContent", val(std::u16string(row.caption)));
      break;
    case Kind::memo:
      style.set("width", px(row.place.width));
      style.set("height", px(row.place.height));
      element.set("spellcheck", false);
      element.set("value", val(memo_text(row.lines)));
      break;
    case Kind::edit:
      style.set("width", px(row.place.width));
      element.set("type", val("text"));
      element.set("spellcheck", false);
      element.set("autocomplete", val("off"));
      element.set("value", val(std::u16string(row.caption)));
      break;
    case Kind::button:
      style.set("width", px(row.place.width));
      style.set("height", px(row.place.height));
      element.set("type", val("button"));
      element.set("textContent", val(std::u16string(row.caption)));
      break;
  }
  if (row.font) style.set("font", val(css_font(*row.font)));
  return element;
}

// The descriptions in tab order, those that take no focus last: the browser
// moves the focus in the order the elements stand in the page.
std::vector<const ControlDescription*> in_tab_order(std::span<const ControlDescription> controls) {
  std::vector<const ControlDescription*> ordered;
  for (const ControlDescription& control : controls) ordered.push_back(&control);
  auto position = [](const ControlDescription* control) {
    return control->tab_order < 0 ? std::numeric_limits<int>::max() : control->tab_order;
  };
  // Emscripten's C++ library has no std::ranges algorithms yet.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [&](auto* a, auto* b) { return position(a) < position(b); });
  return ordered;
}

// The element that holds the program's forms: the page's <main>, else its body.
val form_parent() {
  val main = document().call<val>("querySelector", val("main"));
  return main.isNull() ? document()["body"] : main;
}

}  // namespace

NativeForm::NativeForm(const FormDescription& description) : element(create_element("section")) {
  element.set("className", val("widgets-form"));
  element.call<void>("setAttribute", val("aria-label"), val(std::u16string(description.caption)));
  val caption = create_element("div");
  caption.set("className", val("widgets-caption"));
  caption.set("textContent", val(std::u16string(description.caption)));
  val client = create_element("div");
  client.set("className", val("widgets-client"));
  client["style"].set("width", px(description.place.width));
  client["style"].set("height", px(description.place.height));
  client["style"].set("font", val(css_font(description.font)));
  element.call<void>("append", caption, client);

  for (const ControlDescription* row : in_tab_order(description.controls)) {
    val control_element = make_element(*row);
    control_element.call<void>("setAttribute", val("data-name"), val(std::string(row->name)));
    client.call<void>("append", control_element);

    NativeControl& native = natives.emplace_back(NativeControl{row->kind, control_element});
    Control* control = nullptr;
    switch (row->kind) {
      case Kind::label:
        control = &labels.emplace_back(native);
        break;
      case Kind::edit:
        control = &edits.emplace_back(native);
        break;
      case Kind::memo:
        control = &memos.emplace_back(native);
        break;
      case Kind::button:
        control = &buttons.emplace_back(native);
        break;
    }
    entries.push_back({std::string(row->name), row->kind, control});
  }
  form_parent().call<void>("append", element);
}

NativeForm::~NativeForm() {
  for (const NativeControl& native : natives) {
    if (native.click) listen_for_clicks(native, false);
  }
  element.call<void>("remove");
}

Form::Form(const FormDescription& description)
    : native_(std::make_unique<NativeForm>(description)) {}

Form::~Form() = default;

Control& Form::control(std::string_view name, Kind kind) {
  for (const NativeForm::Entry& entry : native_->entries) {
    if (entry.name == name && entry.kind == kind) return *entry.control;
  }
  throw std::logic_error("the form has no control of that kind named " + std::string(name));
}

}  // namespace widgets

/*
 * Builds the test form from a constant description and reads the error box straight from the
 * page's dialog element. Texts and clicks go through the widget layer instead, so the tests see
 * both sides.
 */
#include "ui/tests/web/driver.h"

namespace {

using widgets::Kind;

// The label has no tab_order, so it comes last in the page although it is first here.
constexpr widgets::ControlDescription controls[] = {
    {.name = "label", .kind = Kind::label, .place = {8, 8, 40, 16}, .caption = u"Text"},
    {.name = "memo", .kind = Kind::memo, .place = {8, 30, 200, 100}, .tab_order = 0},
    {.name = "edit", .kind = Kind::edit, .place = {8, 140, 60, 24}, .tab_order = 1},
    {.name = "button",
     .kind = Kind::button,
     .place = {80, 140, 80, 25},
     .caption = u"Los",
     .tab_order = 2},
};

}  // namespace

const widgets::FormDescription test_form = {
    .caption = u"Test", .place = {0, 0, 240, 180}, .font = {u"Verdana", 13}, .controls = controls};

emscripten::val query(const char* selector) {
  using emscripten::val;
  return val::global("document").call<val>("querySelector", val(selector));
}

FormFixture::FormFixture() : form(test_form) {}

bool FormFixture::error_box_open() { return query("dialog")["open"].as<bool>(); }

std::u16string FormFixture::error_box_message() {
  return query("dialog p")["textContent"].as<std::u16string>();
}

void FormFixture::close_error_box() { query("dialog").call<void>("close"); }

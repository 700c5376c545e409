// The fixture of the web back end's own tests in C++: a small form with one
// control of each kind, in a page under headless Chromium, reached through
// the widget layer and, for what the page shows, the page's elements.
#pragma once

#include <emscripten/val.h>
#include <gtest/gtest.h>

#include <string>

#include "widgets/widgets.h"

// The first element of the page that `selector` matches.
emscripten::val query(const char* selector);

class FormFixture : public testing::Test {
 protected:
  FormFixture();

  void click() { form.button("button").click(); }
  bool error_box_open();
  std::u16string error_box_message();
  void close_error_box();

  widgets::Application application{"quirvel"};
  widgets::Form form;
};

// The description `form` is made from.
extern const widgets::FormDescription test_form;

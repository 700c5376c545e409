// The web back end's real error box in a page under headless Chromium,
// through the widget layer: an exception from a click, and memory the
// browser does not grant. The program's error box as a person meets it is
// checked in error_box_test.py.
#include <emscripten/val.h>
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "ui/tests/web/driver.h"
#include "widgets/widgets.h"

namespace {

// Keeps the compiler from leaving out an allocation that nothing reads.
const char16_t* volatile allocation_sink = nullptr;

class WebErrorBox : public FormFixture {};

TEST_F(WebErrorBox, ExceptionFromAClickShowsTheErrorBoxAndThePageGoesOn) {
  int clicks = 0;
  form.button("button").on_click([&](widgets::Control&) {
    if (++clicks == 1) throw std::runtime_error("'x' is not a valid integer value");
  });
  click();
  ASSERT_TRUE(error_box_open());
  EXPECT_EQ(error_box_message(), u"'x' is not a valid integer value.");
  EXPECT_EQ(query("dialog h2")["textContent"].as<std::u16string>(), application.title());
  close_error_box();
  click();
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(error_box_open());
}

TEST_F(WebErrorBox, MemoryThatTheBrowserDoesNotGrantIsOutOfMemory) {
  application.set_title(u"Quirvel");
  form.button("button").on_click([](widgets::Control&) {
    // More than a page's memory may grow to, as a huge text would need.
    std::u16string huge(std::size_t{1500} << 20, u'x');
    allocation_sink = huge.data();
  });
  click();
  ASSERT_TRUE(error_box_open());
  EXPECT_EQ(error_box_message(), u"Out of memory.");
  EXPECT_EQ(query("dialog h2")["textContent"].as<std::u16string>(), u"Quirvel");
  close_error_box();
}

}  // namespace

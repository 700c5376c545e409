// The web back end's own checks, run in a page under headless Chromium:
// texts through the real HTML elements, the click guard and the real error
// box. The page's keyboard, places and clipboard are checked in page_test.py.
#include <emscripten/val.h>
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "widgets/widgets.h"

namespace {

using emscripten::val;
using widgets::Kind;

// Only three of the four controls have a tab_order. The label is listed first without one, which
// lets the order test tell page order from the order of this table.
constexpr widgets::ControlDescription controls[] = {
    {.name = "label", .kind = Kind::label, .place = {8, 8, 40, 16}, .caption = u"Text"},
    {.name = "memo", .kind = Kind::memo, .place = {8, 30, 200, 100}, .tab_order = 0},
    {.name = "edit", .kind = Kind::edit, .place = {8, 140, 60, 24}, .tab_order = 1},
    {.name = "button", .kind = Kind::button, .place = {80, 140, 80, 25}, .caption = u"Los",
     .tab_order = 2},
};

constexpr widgets::FormDescription description = {
    .caption = u"Test", .place = {0, 0, 240, 180}, .font = {u"Verdana", 13}, .controls = controls};

// Keeps the compiler from leaving out an allocation that nothing reads.
const char16_t* volatile allocation_sink = nullptr;

// With no match the result is JavaScript's null, and reading a property of that throws, so callers
// need the element to be in the page.
val query(const char* selector) {
  return val::global("document").call<val>("querySelector", val(selector));
}

class WebWidgets : public testing::Test {
 protected:
  void click() { form.button("button").click(); }
  bool error_box_open() { return query("dialog")["open"].as<bool>(); }
  std::u16string error_box_message() {
    return query("dialog p")["textContent"].as<std::u16string>();
  }
  void close_error_box() { query("dialog").call<void>("close"); }

  // Declared before the form, so the application is constructed first and destroyed last.
  widgets::Application application{"quirvel"};
  widgets::Form form{description};
};

TEST_F(WebWidgets, TextsKeepEveryCharacterThroughTheElements) {
  // The cases cover the empty text, combining marks, surrogate pairs, noncharacters, a NUL and
  // lone surrogates. The text with the NUL is given its length 3, since a plain literal would end
  // at the NUL and leave just "a". No text holds CR or LF, because the memo rewrites those.
  const std::u16string texts[] = {
      u"",
      u"Gr\u00FC\u00DFe\u00A0aus K\u00F6ln",
      u"\u0141\u00D3D\u0179 \u4E2D\u6587 e\u0301 \u20AC",
      u"\U0001F600 am Anfang und am Ende \U0001F9D1\u200D\U0001F4BB",
      u"\uFFFF\uFFFE\u2028\u2029 ganz am Rand des Zeichenvorrats, ein langer Text",
      u"\uFEFF am Anfang ein Zeichen, das wie eine Bytereihenfolgemarke aussieht",
      std::u16string(u"a\0b", 3),
      u"ein langer Text mit einem einsamen \xD800 mitten drin und \xDC00 hier",
  };
  for (const std::u16string& text : texts) {
    for (widgets::Control* control : std::vector<widgets::Control*>{
             &form.memo("memo"), &form.edit("edit"), &form.label("label"), &form.button("button")}) {
      control->set_text(text);
      EXPECT_EQ(control->text(), text);
    }
  }
}

TEST_F(WebWidgets, MemoHoldsLineBreaksAsTheBrowserDoes) {
  widgets::Memo& memo = form.memo("memo");
  EXPECT_EQ(widgets::line_break(), u"\n");
  // CR LF and a lone CR both come back as a single LF, so the text read is shorter than the text
  // set.
  memo.set_text(u"eins\r\nzwei\rdrei\n");
  EXPECT_EQ(memo.text(), u"eins\nzwei\ndrei\n");
  memo.clear();
  // A line added gets one break at its end, and a break inside it stays: "a\nb" gives "a\nb\n",
  // and "c" then makes it "a\nb\nc\n".
  memo.add_line(u"a\nb");
  memo.add_line(u"c");
  EXPECT_EQ(memo.text(), u"a\nb\nc\n");
}

TEST_F(WebWidgets, ExceptionFromAClickShowsTheErrorBoxAndThePageGoesOn) {
  int clicks = 0;
  // The counter goes up before the throw, so the first click fails after being counted and the
  // second one returns normally.
  form.button("button").on_click([&](widgets::Control&) {
    if (++clicks == 1) throw std::runtime_error("'x' is not a valid integer value");
  });
  click();
  ASSERT_TRUE(error_box_open());
  // The box ends the message with a full stop that the exception's own text lacks.
  EXPECT_EQ(error_box_message(), u"'x' is not a valid integer value.");
  EXPECT_EQ(query("dialog h2")["textContent"].as<std::u16string>(), application.title());
  close_error_box();
  click();
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(error_box_open());
}

TEST_F(WebWidgets, MemoryThatTheBrowserDoesNotGrantIsOutOfMemory) {
  application.set_title(u"Quirvel");
  // 1500 << 20 is 1,572,864,000 characters of two bytes each, about 2.9 GiB.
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

TEST_F(WebWidgets, ControlsStandInThePageInTabOrderAndLeaveWithTheirForm) {
  // Array.from turns the node list into an array in document order. It is taken while just one
  // form exists, so the names come from that form alone.
  val names = val::global("Array").call<val>(
      "from", val::global("document").call<val>("querySelectorAll", val(".widgets-client > *")));
  std::vector<std::string> order;
  for (int i = 0; i < names["length"].as<int>(); ++i) {
    order.push_back(names[i]["dataset"]["name"].as<std::string>());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"memo", "edit", "button", "label"}));
  {
    // The second form shares the description with the first. Its element is counted while it
    // lives, and the count must fall back to 1 once the scope has destroyed it.
    widgets::Form second{description};
    EXPECT_EQ(val::global("document")
                  .call<val>("querySelectorAll", val(".widgets-form"))["length"]
                  .as<int>(),
              2);
  }
  EXPECT_EQ(
      val::global("document").call<val>("querySelectorAll", val(".widgets-form"))["length"].as<int>(),
      1);
}

}  // namespace

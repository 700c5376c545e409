// The web back end's controls in a page under headless Chromium, through
// the widget layer: texts through the real HTML elements, line breaks as the
// browser keeps them, the elements' order in the page. The page of the
// program as a person meets it is checked in form_test.py.
#include <emscripten/val.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/tests/web/driver.h"
#include "widgets/widgets.h"

namespace {

using emscripten::val;

class WebForm : public FormFixture {};

TEST_F(WebForm, TextsKeepEveryCharacterThroughTheElements) {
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
    for (widgets::Control* control :
         std::vector<widgets::Control*>{&form.memo("memo"), &form.edit("edit"),
                                        &form.label("label"), &form.button("button")}) {
      control->set_text(text);
      EXPECT_EQ(control->text(), text);
    }
  }
}

TEST_F(WebForm, MemoHoldsLineBreaksAsTheBrowserDoes) {
  widgets::Memo& memo = form.memo("memo");
  EXPECT_EQ(widgets::line_break(), u"\n");
  memo.set_text(u"eins\r\nzwei\rdrei\n");
  EXPECT_EQ(memo.text(), u"eins\nzwei\ndrei\n");
  memo.clear();
  memo.add_line(u"a\nb");
  memo.add_line(u"c");
  EXPECT_EQ(memo.text(), u"a\nb\nc\n");
}

TEST_F(WebForm, ControlsStandInThePageInTabOrderAndLeaveWithTheirForm) {
  val names = val::global("Array").call<val>(
      "from", val::global("document").call<val>("querySelectorAll", val(".widgets-client > *")));
  std::vector<std::string> order;
  for (int i = 0; i < names["length"].as<int>(); ++i) {
    order.push_back(names[i]["dataset"]["name"].as<std::string>());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"memo", "edit", "button", "label"}));
  {
    widgets::Form second{test_form};
    EXPECT_EQ(val::global("document")
                  .call<val>("querySelectorAll", val(".widgets-form"))["length"]
                  .as<int>(),
              2);
  }
  EXPECT_EQ(val::global("document")
                .call<val>("querySelectorAll", val(".widgets-form"))["length"]
                .as<int>(),
            1);
}

}  // namespace

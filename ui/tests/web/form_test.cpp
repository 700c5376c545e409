// The web back end's controls in a page under headless Chromium, through
// the widget layer: texts through the real HTML elements, line breaks as the
// browser keeps them, the elements' order in the page, the form's name and
// where it stands. The page of the program as a person meets it is checked
// in form_test.py.
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/val.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/tests/web/driver.h"
#include "widgets/widgets.h"

namespace {

using emscripten::val;

// What a program's starter hands it as `host`, as the page hands its <main>.
// clang-format off
EM_JS(void, hand_host, (emscripten::EM_VAL host), { Module["host"] = Emval.toValue(host); });
// clang-format on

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

// A screen reader reads the form as a region named by its caption bar, as it
// reads a desktop window as a frame named by its title.
TEST_F(WebForm, IsNamedByItsCaptionBar) {
  widgets::Form second{test_form};
  std::vector<std::string> ids;
  val forms = val::global("document").call<val>("querySelectorAll", val(".widgets-form"));
  for (int i = 0; i < forms["length"].as<int>(); ++i) {
    std::string id = forms[i].call<std::string>("getAttribute", val("aria-labelledby"));
    val caption = val::global("document").call<val>("getElementById", val(id));
    ASSERT_FALSE(caption.isNull()) << id;
    EXPECT_EQ(caption["className"].as<std::string>(), "widgets-caption");
    EXPECT_TRUE(caption["parentNode"].strictlyEquals(forms[i]));
    EXPECT_EQ(caption["textContent"].as<std::string>(), "Test");
    EXPECT_TRUE(forms[i].call<val>("getAttribute", val("aria-label")).isNull());
    ids.push_back(id);
  }
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_NE(ids[0], ids[1]);
}

// A form stands in the element its program was handed, and without one in
// the page's body.
TEST_F(WebForm, StandsInTheElementItsProgramWasHanded) {
  val body = val::global("document")["body"];
  EXPECT_TRUE(query(".widgets-form")["parentNode"].strictlyEquals(body));
  val host = val::global("document").call<val>("createElement", val("main"));
  body.call<void>("append", host);
  hand_host(host.as_handle());
  widgets::Form second{test_form};
  EXPECT_EQ(host.call<val>("querySelectorAll", val(".widgets-form"))["length"].as<int>(), 1);
  hand_host(val::undefined().as_handle());
}

}  // namespace

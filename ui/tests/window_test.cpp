// The window on the back end this build links, through the widget layer
// alone: the same tests, under the same names, on every back end. Expected
// texts come from worked examples, never from the cipher itself.
#include "ui/tests/window.h"

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/alphabet.h"

namespace {

using widgets::Rect;

// memo_geheim at start: the two sample lines, each followed by a line break.
const std::u16string sample = with_breaks(
    u"Temii nh irfsn mcs srsw ncrrlr itn\u00F6nKesam nA fsgnhb sag\u00F6lh Mdb tnetirgtceeu auui. "
    u"\n"
    u"(teeleh ieoAeEsi)\n");

// The message quotes the field exactly as typed, blanks and control characters included: "12 "
// gives '12 ' with the blank inside the quotes.
std::u16string not_an_integer(std::u16string_view field) {
  return u"'" + std::u16string(field) + u"' is not a valid integer value.";
}

TEST_F(Window, ControlsAsDesigned) {
  struct Row {
    // A reference, so each row looks at the live control of this test's form.
    widgets::Control& control;
    std::string_view name;
    // Left, top, width and height, in contrast to the edges of a Win32 RECT.
    Rect place;
    std::u16string_view text;
  };
  const Row rows[] = {
      {form.Label1, "Label1", {24, 16, 51, 16}, u"Klartext"},
      {form.Label2, "Label2", {24, 288, 74, 16}, u"Geheimtext"},
      {form.Label3, "Label3", {320, 12, 38, 16}, u"Modul"},
      {form.memo_klar, "memo_klar", {16, 40, 545, 233}, u""},
      {form.b_kodieren, "b_kodieren", {440, 8, 121, 25}, u"Kodieren"},
      {form.memo_geheim, "memo_geheim", {16, 312, 545, 233}, sample},
      {form.b_dekodieren, "b_dekodieren", {440, 280, 121, 25}, u"Dekodieren"},
      {form.Edit1, "Edit1", {376, 8, 49, 24}, u"3"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.control.name(), row.name);
    EXPECT_EQ(row.control.text(), row.text);
    Rect place = row.control.place();
    EXPECT_EQ(place.left, row.place.left);
    EXPECT_EQ(place.top, row.place.top);
    EXPECT_GT(place.height, 0);
    // A label fits its caption in the font at hand, and the field's height
    // follows its font: their exact sizes are the back ends' own tests.
    if (row.control.kind() == widgets::Kind::label) {
      EXPECT_GT(place.width, 0);
    } else {
      EXPECT_EQ(place.width, row.place.width);
    }
    if (row.control.kind() == widgets::Kind::memo || row.control.kind() == widgets::Kind::button) {
      EXPECT_EQ(place.height, row.place.height);
    }
  }
}

// The letters are written in rows as long as the Modul and read column by column: abcdef with 3
// stands as abc over def and gives ad, be, cf. Characters outside the alphabet keep their places,
// so "ab, cd!" and "ef" become "ad, be!" and "cf". Each conversion appends one line break to its
// target.
TEST_F(Window, ClicksTransposeIntoTheOtherMemo) {
  struct Row {
    bool kodieren;
    std::u16string_view modul_text;
    std::u16string_view source;
    std::u16string_view target;       // after the click, "\n" for a line break
    std::u16string_view field_after;  // the Modul field after the click
  };
  // The field accepts leading blanks and hexadecimal after $ or x: $10 is 16, and six letters fit
  // in one row of 16, so nothing moves. $FFFFFFFF ends up as 3 like the negative numbers. At the
  // other end, 2147483647 is the largest value taken.
  const Row rows[] = {
      {true, u"3", u"Hallo Welt!", u"Hleao llWt!\n", u"3"},
      {true, u"3", u"abcdef", u"adbecf\n", u"3"},
      {true, u"4", u"abcdefgh", u"aebfcgdh\n", u"4"},
      {true, u"4", u"abcdefghij", u"aeibfjcgdh\n", u"4"},
      {true, u"  5", u"abcdefgh", u"afbgchde\n", u"  5"},
      {true, u"$10", u"abcdef", u"abcdef\n", u"$10"},
      {true, u"  12", u"Hallo Welt!", u"Hallo Welt!\n", u"  12"},
      {true, u"2147483647", u"Hallo Welt!", u"Hallo Welt!\n", u"2147483647"},
      {true, u"3", u"", u"\n", u"3"},
      {true, u"3", u"ab\ncd\n", u"ad\nbc\n\n", u"3"},
      {true, u"3", u"ab, cd!\nef\n", u"ad, be!\ncf\n\n", u"3"},
      // A Modul below 3 is used as 3, and the field says so.
      {true, u"2", u"abcdefghij", u"adgjbehcfi\n", u"3"},
      {true, u"1", u"abcdefghij", u"adgjbehcfi\n", u"3"},
      {true, u"0", u"abcdefghij", u"adgjbehcfi\n", u"3"},
      {true, u"-7", u"abcdefghij", u"adgjbehcfi\n", u"3"},
      {true, u"$FFFFFFFF", u"abcdefghij", u"adgjbehcfi\n", u"3"},
      {true, u"-2147483648", u"abcdefghij", u"adgjbehcfi\n", u"3"},
      {false, u"3", u"Hleao llWt!", u"Hallo Welt!\n", u"3"},
      {false, u"x3", u"Hleao llWt!", u"Hallo Welt!\n", u"x3"},
      {false, u"3", u"adbecf", u"abcdef\n", u"3"},
      {false, u"4", u"aebfcgdh\n", u"abcdefgh\n\n", u"4"},
      {false, u"1", u"ad, bc", u"ab, cd\n", u"3"},
      {false, u"-7", u"ad, be!\ncf", u"ab, cd!\nef\n", u"3"},
      {false, u"2147483647", u"adgjbehcfi", u"adgjbehcfi\n", u"2147483647"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(printable(row.modul_text) + " / " + printable(row.source));
    widgets::Memo& source = row.kodieren ? form.memo_klar : form.memo_geheim;
    widgets::Memo& target = row.kodieren ? form.memo_geheim : form.memo_klar;
    source.set_text(with_breaks(row.source));

    click(row.kodieren ? form.b_kodieren : form.b_dekodieren, row.modul_text);

    EXPECT_EQ(target.text(), with_breaks(row.target));
    // Converting reads its source and must leave it untouched, even when both directions share the
    // same two memos.
    EXPECT_EQ(source.text(), with_breaks(row.source));
    // The field keeps the user's spelling, such as "  5" or $10, unless the value was below 3 and
    // has been replaced.
    EXPECT_EQ(form.Edit1.text(), row.field_after);
  }
  // `modul` outlives the single click and holds the value of the last row.
  EXPECT_EQ(modul, 2147483647);
  EXPECT_TRUE(errors.empty());
}

// Depends on nothing but the starting state: the sample in memo_geheim and 3 in the field. The
// text ends in two line breaks, one from the sample and one appended.
TEST_F(Window, DekodierenRightAfterStartGivesTheSentence) {
  form.b_dekodieren.click();
  EXPECT_EQ(form.memo_klar.text(),
            with_breaks(u"T\u00F6ten im Krieg ist nach meiner Auffassung um nichts besser als "
                        u"gew\u00F6hnlicher Mord. \n(Albert Einstein)\n\n"));
  EXPECT_EQ(form.memo_geheim.text(), sample);
  EXPECT_TRUE(errors.empty());
}

TEST_F(Window, ConversionErrorsChangeNothing) {
  // Near misses of a valid field: a blank behind the number, a sign before $, one more than
  // 2147483647, ten thousand digits, and characters that merely resemble a digit or a blank. A
  // leading tab or no-break space is refused although leading blanks are accepted.
  const std::u16string wrong[] = {u"abc",
                                  u"",
                                  u"12 ",
                                  u"1 2",
                                  u"3.0",
                                  u"3.5",
                                  u"2147483648",
                                  u"-$3",
                                  u"\u00E4\u20AC",
                                  std::u16string(10'000, u'1'),
                                  std::u16string(10'000, u'x'),
                                  u"3\u0001",
                                  u"\t3",
                                  u"\u001B[2J",
                                  u"\u00A03",
                                  u"\uFF13",
                                  u"3\U0001F600"};
  form.memo_klar.set_text(u"Hallo Welt!");
  // A successful click with 5 first, so that `modul` differs from its starting value 3; otherwise
  // a failed click that reset it would go unnoticed below.
  form.Edit1.set_text(u"5");
  form.b_kodieren.click();
  const std::u16string geheimtext = form.memo_geheim.text();
  for (const std::u16string& field : wrong) {
    // Two of the fields are 10,000 characters long, so the trace shows just the beginning.
    SCOPED_TRACE(printable(field.substr(0, 20)));
    errors.clear();
    click(form.b_kodieren, field);
    click(form.b_dekodieren, field);

    // Exactly one message per click, from either button, and none left over from the row before.
    EXPECT_EQ(errors, (std::vector{not_an_integer(field), not_an_integer(field)}));
    // The wrong text stays in the field for the user to correct; it is not replaced by the last
    // good number.
    EXPECT_EQ(form.Edit1.text(), field);
    EXPECT_EQ(form.memo_klar.text(), u"Hallo Welt!");
    EXPECT_EQ(form.memo_geheim.text(), geheimtext);
    EXPECT_EQ(modul, 5);
  }
  // The program goes on.
  click(form.b_kodieren, u"3");
  // A good number after all the failures converts as if they had not happened.
  EXPECT_EQ(form.memo_geheim.text(), with_breaks(u"Hleao llWt!\n"));
}

TEST_F(Window, KodierenThenDekodierenBringsEveryCharacterBack) {
  // Each add appends a line break, and the ciphertext's own last line break
  // travels back as a character that does not move.
  const std::u16string_view texts[] = {
      u"Gr\u00FC\u00DFe aus K\u00F6ln \u2014 \u0395\u03BB\u03BB\u03AC\u03B4\u03B1, "
      u"\u041C\u043E\u0441\u043A\u0432\u0430, \u6771\u4EAC \U0001F600 \u20AC\n"
      u"\u00C4\u00D6\u00DC \u00E4\u00F6\u00FC \u0141\u00F3d\u017A",
      u"Hallo\u00A0Welt \u00A0!",
      u"Gr\u00FC\u00DFe \U0001F600\U0001F44D aus K\u00F6ln",
      u"ab \U0001F1E9\U0001F1EA cd \U0001F468\u200D\U0001F469\u200D\U0001F467 ef",
      u"x\U0001D400\U00010437y",
      u"Cafe\u0301 und e\u0308",
      u"\u4E2D\u6587 \u0639\u0631\u0628\u064A \u05E2\u05D1 Abc",
      u"a\u200Bb\uFEFFc\u00ADd\u2060e",
      u"a\tb\u2028c",
      u"\u20AC \u201Equote\u201C \u2013 \u00E9\u00E0\u00F1",
  };
  for (std::u16string_view text : texts) {
    SCOPED_TRACE(printable(text));
    const std::u16string klartext = with_breaks(text);
    form.memo_klar.set_text(klartext);
    // Makes sure the memo took the text unchanged. Without it, a character lost by the control
    // would look like a fault of the conversion.
    ASSERT_EQ(form.memo_klar.text(), klartext);

    click(form.b_kodieren, u"5");
    const std::u16string geheimtext = form.memo_geheim.text();
    EXPECT_EQ(geheimtext.size(), klartext.size() + widgets::line_break().size());
    // Goes by UTF-16 code unit. The appended line break sits at the end, so index i means the same
    // place in both texts, and the loop stops before that break.
    for (std::size_t i = 0; i < klartext.size(); ++i) {
      if (!quirvel::in_alphabet(klartext[i])) {
        EXPECT_EQ(geheimtext[i], klartext[i]) << i;
      }
    }
    click(form.b_dekodieren, u"5");

    // The plaintext grows by two line breaks on the round trip: Kodieren appends the first,
    // Dekodieren carries it back and appends the second.
    EXPECT_EQ(form.memo_klar.text(), klartext + with_breaks(u"\n\n"));
    EXPECT_EQ(form.memo_geheim.text(), geheimtext);
  }
  EXPECT_TRUE(errors.empty());
}

// About ten million characters of German text in lines of 60 to 80.
std::u16string ten_megabytes_of_text() {
  const std::u16string line =
      u"Zw\u00F6lf Boxk\u00E4mpfer jagen Viktor quer \u00FCber den gro\u00DFen Sylter Deich";
  std::u16string text;
  // The last line may run past ten million characters; the spare 100,000 take it without another
  // allocation.
  text.reserve(10'100'000);
  for (int i = 0; text.size() < 10'000'000; ++i) {
    text += line;
    // The running number makes every line different, so lines that came back in the wrong order
    // would not compare equal. std::to_string yields plain ASCII here, which makes the cast exact.
    for (char digit : std::to_string(i)) text += static_cast<char16_t>(digit);
    text += widgets::line_break();
  }
  return text;
}

TEST_F(Window, TenMegabytesGoThereAndBack) {
  const std::u16string text = ten_megabytes_of_text();
  form.memo_klar.set_text(text);

  click(form.b_kodieren, u"7");
  // Checks the size alone; the content is settled by the round trip.
  EXPECT_EQ(form.memo_geheim.text().size(), text.size() + widgets::line_break().size());
  click(form.b_dekodieren, u"7");

  // A plain comparison inside EXPECT_TRUE, because EXPECT_EQ would print both texts of ten million
  // characters on failure.
  EXPECT_TRUE(form.memo_klar.text() == text + with_breaks(u"\n\n"));
  EXPECT_TRUE(errors.empty());
}

TEST_F(Window, ExceptionsFromAClickReachTheErrorDisplay) {
  struct Row {
    std::function<void()> failure;
    std::u16string_view message;
  };
  // A message gets a full stop unless it already ends in one, and its bytes are read as UTF-8.
  // Running out of memory and a length error have fixed texts that ignore what the exception says,
  // as does anything not derived from std::exception, here the 42.
  const Row rows[] = {
      {[] { throw std::runtime_error("kaputt"); }, u"kaputt."},
      {[] { throw std::runtime_error("schon mit Punkt."); }, u"schon mit Punkt."},
      {[] { throw std::runtime_error("gr\xC3\xBC\xC3\x9F"); }, u"gr\u00FC\u00DF."},
      {[] { throw std::bad_alloc(); }, u"Out of memory."},
      {[] { throw std::length_error("vector"); }, u"Range check error."},
      {[] { throw 42; }, u"Unknown error."},
  };
  widgets::Control* sender = nullptr;
  for (const Row& row : rows) {
    SCOPED_TRACE(printable(row.message));
    errors.clear();
    // Takes the place of the button's handler, so a click runs the failure of this row and nothing
    // else, and records which control was passed in.
    form.b_kodieren.on_click([&](widgets::Control& control) {
      sender = &control;
      row.failure();
    });
    form.b_kodieren.click();
    // The exception must not escape from click(); it arrives as one recorded message.
    EXPECT_EQ(errors, std::vector<std::u16string>{std::u16string(row.message)});
    EXPECT_EQ(sender, &form.b_kodieren);
  }
  // The program goes on: the other button still works.
  form.b_dekodieren.click();
  // The sample is still in memo_geheim, so the first word of the decoded sentence is enough to
  // show that the click worked.
  EXPECT_EQ(form.memo_klar.text().substr(0, 5), u"T\u00F6ten");
}

TEST_F(Window, TheLayerKeepsItsRules) {
  EXPECT_EQ(&form.memo("memo_klar"), &form.memo_klar);
  // Edit1 exists but is no memo: asking for a control as the wrong kind fails just like asking for
  // an unknown name, as the next line does.
  EXPECT_THROW(form.memo("Edit1"), std::logic_error);
  EXPECT_THROW(form.button("b_nirgends"), std::logic_error);
  // A label names a control of its form, and no label.
  for (std::string_view named : {"Edit9", "Label1"}) {
    // A form of one label. Edit9 names nothing on it, and Label1 names the label itself.
    const widgets::ControlDescription rows[] = {
        {.name = "Label1",
         .kind = widgets::Kind::label,
         .place = {8, 8, 40, 16},
         .caption = u"Modul",
         .labelled_control = named},
    };
    // Copied from the real description so that everything but the controls stays valid and the
    // throw can be put down to the label.
    widgets::FormDescription description = form1_description;
    description.controls = rows;
    EXPECT_THROW(widgets::Form{description}, std::logic_error) << named;
  }
  // A program has one application object.
  EXPECT_THROW(widgets::Application("zweite"), std::logic_error);
  // The refused second application has not displaced the first one or its title.
  EXPECT_EQ(widgets::Application::instance().title(), u"Quirvel");
}

}  // namespace

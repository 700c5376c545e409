// The keyboard on the real TForm1 of the Win32 back end, as window
// messages bring it: typed characters, Tab, Return and Space.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <utility>

#include "ui/tests/win32/driver.h"

namespace {

using namespace std::literals;

// Adds nothing to FormFixture; a class of its own groups these tests under one name in the test
// runner.
class Win32Keyboard : public FormFixture {};

TEST_F(Win32Keyboard, TypedCharactersBeyondWindows1252Arrive) {
  driver::show_and_activate(form());
  // The umlaut and the euro sign exist in Windows-1252, the Greek and the Cyrillic letter do not,
  // so text squeezed through that code page would come back changed.
  for (char16_t character : u"\u00E4\u03A9\u0416\u20AC"sv) {
    driver::type_character(control(id_memo_klar), character);
  }
  SendMessageW(control(id_edit1), EM_SETSEL, 1, 1);
  driver::type_character(control(id_edit1), u'\u0663');
  EXPECT_EQ(text(id_memo_klar), u"\u00E4\u03A9\u0416\u20AC");
  EXPECT_EQ(text(id_edit1), u"3\u0663");
}

TEST_F(Win32Keyboard, MoreThan32KCharactersCanBeTypedIntoAMemoAndTheField) {
  std::u16string lang;
  while (lang.size() < 40000) lang += u"Klartext und Geheimtext, Zeile um Zeile.\r\n";
  // The pattern is 42 characters long, so 953 repeats overshoot to 40026; the cut at 40000 falls
  // inside a word and splits no line break.
  const std::pair<int, std::u16string> filled[] = {{id_memo_klar, lang.substr(0, 40000)},
                                                   {id_edit1, std::u16string(40000, u'7')}};
  for (const auto& [id, full] : filled) {
    SCOPED_TRACE(id);
    set_text(id, full);
    SendMessageW(control(id), EM_SETSEL, 40000, 40000);
    // EM_REPLACESEL obeys the edit control's text limit as typing does, while setting the text
    // does not. At an empty selection it inserts, so a full 40000 + 3 characters show that the
    // limit did not bite.
    SendMessageW(control(id), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"xyz"));
    EXPECT_EQ(text(id).size(), 40003u);
  }
}

TEST_F(Win32Keyboard, TabGoesRoundTheControlsInTabOrder) {
  driver::show_and_activate(form());
  ASSERT_EQ(GetFocus(), control(id_memo_klar));

  // Begins after memo_klar, which has the focus, and ends on it, so the last step proves the wrap.
  const int forward[] = {id_b_kodieren, id_memo_geheim, id_b_dekodieren, id_edit1, id_memo_klar};
  for (int expected : forward) {
    driver::press_key(VK_TAB);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), expected);
  }
  {
    driver::ShiftHeld shift;
    driver::press_key(VK_TAB);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), id_edit1);
    driver::press_key(VK_TAB);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), id_b_dekodieren);
  }
  EXPECT_EQ(text(id_memo_klar), u"") << "Tab is not typed into a memo";
}

TEST_F(Win32Keyboard, OnlyTheFieldSelectsAllWhenTabbedInto) {
  set_text(id_edit1, u"12345");
  driver::show_and_activate(form());
  driver::press_key(VK_TAB);  // b_kodieren
  driver::press_key(VK_TAB);  // memo_geheim
  // memo_geheim holds the sample text from the start, so equal ends mean a bare caret and not an
  // empty memo.
  driver::Selection memo = driver::selection(control(id_memo_geheim));
  EXPECT_EQ(memo.start, memo.end);
  driver::press_key(VK_TAB);  // b_dekodieren
  driver::press_key(VK_TAB);  // Edit1
  driver::Selection field = driver::selection(control(id_edit1));
  EXPECT_EQ(field.start, 0u);
  EXPECT_EQ(field.end, 5u);
}

TEST_F(Win32Keyboard, ReturnStartsALineInAMemo) {
  driver::show_and_activate(form());
  driver::type_character(control(id_memo_klar), u'a');
  // press_key goes to whatever has the focus, here memo_klar after activation.
  driver::press_key(VK_RETURN);
  driver::type_character(control(id_memo_klar), u'b');
  EXPECT_EQ(text(id_memo_klar), u"a\r\nb");
}

TEST_F(Win32Keyboard, SpaceAndReturnPressTheFocusedButton) {
  driver::show_and_activate(form());
  driver::press_key(VK_TAB);
  ASSERT_EQ(GetFocus(), control(id_b_kodieren));
  driver::press_key(VK_SPACE);
  EXPECT_EQ(text(id_memo_geheim), u"\r\n");

  set_text(id_memo_klar, u"Hallo Welt!");
  driver::press_key(VK_RETURN);
  EXPECT_EQ(text(id_memo_geheim), u"Hleao llWt!\r\n");

  driver::press_key(VK_TAB);
  driver::press_key(VK_TAB);
  ASSERT_EQ(GetFocus(), control(id_b_dekodieren));
  driver::press_key(VK_RETURN);
  EXPECT_EQ(text(id_memo_klar), u"Hallo Welt!\r\n\r\n");

  driver::press_key(VK_TAB);
  ASSERT_EQ(GetFocus(), control(id_edit1));
  // Return on the field would betray either button: Dekodieren would overwrite abc, Kodieren would
  // put abc into memo_geheim.
  set_text(id_memo_klar, u"abc");
  driver::press_key(VK_RETURN);
  EXPECT_EQ(text(id_memo_klar), u"abc");
  EXPECT_EQ(text(id_memo_geheim), u"Hleao llWt!\r\n");
}

}  // namespace

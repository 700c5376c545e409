// What only Win32 can show of the window, driven through window messages:
// the real TForm1 on the Win32 back end, its classes, styles, fonts, keys
// and error box (the window's behaviour is ui/tests' suite).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "ui/uquirvel.h"
#include "widgets/win32/native.h"
#include "widgets/win32/text.h"
#include "window_driver.h"

namespace {

using namespace std::literals;
using window_driver::pump_messages;

// Control ids: 100 plus the control's row in the form description.
enum Id {
  // The enumerators count up from here, so id_memo_klar is 103 and id_edit1 is 107. A control
  // added to or moved in the form description has to move here too, or control() finds a different
  // window.
  id_label1 = 100,
  id_label2,
  id_label3,
  id_memo_klar,
  id_b_kodieren,
  id_memo_geheim,
  id_b_dekodieren,
  id_edit1,
};

// Gives each test its own application and form. The application member is built before the
// constructor body, which creates the form through it, and is destroyed after the destructor body
// has run.
class Win32Fenster : public ::testing::Test {
 protected:
  Win32Fenster() {
    application.set_title(u"Quirvel");
    Form1 = &application.create_form<TForm1>();
  }
  // Clears the global pointer first, so nothing reaches the form through Form1 while the
  // application is being destroyed.
  ~Win32Fenster() override { Form1 = nullptr; }

  HWND form() const { return widgets::BackEnd::native(*Form1).window(); }
  // GetDlgItem gives null for an id the form does not have; ControlsAsDesigned asserts against
  // that for every id.
  HWND control(int id) const { return GetDlgItem(form(), id); }
  std::u16string text(int id) const { return widgets::window_text(control(id)); }
  void set_text(int id, std::u16string_view text) const {
    SetWindowTextW(control(id), widgets::wide(text).c_str());
  }
  // SendMessageW returns only once the click has been handled. A click that opens a modal box
  // therefore blocks here until the box closes, which is why the error test wraps it in
  // close_error_box_during.
  void click(int id) const { SendMessageW(control(id), BM_CLICK, 0, 0); }

  widgets::Application application{"quirvel"};
};

LOGFONTW font_of(HWND window) {
  // Zeroed, because GetObjectW leaves it alone when the window reports no font; the checks then
  // fail on an empty face name instead of reading garbage.
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof(font), &font);
  return font;
}

// Measures `sample` in the font the window itself uses, not the one it was designed for. The line
// height comes back in the metrics, the width of the sample in `extent`.
TEXTMETRICW metrics_of_font(HWND window, std::u16string_view sample, SIZE& extent) {
  widgets::MeasuringContext context(
      window, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics{};
  GetTextMetricsW(context.get(), &metrics);
  std::wstring text = widgets::wide(sample);
  GetTextExtentPoint32W(context.get(), text.c_str(), static_cast<int>(text.size()), &extent);
  return metrics;
}

TEST_F(Win32Fenster, WindowAsDesigned) {
  EXPECT_EQ(widgets::window_text(form()), u"Quirvel");
  RECT window{};
  GetWindowRect(form(), &window);
  EXPECT_EQ(window.left, 192);
  EXPECT_EQ(window.top, 122);
  RECT client{};
  GetClientRect(form(), &client);
  EXPECT_EQ(client.right, 578);
  EXPECT_EQ(client.bottom, 561);

  auto style = static_cast<DWORD>(GetWindowLongW(form(), GWL_STYLE));
  // WS_CAPTION is two bits, border and dialog frame. Comparing with the whole mask demands both,
  // where a plain truth test would accept a window with a border alone.
  EXPECT_EQ(style & WS_CAPTION, static_cast<DWORD>(WS_CAPTION));
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  // Stock objects are shared handles, so comparing the handles is enough to tell the brush.
  EXPECT_EQ(reinterpret_cast<HGDIOBJ>(GetClassLongPtrW(form(), GCLP_HBRBACKGROUND)),
            GetStockObject(WHITE_BRUSH));
}

TEST_F(Win32Fenster, ControlsAsDesigned) {
  struct Row {
    int id;
    std::u16string_view window_class;
    // Edges, as in a Win32 RECT, not the width and height of the widget layer: memo_klar is 545
    // wide from 16, hence right is 561, and 233 high from 40, hence bottom is 273.
    RECT place;  // left, top, right, bottom
    // Used for measuring, never compared with the window's text; memo_geheim has an empty entry
    // here although it starts with the sample.
    std::u16string_view text;
    bool tab_stop;
    // Negative as in LOGFONT, where that asks for a character height rather than a cell height.
    int font_height;
  };
  const Row rows[] = {
      {id_label1, u"Static", {24, 16, 75, 32}, u"Klartext", false, -13},
      {id_label2, u"Static", {24, 288, 98, 304}, u"Geheimtext", false, -13},
      {id_label3, u"Static", {320, 12, 358, 28}, u"Modul", false, -13},
      {id_memo_klar, u"Edit", {16, 40, 561, 273}, u"", true, -12},
      {id_b_kodieren, u"Button", {440, 8, 561, 33}, u"Kodieren", true, -13},
      {id_memo_geheim, u"Edit", {16, 312, 561, 545}, u"", true, -12},
      {id_b_dekodieren, u"Button", {440, 280, 561, 305}, u"Dekodieren", true, -13},
      {id_edit1, u"Edit", {376, 8, 425, 32}, u"3", true, -13},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    HWND window = control(row.id);
    // Ends the test, since the queries below mean nothing on a null window.
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window_driver::class_name(window), row.window_class);
    auto style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
    EXPECT_EQ((style & WS_TABSTOP) != 0, row.tab_stop);
    LOGFONTW font = font_of(window);
    // GetObjectW returns the font as it was requested, so the name is Verdana even where the
    // system draws with a substitute.
    EXPECT_EQ(widgets::from_wide(font.lfFaceName), u"Verdana");
    EXPECT_EQ(font.lfHeight, row.font_height);
    EXPECT_EQ(font.lfWeight, FW_NORMAL);
    EXPECT_EQ(font.lfCharSet, ANSI_CHARSET);

    RECT place = window_driver::place_in_parent(window);
    EXPECT_EQ(place.left, row.place.left);
    EXPECT_EQ(place.top, row.place.top);
    SIZE extent{};
    TEXTMETRICW metrics = metrics_of_font(window, row.text, extent);
    if (row.window_class == u"Static") {
      // Labels size themselves to their captions: with Verdana as designed,
      // elsewhere (Wine has no Verdana) to the font standing in for it.
      EXPECT_EQ(place.right - place.left, extent.cx);
      EXPECT_EQ(place.bottom - place.top, metrics.tmHeight);
    } else if (row.id == id_edit1) {
      EXPECT_EQ(place.right, row.place.right);
      // The field's height follows its font, plus two edge widths above and two below. With a text
      // height of 16 and edges of 2 that is 16 + 8 = 24, the designed 32 - 8.
      EXPECT_EQ(place.bottom - place.top, metrics.tmHeight + 4 * GetSystemMetrics(SM_CYEDGE));
    } else {
      EXPECT_EQ(place.right, row.place.right);
      EXPECT_EQ(place.bottom, row.place.bottom);
    }
  }
}

TEST_F(Win32Fenster, MemosWrapWantReturnAndHaveNoScrollBarsOrLimit) {
  for (int id : {id_memo_klar, id_memo_geheim}) {
    SCOPED_TRACE(id);
    auto style = static_cast<DWORD>(GetWindowLongW(control(id), GWL_STYLE));
    EXPECT_TRUE(style & ES_MULTILINE);
    EXPECT_TRUE(style & ES_WANTRETURN);
    // A multiline edit control wraps its lines when it has neither ES_AUTOHSCROLL nor a horizontal
    // scroll bar, so the missing bits are what makes the memo wrap.
    EXPECT_FALSE(style & (ES_AUTOHSCROLL | WS_HSCROLL | WS_VSCROLL));
  }
  auto label_style = static_cast<DWORD>(GetWindowLongW(control(id_label1), GWL_STYLE));
  // Without SS_NOPREFIX a static control would take an ampersand in a caption as the mark of an
  // access key and not show it.
  EXPECT_TRUE(label_style & SS_NOPREFIX);
}

TEST_F(Win32Fenster, LabelsShowTheWhiteBackground) {
  HDC context = CreateCompatibleDC(nullptr);
  // Asks the form the question a label asks before it paints, with a memory context in place of
  // the label's own. The answer has two parts: the returned brush fills the label's area, and the
  // background colour set in the context lies behind the letters.
  LRESULT brush = SendMessageW(form(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(context),
                               reinterpret_cast<LPARAM>(control(id_label2)));
  EXPECT_EQ(reinterpret_cast<HGDIOBJ>(brush), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(GetBkColor(context), RGB(255, 255, 255));
  DeleteDC(context);
}

TEST_F(Win32Fenster, TypedCharactersBeyondWindows1252Arrive) {
  window_driver::show_and_activate(form());
  for (char16_t character : u"\u00E4\u03A9\u0416\u20AC"sv) {
    window_driver::type_character(control(id_memo_klar), character);
  }
  // Puts the caret behind the single character 3, so the typed digit lands after it.
  SendMessageW(control(id_edit1), EM_SETSEL, 1, 1);
  window_driver::type_character(control(id_edit1), u'\u0663');
  EXPECT_EQ(text(id_memo_klar), u"\u00E4\u03A9\u0416\u20AC");
  EXPECT_EQ(text(id_edit1), u"3\u0663");
}

// Typing is bound by the control's limit, unlike setting the text.
TEST_F(Win32Fenster, MoreThan32KCharactersCanBeTypedIntoAMemoAndTheField) {
  std::u16string lang;
  while (lang.size() < 40000) lang += u"Klartext und Geheimtext, Zeile um Zeile.\r\n";
  // 953 repeats of the 42 characters make 40026, cut back to 40000. The memo gets many lines and
  // the field one long line, both past the 32K at which an edit control stops typing by default.
  const std::pair<int, std::u16string> filled[] = {{id_memo_klar, lang.substr(0, 40000)},
                                                   {id_edit1, std::u16string(40000, u'7')}};
  for (const auto& [id, full] : filled) {
    SCOPED_TRACE(id);
    set_text(id, full);
    SendMessageW(control(id), EM_SETSEL, 40000, 40000);
    SendMessageW(control(id), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"xyz"));
    EXPECT_EQ(text(id).size(), 40003u);
  }
}

TEST_F(Win32Fenster, TheErrorBoxShowsTheMessageWithAnErrorIcon) {
  window_driver::show_and_activate(form());
  set_text(id_edit1, u"abc");
  const std::u16string geheimtext = text(id_memo_geheim);
  // The box is modal, so the click cannot return before the box is closed; the helper reads and
  // closes it from within the action.
  window_driver::ErrorBox box =
      window_driver::close_error_box_during([&] { click(id_b_kodieren); });
  ASSERT_TRUE(box.opened);
  EXPECT_EQ(box.title, u"Quirvel");
  EXPECT_EQ(box.text, u"'abc' is not a valid integer value.");
  EXPECT_TRUE(box.has_error_icon);
  EXPECT_EQ(text(id_memo_geheim), geheimtext);
  // A modal box disables its owner while it is open; a form left disabled would ignore the user
  // from then on.
  EXPECT_TRUE(IsWindowEnabled(form()));

  // The program goes on.
  set_text(id_edit1, u"3");
  click(id_b_kodieren);
  EXPECT_EQ(text(id_memo_geheim), u"\r\n");
}

TEST_F(Win32Fenster, TabGoesRoundTheControlsInTabOrder) {
  window_driver::show_and_activate(form());
  ASSERT_EQ(GetFocus(), control(id_memo_klar));

  const int forward[] = {id_b_kodieren, id_memo_geheim, id_b_dekodieren, id_edit1, id_memo_klar};
  for (int expected : forward) {
    window_driver::press_key(VK_TAB);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), expected);
  }
  {
    // Shift is released at the end of this block, so it cannot leak into later key presses.
    window_driver::ShiftHeld shift;
    window_driver::press_key(VK_TAB);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), id_edit1);
    window_driver::press_key(VK_TAB);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), id_b_dekodieren);
  }
  EXPECT_EQ(text(id_memo_klar), u"") << "Tab is not typed into a memo";
}

TEST_F(Win32Fenster, OnlyTheFieldSelectsAllWhenTabbedInto) {
  set_text(id_edit1, u"12345");
  window_driver::show_and_activate(form());
  window_driver::press_key(VK_TAB);  // b_kodieren
  window_driver::press_key(VK_TAB);  // memo_geheim
  // Tabbing in leaves the memo with a bare caret although it holds the sample text; selecting it
  // all would let the next key wipe it.
  window_driver::Selection memo = window_driver::selection(control(id_memo_geheim));
  EXPECT_EQ(memo.start, memo.end);
  window_driver::press_key(VK_TAB);  // b_dekodieren
  window_driver::press_key(VK_TAB);  // Edit1
  window_driver::Selection field = window_driver::selection(control(id_edit1));
  EXPECT_EQ(field.start, 0u);
  EXPECT_EQ(field.end, 5u);
}

TEST_F(Win32Fenster, ReturnStartsALineInAMemo) {
  window_driver::show_and_activate(form());
  window_driver::type_character(control(id_memo_klar), u'a');
  window_driver::press_key(VK_RETURN);
  window_driver::type_character(control(id_memo_klar), u'b');
  EXPECT_EQ(text(id_memo_klar), u"a\r\nb");
}

// A focused button is the active default: Return presses it as Space does.
// Elsewhere outside a memo, Return presses nothing.
TEST_F(Win32Fenster, SpaceAndReturnPressTheFocusedButton) {
  window_driver::show_and_activate(form());
  window_driver::press_key(VK_TAB);
  ASSERT_EQ(GetFocus(), control(id_b_kodieren));
  window_driver::press_key(VK_SPACE);
  // memo_klar is still empty, so the result is just the line break every conversion appends. It
  // also replaces the sample, which shows that the button was really pressed.
  EXPECT_EQ(text(id_memo_geheim), u"\r\n");

  set_text(id_memo_klar, u"Hallo Welt!");
  window_driver::press_key(VK_RETURN);
  EXPECT_EQ(text(id_memo_geheim), u"Hleao llWt!\r\n");

  window_driver::press_key(VK_TAB);
  window_driver::press_key(VK_TAB);
  ASSERT_EQ(GetFocus(), control(id_b_dekodieren));
  window_driver::press_key(VK_RETURN);
  // One line break came along with the ciphertext, the other is appended by this conversion.
  EXPECT_EQ(text(id_memo_klar), u"Hallo Welt!\r\n\r\n");

  window_driver::press_key(VK_TAB);
  ASSERT_EQ(GetFocus(), control(id_edit1));
  // A text neither button would leave alone: Dekodieren would overwrite it, Kodieren would carry
  // it into memo_geheim.
  set_text(id_memo_klar, u"abc");
  window_driver::press_key(VK_RETURN);
  EXPECT_EQ(text(id_memo_klar), u"abc");
  EXPECT_EQ(text(id_memo_geheim), u"Hleao llWt!\r\n");
}

TEST_F(Win32Fenster, ClosingTheWindowEndsTheMessageLoop) {
  // Kept in a local, since form() goes through Form1 and should not be asked once the window has
  // closed.
  HWND window = form();
  // Posted, not sent: the message waits in the queue until run() fetches it, so the close happens
  // inside the loop that it has to end.
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(application.run(), 0);
  EXPECT_FALSE(IsWindow(window));
}

}  // namespace

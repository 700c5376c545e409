// The Windows program's window, driven through window messages: the real
// TForm1 on the Win32 back end.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "core/transposition.h"
#include "core/utf8.h"
#include "ui/uquirvel.h"
#include "widgets/win32/native.h"
#include "widgets/win32/text.h"
#include "window_driver.h"

namespace {

using namespace std::literals;
using window_driver::pump_messages;

// Control ids: 100 plus the control's row in the form description.
enum Id {
  id_label1 = 100,
  id_label2,
  id_label3,
  id_memo_klar,
  id_b_kodieren,
  id_memo_geheim,
  id_b_dekodieren,
  id_edit1,
};

constexpr std::u16string_view beispiel =
    u"Temii nh irfsn mcs srsw ncrrlr itn\u00F6nKesam nA fsgnhb sag\u00F6lh Mdb tnetirgtceeu "
    u"auui. \r\n(teeleh ieoAeEsi)\r\n";

std::string printable(std::u16string_view text) { return quirvel::to_utf8(text); }

class Fenster : public ::testing::Test {
 protected:
  Fenster() {
    application.set_title(u"Quirvel");
    Form1 = &application.create_form<TForm1>();
  }
  ~Fenster() override { Form1 = nullptr; }

  HWND form() const { return Form1->native().window(); }
  HWND control(int id) const { return GetDlgItem(form(), id); }
  std::u16string text(int id) const { return widgets::window_text(control(id)); }
  void set_text(int id, std::u16string_view text) const {
    SetWindowTextW(control(id), widgets::wide(text).c_str());
  }
  void click(int id) const { SendMessageW(control(id), BM_CLICK, 0, 0); }

  widgets::Application application;
};

LOGFONTW font_of(HWND window) {
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof(font), &font);
  return font;
}

TEXTMETRICW metrics_of_font(HWND window, std::u16string_view sample, SIZE& extent) {
  widgets::MeasuringContext context(
      window, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics{};
  GetTextMetricsW(context.get(), &metrics);
  std::wstring text = widgets::wide(sample);
  GetTextExtentPoint32W(context.get(), text.c_str(), static_cast<int>(text.size()), &extent);
  return metrics;
}

TEST_F(Fenster, WindowAsDesigned) {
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
  EXPECT_EQ(style & WS_CAPTION, static_cast<DWORD>(WS_CAPTION));
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  EXPECT_EQ(reinterpret_cast<HGDIOBJ>(GetClassLongPtrW(form(), GCLP_HBRBACKGROUND)),
            GetStockObject(WHITE_BRUSH));
}

TEST_F(Fenster, ControlsAsDesigned) {
  struct Row {
    int id;
    std::u16string_view window_class;
    RECT place;  // left, top, right, bottom
    std::u16string_view text;
    bool tab_stop;
    int font_height;
  };
  const Row rows[] = {
      {id_label1, u"Static", {24, 16, 75, 32}, u"Klartext", false, -13},
      {id_label2, u"Static", {24, 288, 98, 304}, u"Geheimtext", false, -13},
      {id_label3, u"Static", {320, 12, 358, 28}, u"Modul", false, -13},
      {id_memo_klar, u"Edit", {16, 40, 561, 273}, u"", true, -12},
      {id_b_kodieren, u"Button", {440, 8, 561, 33}, u"Kodieren", true, -13},
      {id_memo_geheim, u"Edit", {16, 312, 561, 545}, beispiel, true, -12},
      {id_b_dekodieren, u"Button", {440, 280, 561, 305}, u"Dekodieren", true, -13},
      {id_edit1, u"Edit", {376, 8, 425, 32}, u"3", true, -13},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    HWND window = control(row.id);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window_driver::class_name(window), row.window_class);
    EXPECT_EQ(text(row.id), row.text);
    auto style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
    EXPECT_EQ((style & WS_TABSTOP) != 0, row.tab_stop);
    LOGFONTW font = font_of(window);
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
      EXPECT_EQ(place.bottom - place.top, metrics.tmHeight + 4 * GetSystemMetrics(SM_CYEDGE));
    } else {
      EXPECT_EQ(place.right, row.place.right);
      EXPECT_EQ(place.bottom, row.place.bottom);
    }
  }
}

TEST_F(Fenster, MemosWrapWantReturnAndHaveNoScrollBarsOrLimit) {
  for (int id : {id_memo_klar, id_memo_geheim}) {
    SCOPED_TRACE(id);
    auto style = static_cast<DWORD>(GetWindowLongW(control(id), GWL_STYLE));
    EXPECT_TRUE(style & ES_MULTILINE);
    EXPECT_TRUE(style & ES_WANTRETURN);
    EXPECT_FALSE(style & (ES_AUTOHSCROLL | WS_HSCROLL | WS_VSCROLL));
  }
  auto label_style = static_cast<DWORD>(GetWindowLongW(control(id_label1), GWL_STYLE));
  EXPECT_TRUE(label_style & SS_NOPREFIX);
}

TEST_F(Fenster, LabelsShowTheWhiteBackground) {
  HDC context = CreateCompatibleDC(nullptr);
  LRESULT brush = SendMessageW(form(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(context),
                               reinterpret_cast<LPARAM>(control(id_label2)));
  EXPECT_EQ(reinterpret_cast<HGDIOBJ>(brush), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(GetBkColor(context), RGB(255, 255, 255));
  DeleteDC(context);
}

TEST_F(Fenster, ClicksTransposeIntoTheOtherMemo) {
  struct Row {
    int button;
    std::u16string_view modul_text;
    std::u16string_view quelle;
    std::u16string_view ziel;
    std::u16string_view modul_text_danach;
  };
  const Row rows[] = {
      {id_b_kodieren, u"3", u"abcdef", u"adbecf\r\n", u"3"},
      {id_b_kodieren, u"4", u"abcdefgh", u"aebfcgdh\r\n", u"4"},
      {id_b_kodieren, u"  5", u"abcdefgh", u"afbgchde\r\n", u"  5"},
      {id_b_kodieren, u"$10", u"abcdef", u"abcdef\r\n", u"$10"},
      {id_b_kodieren, u"3", u"", u"\r\n", u"3"},
      {id_b_kodieren, u"3", u"ab, cd!\r\nef\r\n", u"ad, be!\r\ncf\r\n\r\n", u"3"},
      // A Modul below 3 is used as 3, and the field says so.
      {id_b_kodieren, u"2", u"abcdef", u"adbecf\r\n", u"3"},
      {id_b_kodieren, u"1", u"abcdef", u"adbecf\r\n", u"3"},
      {id_b_kodieren, u"0", u"abcdef", u"adbecf\r\n", u"3"},
      {id_b_kodieren, u"-7", u"abcdef", u"adbecf\r\n", u"3"},
      {id_b_dekodieren, u"3", u"adbecf", u"abcdef\r\n", u"3"},
      {id_b_dekodieren, u"4", u"aebfcgdh\r\n", u"abcdefgh\r\n\r\n", u"4"},
      {id_b_dekodieren, u"-7", u"ad, be!\r\ncf", u"ab, cd!\r\nef\r\n", u"3"},
  };
  for (const Row& row : rows) {
    int source = row.button == id_b_kodieren ? id_memo_klar : id_memo_geheim;
    int target = row.button == id_b_kodieren ? id_memo_geheim : id_memo_klar;
    SCOPED_TRACE(printable(row.modul_text) + " / " + printable(row.quelle));
    set_text(id_edit1, row.modul_text);
    set_text(source, row.quelle);
    click(row.button);
    EXPECT_EQ(text(target), row.ziel);
    EXPECT_EQ(text(source), row.quelle);
    EXPECT_EQ(text(id_edit1), row.modul_text_danach);
  }
}

TEST_F(Fenster, DekodierenRightAfterStartDecodesTheSample) {
  click(id_b_dekodieren);
  std::u16string klartext = text(id_memo_klar);
  EXPECT_EQ(klartext, quirvel::dekodieren(beispiel, 3) + u"\r\n");
  EXPECT_TRUE(klartext.ends_with(u"\r\n\r\n"));
  EXPECT_EQ(text(id_memo_geheim), beispiel);
}

TEST_F(Fenster, KodierenThenDekodierenBringsThePlaintextBack) {
  // Umlauts, ß, and characters no Windows code page of Western Europe holds.
  const std::u16string klartext =
      u"Gr\u00FC\u00DFe aus K\u00F6ln \u2014 \u0395\u03BB\u03BB\u03AC\u03B4\u03B1, "
      u"\u041C\u043E\u0441\u043A\u0432\u0430, \u6771\u4EAC \U0001F600 \u20AC\r\n"
      u"\u00C4\u00D6\u00DC \u00E4\u00F6\u00FC \u0141\u00F3d\u017A";
  set_text(id_memo_klar, klartext);
  set_text(id_edit1, u"5");
  click(id_b_kodieren);
  std::u16string geheimtext = text(id_memo_geheim);
  EXPECT_EQ(geheimtext, quirvel::kodieren(klartext, 5) + u"\r\n");
  click(id_b_dekodieren);
  EXPECT_EQ(text(id_memo_klar), klartext + u"\r\n\r\n");
  EXPECT_EQ(text(id_memo_geheim), geheimtext);
}

TEST_F(Fenster, TypedCharactersBeyondWindows1252Arrive) {
  window_driver::show_and_activate(form());
  for (char16_t character : u"\u00E4\u03A9\u0416\u20AC"sv) {
    window_driver::type_character(control(id_memo_klar), character);
  }
  SendMessageW(control(id_edit1), EM_SETSEL, 1, 1);
  window_driver::type_character(control(id_edit1), u'\u0663');
  EXPECT_EQ(text(id_memo_klar), u"\u00E4\u03A9\u0416\u20AC");
  EXPECT_EQ(text(id_edit1), u"3\u0663");
}

TEST_F(Fenster, MoreThan32KCharactersFitInAMemoAndTheField) {
  std::u16string lang;
  while (lang.size() < 40000) lang += u"Klartext und Geheimtext, Zeile um Zeile.\r\n";
  set_text(id_memo_klar, lang);
  click(id_b_kodieren);
  EXPECT_EQ(text(id_memo_geheim), quirvel::kodieren(lang, 3) + u"\r\n");

  // Typing is bound by the control's limit, unlike setting the text.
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

TEST_F(Fenster, ConversionErrorsChangeNothing) {
  std::vector<std::u16string> shown;
  application.set_error_display([&](std::u16string_view message) { shown.emplace_back(message); });
  struct Row {
    int button;
    std::u16string_view modul_text;
    std::u16string_view message;
  };
  const Row rows[] = {
      {id_b_kodieren, u"abc", u"'abc' is not a valid integer value."},
      {id_b_kodieren, u"", u"'' is not a valid integer value."},
      {id_b_dekodieren, u"3.5", u"'3.5' is not a valid integer value."},
      {id_b_dekodieren, u"12 ", u"'12 ' is not a valid integer value."},
      {id_b_kodieren, u"\u00E4\u20AC", u"'\u00E4\u20AC' is not a valid integer value."},
  };
  set_text(id_memo_klar, u"abcdef");
  for (const Row& row : rows) {
    SCOPED_TRACE(printable(row.modul_text));
    shown.clear();
    set_text(id_edit1, row.modul_text);
    click(row.button);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front(), row.message);
    EXPECT_EQ(text(id_edit1), row.modul_text);
    EXPECT_EQ(text(id_memo_klar), u"abcdef");
    EXPECT_EQ(text(id_memo_geheim), beispiel);
  }
}

TEST_F(Fenster, TheErrorBoxShowsTheMessageWithAnErrorIcon) {
  window_driver::show_and_activate(form());
  set_text(id_edit1, u"abc");
  window_driver::ErrorBox box =
      window_driver::close_error_box_during([&] { click(id_b_kodieren); });
  ASSERT_TRUE(box.opened);
  EXPECT_EQ(box.title, u"Quirvel");
  EXPECT_EQ(box.text, u"'abc' is not a valid integer value.");
  EXPECT_TRUE(box.has_error_icon);
  EXPECT_EQ(text(id_memo_geheim), beispiel);
  EXPECT_TRUE(IsWindowEnabled(form()));

  // The program goes on.
  set_text(id_edit1, u"3");
  click(id_b_kodieren);
  EXPECT_EQ(text(id_memo_geheim), quirvel::kodieren(u"", 3) + u"\r\n");
}

TEST_F(Fenster, TabGoesRoundTheControlsInTabOrder) {
  window_driver::show_and_activate(form());
  ASSERT_EQ(GetFocus(), control(id_memo_klar));

  const int forward[] = {id_b_kodieren, id_memo_geheim, id_b_dekodieren, id_edit1, id_memo_klar};
  for (int expected : forward) {
    window_driver::press_key(VK_TAB);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), expected);
  }
  {
    window_driver::ShiftHeld shift;
    window_driver::press_key(VK_TAB);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), id_edit1);
    window_driver::press_key(VK_TAB);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), id_b_dekodieren);
  }
  EXPECT_EQ(text(id_memo_klar), u"") << "Tab is not typed into a memo";
}

TEST_F(Fenster, OnlyTheFieldSelectsAllWhenTabbedInto) {
  set_text(id_edit1, u"12345");
  window_driver::show_and_activate(form());
  window_driver::press_key(VK_TAB);  // b_kodieren
  window_driver::press_key(VK_TAB);  // memo_geheim
  window_driver::Selection memo = window_driver::selection(control(id_memo_geheim));
  EXPECT_EQ(memo.start, memo.end);
  window_driver::press_key(VK_TAB);  // b_dekodieren
  window_driver::press_key(VK_TAB);  // Edit1
  window_driver::Selection field = window_driver::selection(control(id_edit1));
  EXPECT_EQ(field.start, 0u);
  EXPECT_EQ(field.end, 5u);
}

TEST_F(Fenster, ReturnStartsALineInAMemo) {
  window_driver::show_and_activate(form());
  window_driver::type_character(control(id_memo_klar), u'a');
  window_driver::press_key(VK_RETURN);
  window_driver::type_character(control(id_memo_klar), u'b');
  EXPECT_EQ(text(id_memo_klar), u"a\r\nb");
}

TEST_F(Fenster, SpaceClicksTheFocusedButton) {
  window_driver::show_and_activate(form());
  window_driver::press_key(VK_TAB);
  ASSERT_EQ(GetFocus(), control(id_b_kodieren));
  window_driver::press_key(VK_SPACE);
  EXPECT_EQ(text(id_memo_geheim), u"\r\n");
}

TEST_F(Fenster, ClosingTheWindowEndsTheMessageLoop) {
  HWND window = form();
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(application.run(), 0);
  EXPECT_FALSE(IsWindow(window));
}

}  // namespace

// What only Win32 can show of the window as designed, through window
// messages: the real TForm1 on the Win32 back end, its classes, styles,
// places and fonts (the window's behaviour is ui/tests' suite).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "ui/tests/win32/driver.h"

namespace {

class Win32Form : public FormFixture {};

// A control that was given no font answers with a null handle; the structure then stays zeroed and
// the check of the face name fails.
LOGFONTW font_of(HWND window) {
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof(font), &font);
  return font;
}

// Measures in the font the control really uses, so the expected sizes follow whatever font Windows
// or Wine has put in place of the one asked for.
TEXTMETRICW metrics_of_font(HWND window, std::u16string_view sample, SIZE& extent) {
  widgets::MeasuringContext context(
      window, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics{};
  GetTextMetricsW(context.get(), &metrics);
  std::wstring text = widgets::wide(sample);
  GetTextExtentPoint32W(context.get(), text.c_str(), static_cast<int>(text.size()), &extent);
  return metrics;
}

TEST_F(Win32Form, WindowAsDesigned) {
  EXPECT_EQ(widgets::window_text(form()), u"Quirvel");
  RECT window{};
  GetWindowRect(form(), &window);
  EXPECT_EQ(window.left, 192);
  EXPECT_EQ(window.top, 122);
  RECT client{};
  GetClientRect(form(), &client);
  // A client rectangle starts at 0, 0, so right and bottom are its width and height.
  EXPECT_EQ(client.right, 578);
  EXPECT_EQ(client.bottom, 561);

  auto style = static_cast<DWORD>(GetWindowLongW(form(), GWL_STYLE));
  // WS_CAPTION consists of two bits, one of them WS_BORDER. Comparing the whole mask keeps a
  // window with just a border from passing.
  EXPECT_EQ(style & WS_CAPTION, static_cast<DWORD>(WS_CAPTION));
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  EXPECT_EQ(reinterpret_cast<HGDIOBJ>(GetClassLongPtrW(form(), GCLP_HBRBACKGROUND)),
            GetStockObject(WHITE_BRUSH));
}

TEST_F(Win32Form, ControlsAsDesigned) {
  struct Row {
    int id;
    std::u16string_view window_class;
    RECT place;  // left, top, right, bottom
    std::u16string_view text;
    bool tab_stop;
    int font_height;
  };
  // A negative font height asks for the height of the characters, a positive one for that of the
  // whole line cell. For labels just left and top of the place are compared, and for Edit1 all but
  // the bottom, as their other sides depend on the font.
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
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(driver::class_name(window), row.window_class);
    auto style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
    EXPECT_EQ((style & WS_TABSTOP) != 0, row.tab_stop);
    LOGFONTW font = font_of(window);
    EXPECT_EQ(widgets::from_wide(font.lfFaceName), u"Verdana");
    EXPECT_EQ(font.lfHeight, row.font_height);
    EXPECT_EQ(font.lfWeight, FW_NORMAL);
    EXPECT_EQ(font.lfCharSet, ANSI_CHARSET);

    RECT place = driver::place_in_parent(window);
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
      // The field is as high as a line of its font plus four edges. With a line of 16 pixels and
      // edges of 2, that is 16 + 8 = 24, the designed 8 to 32.
      EXPECT_EQ(place.bottom - place.top, metrics.tmHeight + 4 * GetSystemMetrics(SM_CYEDGE));
    } else {
      // Memos and buttons keep their designed size whatever the font.
      EXPECT_EQ(place.right, row.place.right);
      EXPECT_EQ(place.bottom, row.place.bottom);
    }
  }
}

TEST_F(Win32Form, MemosWrapWantReturnAndHaveNoScrollBarsOrLimit) {
  for (int id : {id_memo_klar, id_memo_geheim}) {
    SCOPED_TRACE(id);
    auto style = static_cast<DWORD>(GetWindowLongW(control(id), GWL_STYLE));
    EXPECT_TRUE(style & ES_MULTILINE);
    EXPECT_TRUE(style & ES_WANTRETURN);
    // A multiline edit control wraps its lines as long as it has neither ES_AUTOHSCROLL nor
    // WS_HSCROLL.
    EXPECT_FALSE(style & (ES_AUTOHSCROLL | WS_HSCROLL | WS_VSCROLL));
  }
  auto label_style = static_cast<DWORD>(GetWindowLongW(control(id_label1), GWL_STYLE));
  // With SS_NOPREFIX an ampersand in a caption is shown as it is, not taken as the mark of an
  // access key.
  EXPECT_TRUE(label_style & SS_NOPREFIX);
}

TEST_F(Win32Form, LabelsShowTheWhiteBackground) {
  HDC context = CreateCompatibleDC(nullptr);
  // Plays the part of a label about to paint: the form answers with the brush for the label's area
  // and sets the colour behind its letters in the device context, so both are looked at before the
  // context is deleted.
  LRESULT brush = SendMessageW(form(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(context),
                               reinterpret_cast<LPARAM>(control(id_label2)));
  EXPECT_EQ(reinterpret_cast<HGDIOBJ>(brush), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(GetBkColor(context), RGB(255, 255, 255));
  DeleteDC(context);
}

TEST_F(Win32Form, ClosingTheWindowEndsTheMessageLoop) {
  // The handle is kept from before the loop, so that the window's end can be checked by it
  // afterwards.
  HWND window = form();
  // Posted, not sent, so the message waits in the queue until run() fetches it. If closing did not
  // end the loop, run() would not return and the test would hang.
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(application.run(), 0);
  EXPECT_FALSE(IsWindow(window));
}

}  // namespace

/*
 * Creates the Win32 child windows behind the controls and reads, writes, sizes and clicks them.
 * Creation picks a window class and styles by kind, then sets the font, on which later
 * measurements rest. An edit field gets its height at creation, a label its size whenever
 * set_text() changes its caption. The Control methods keep no copy of text or place but ask the
 * window each time.
 */
#include "widgets/win32/controls.h"

#include <commctrl.h>

#include <new>
#include <string>

#include "widgets/win32/handles.h"
#include "widgets/win32/native.h"
#include "widgets/win32/text.h"

namespace widgets {
namespace {

struct WindowKind {
  const wchar_t* class_name;
  DWORD style;
  DWORD extended_style;
};

WindowKind window_kind(Kind kind) {
  switch (kind) {
    case Kind::label:
      // SS_NOPREFIX draws an ampersand as itself, which also keeps the drawn caption as wide as
      // the one fit_label_to_text() measures.
      return {WC_STATICW, SS_LEFT | SS_NOPREFIX, 0};
    case Kind::memo:
      // No ES_AUTOHSCROLL: the lines wrap at the memo's width.
      return {WC_EDITW, ES_LEFT | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, WS_EX_CLIENTEDGE};
    case Kind::edit:
      return {WC_EDITW, ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case Kind::button:
      return {WC_BUTTONW, BS_PUSHBUTTON, 0};
  }
  return {};
}

HFONT font_of(HWND control) {
  return reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
}

void resize(HWND control, int width, int height) {
  // The zeros are no position: SWP_NOMOVE makes the call ignore them, so the top left corner stays
  // put.
  SetWindowPos(control, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void fit_label_to_text(HWND label) {
  std::wstring caption = wide(window_text(label));
  MeasuringContext context(label, font_of(label));
  SIZE extent{};
  TEXTMETRICW metrics{};
  if (!GetTextExtentPoint32W(context.get(), caption.c_str(), static_cast<int>(caption.size()),
                             &extent) ||
      !GetTextMetricsW(context.get(), &metrics)) {
    throw_last_error("Measuring a label");
  }
  // The width follows the caption, the height only the font.
  resize(label, extent.cx, metrics.tmHeight);
}

// The field is as high as its text plus the sunken edge and an inner margin
// of the edge's size above and below.
void fit_edit_to_font(HWND edit) {
  MeasuringContext context(edit, font_of(edit));
  TEXTMETRICW metrics{};
  if (!GetTextMetricsW(context.get(), &metrics)) throw_last_error("Measuring the edit field");
  RECT place{};
  GetWindowRect(edit, &place);
  // The difference of two screen coordinates is the width, which stays as designed. With a text
  // height of 16 and an edge of 2, the field becomes 16 + 4 * 2 = 24 pixels high.
  resize(edit, place.right - place.left, metrics.tmHeight + 4 * GetSystemMetrics(SM_CYEDGE));
}

// Tabbing into a memo keeps its selection, as it is for the memos of a form
// designer's platform; the dialog keyboard handling would select all of it.
LRESULT CALLBACK memo_procedure(HWND memo, UINT message, WPARAM wparam, LPARAM lparam,
                                UINT_PTR subclass_id, DWORD_PTR) {
  // WM_NCDESTROY is the window's last message, so the subclass comes off here; the message still
  // goes on to the edit control's own procedure.
  if (message == WM_NCDESTROY) RemoveWindowSubclass(memo, memo_procedure, subclass_id);
  LRESULT result = DefSubclassProc(memo, message, wparam, lparam);
  if (message == WM_GETDLGCODE) result &= ~static_cast<LRESULT>(DLGC_HASSETSEL);
  return result;
}

void set_window_text(HWND control, std::u16string_view text) {
  // An edit control refuses a text only when it cannot get the memory for it.
  if (!SetWindowTextW(control, wide(text).c_str())) throw std::bad_alloc();
}

}  // namespace

HWND create_control_window(HWND form, const ControlDescription& description, int id, HFONT font) {
  WindowKind kind = window_kind(description.kind);
  // A tab order of 0 already makes a tab stop; -1 leaves the style out.
  DWORD style = WS_CHILD | WS_VISIBLE | kind.style | (description.tab_order >= 0 ? WS_TABSTOP : 0);
  const Rect& place = description.place;
  HWND control = CreateWindowExW(kind.extended_style, kind.class_name, L"", style, place.left,
                                 place.top, place.width, place.height, form,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleW(nullptr), nullptr);
  if (control == nullptr) throw_last_error("Creating the control " + std::string(description.name));
  // Must come before fit_edit_to_font(), which asks the window for its font.
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

  if (description.kind == Kind::memo || description.kind == Kind::edit) {
    SendMessageW(control, EM_SETLIMITTEXT, 0, 0);  // 0: as long as memory allows
  }
  if (description.kind == Kind::memo && !SetWindowSubclass(control, memo_procedure, 0, 0)) {
    throw_last_error("Setting up the memo " + std::string(description.name));
  }
  if (description.kind == Kind::edit) fit_edit_to_font(control);
  return control;
}

void select_all_unless_clicked(HWND edit) {
  // GetKeyState() is negative while the button is down; a click thus keeps the caret where it
  // lands. The range 0 to -1 selects everything.
  if (GetKeyState(VK_LBUTTON) >= 0) SendMessageW(edit, EM_SETSEL, 0, -1);
}

HBRUSH form_background() { return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)); }

// The background colour behind the letters must match the brush, or the text would stand in boxes
// of another colour. The brush is a stock object, so no caller has to delete it.
HBRUSH paint_on_form_background(HDC context) {
  SetTextColor(context, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(context, RGB(255, 255, 255));
  return form_background();
}

std::u16string Control::text() const { return window_text(BackEnd::native(*this).handle); }

// A label fits its caption anew.
void Control::set_text(std::u16string_view text) {
  HWND handle = BackEnd::native(*this).handle;
  set_window_text(handle, text);
  if (kind() == Kind::label) fit_label_to_text(handle);
}

Rect Control::place() const {
  HWND handle = BackEnd::native(*this).handle;
  RECT place{};
  GetWindowRect(handle, &place);
  // Converts the rectangle's two corners from screen to client coordinates: with the client area
  // starting at x = 300, edges at 310 and 385 become 10 and 85, a width of 75.
  MapWindowPoints(HWND_DESKTOP, GetParent(handle), reinterpret_cast<POINT*>(&place), 2);
  return {place.left, place.top, place.right - place.left, place.bottom - place.top};
}

// SendMessageW() returns only once the click has been handled.
void Button::click() { SendMessageW(BackEnd::native(*this).handle, BM_CLICK, 0, 0); }

}  // namespace widgets

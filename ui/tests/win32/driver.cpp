/*
 * Drives a form by window messages on the test's own thread, handling the queue after posted input
 * so that its effects are there when a call returns. A modal error box would block the thread, so
 * a timer is started before the action and its callback runs inside the box's own loop, where it
 * reads the box and presses OK. The callback gets no context argument, so it shares the timer's id
 * and the record to fill through two file-level variables.
 */
#include "ui/tests/win32/driver.h"

#include <array>

#include "widgets/win32/native.h"
#include "widgets/win32/text.h"

namespace driver {

void pump_messages() {
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    widgets::NativeApplication::dispatch(message);
  }
}

void show_and_activate(HWND window) {
  ShowWindow(window, SW_SHOWNORMAL);
  SetForegroundWindow(window);
  SetActiveWindow(window);
  pump_messages();
}

void press_key(UINT virtual_key) {
  HWND focus = GetFocus();
  UINT scan_code = MapVirtualKeyW(virtual_key, MAPVK_VK_TO_VSC);
  // Bits 0 to 15 hold the repeat count and bits 16 to 23 the scan code; the release adds bit 30,
  // was down, and bit 31, going up. Scan code 0x0F gives 0x000F0001 down and 0xC00F0001 up.
  LPARAM down = 1 | (static_cast<LPARAM>(scan_code) << 16);
  LPARAM up = down | (1 << 30) | (static_cast<LPARAM>(1) << 31);
  PostMessageW(focus, WM_KEYDOWN, virtual_key, down);
  pump_messages();
  // The focus is asked for again, because the key press may have moved it, as Tab does.
  PostMessageW(GetFocus(), WM_KEYUP, virtual_key, up);
  pump_messages();
}

namespace {

// Posted key messages carry no Shift state, so it is set in this thread's key table, where the
// high bit 0x80 means down.
void set_shift(bool down) {
  std::array<BYTE, 256> keys{};
  GetKeyboardState(keys.data());
  keys[VK_SHIFT] = down ? 0x80 : 0;
  keys[VK_LSHIFT] = keys[VK_SHIFT];
  SetKeyboardState(keys.data());
}

}  // namespace

ShiftHeld::ShiftHeld() { set_shift(true); }
ShiftHeld::~ShiftHeld() { set_shift(false); }

void type_character(HWND control, char16_t character) {
  PostMessageW(control, WM_CHAR, character, 1);
  pump_messages();
}

RECT place_in_parent(HWND control) {
  RECT place{};
  GetWindowRect(control, &place);
  // The RECT is passed as two points, its top left and bottom right corners.
  MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
  return place;
}

std::u16string class_name(HWND window) {
  std::array<wchar_t, 256> name{};
  int length = GetClassNameW(window, name.data(), static_cast<int>(name.size()));
  return widgets::from_wide({name.data(), static_cast<std::size_t>(length)});
}

Selection selection(HWND edit) {
  Selection selected{};
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&selected.start),
               reinterpret_cast<LPARAM>(&selected.end));
  return selected;
}

namespace {

// The message box's text is the static control with this id.
constexpr int message_box_text_id = 0xFFFF;
constexpr UINT_PTR no_timer = 0;

ErrorBox* sighting = nullptr;
UINT_PTR timer = no_timer;

BOOL CALLBACK is_error_icon(HWND child, LPARAM found) {
  bool icon_control =
      class_name(child) == u"Static" && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
  if (icon_control && reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0)) ==
                          LoadIconW(nullptr, IDI_ERROR)) {
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK find_message_box(HWND window, LPARAM box) {
  if (class_name(window) == u"#32770" && IsWindowVisible(window)) {
    *reinterpret_cast<HWND*>(box) = window;
    return FALSE;
  }
  return TRUE;
}

// Runs inside the message box's own modal loop.
void CALLBACK look_for_error_box(HWND, UINT, UINT_PTR, DWORD) {
  HWND box = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), find_message_box, reinterpret_cast<LPARAM>(&box));
  // No visible box yet: the timer keeps running and looks again at the next tick.
  if (box == nullptr) return;
  KillTimer(nullptr, timer);
  timer = no_timer;
  sighting->opened = true;
  sighting->title = widgets::window_text(box);
  sighting->text = widgets::window_text(GetDlgItem(box, message_box_text_id));
  EnumChildWindows(box, is_error_icon, reinterpret_cast<LPARAM>(&sighting->has_error_icon));
  // Pressing OK comes last, since it closes the box that the lines above read.
  SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
}

}  // namespace

ErrorBox close_error_box_during(const std::function<void()>& action) {
  ErrorBox seen;
  sighting = &seen;
  timer = SetTimer(nullptr, 0, 20, look_for_error_box);
  action();
  // Without a box the timer is still running, and must stop before the record it would write to
  // goes away.
  if (timer != no_timer) KillTimer(nullptr, timer);
  timer = no_timer;
  sighting = nullptr;
  pump_messages();
  return seen;
}

}  // namespace driver

// Drives a form of the Win32 back end the way a user would, through window
// messages, and watches the error boxes it opens.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace window_driver {

// Handles the thread's waiting messages as the application's loop does.
void pump_messages();

// Shows `window` and makes it the active window.
void show_and_activate(HWND window);

// A key pressed and released on the control that has the keyboard focus.
void press_key(UINT virtual_key);
// Holds the Shift key down for the keys pressed while it lives.
class ShiftHeld {
 public:
  ShiftHeld();
  ~ShiftHeld();
  ShiftHeld(const ShiftHeld&) = delete;
  ShiftHeld& operator=(const ShiftHeld&) = delete;
};

// A character typed into `control`.
void type_character(HWND control, char16_t character);

// The place of a control in its parent's client area.
RECT place_in_parent(HWND control);

std::u16string class_name(HWND window);

struct Selection {
  DWORD start;
  DWORD end;
};
Selection selection(HWND edit);

// What was seen of the modal error box that opened during an action.
struct ErrorBox {
  bool opened = false;
  std::u16string title;
  std::u16string text;
  bool has_error_icon = false;
};

// Runs `action`; a message box that opens on this thread meanwhile is read
// while it is open and then closed with its OK button.
ErrorBox close_error_box_during(const std::function<void()>& action);

}  // namespace window_driver

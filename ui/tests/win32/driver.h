// The fixture of the Win32 back end's own tests, a fresh TForm1 for each,
// and the driver that works a form the way a user would, through window
// messages, and watches the error boxes it opens.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

#include "ui/uquirvel.h"
#include "widgets/win32/native.h"
#include "widgets/win32/text.h"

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

// The program's window, made anew for each test by its own application.
class FormFixture : public ::testing::Test {
 protected:
  FormFixture() {
    application.set_title(u"Quirvel");
    Form1 = &application.create_form<TForm1>();
  }
  ~FormFixture() override { Form1 = nullptr; }

  HWND form() const { return widgets::BackEnd::native(*Form1).window(); }
  HWND control(int id) const { return GetDlgItem(form(), id); }
  std::u16string text(int id) const { return widgets::window_text(control(id)); }
  void set_text(int id, std::u16string_view text) const {
    SetWindowTextW(control(id), widgets::wide(text).c_str());
  }
  void click(int id) const { SendMessageW(control(id), BM_CLICK, 0, 0); }

  widgets::Application application{"quirvel"};
};

namespace driver {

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

}  // namespace driver

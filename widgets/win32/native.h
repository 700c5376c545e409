// The Win32 back end's state behind the widget layer's objects. The back end
// and its tests include it; the program itself sees only widgets/widgets.h.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "widgets/backend.h"
#include "widgets/win32/fonts.h"
#include "widgets/win32/handles.h"

namespace widgets {

struct NativeControl {
  Control& control;
  HWND handle;  // a child of the form's window, destroyed with it
};

struct NativeForm {
  explicit NativeForm(const FormDescription& description);

  HWND window() const { return window_.get(); }
  NativeControl* find(HWND control_handle) const;
  // The control's font: its own, or else the form's.
  HFONT font(const ControlDescription& description);

  // Set for the main window while Application::run() runs: closing it then
  // ends the message loop.
  bool ends_message_loop = false;
  std::vector<std::unique_ptr<NativeControl>> controls;

 private:
  static LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam,
                                           LPARAM lparam) noexcept;
  LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
  void on_command(WPARAM wparam, LPARAM lparam);
  void on_activate(WPARAM wparam);
  void on_next_control(WPARAM wparam, LPARAM lparam);
  LRESULT default_button() const;

  FontCache fonts_;  // declared before the window, so it outlives the controls
  HFONT form_font_ = nullptr;
  WindowHandle window_;
  HWND focus_when_inactive_ = nullptr;
};

struct NativeApplication {
  // Gives `message` to the dialog keyboard handling of its top-level window
  // (Tab, Shift+Tab, Space and Return on buttons) or else to its window.
  static void dispatch(MSG& message);
};

}  // namespace widgets

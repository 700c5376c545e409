// The Win32 back end's state behind the widget layer's objects. The back end
// and its tests include it; the program itself sees only widgets/widgets.h.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "widgets/widgets.h"
#include "widgets/win32/fonts.h"
#include "widgets/win32/handles.h"

namespace widgets {

struct NativeControl {
  std::string_view name;
  Kind kind;
  HWND handle = nullptr;  // a child of the form's window, destroyed with it
  std::unique_ptr<Control> control;
  std::function<void(Control& sender)> on_click;

  void click();
};

struct NativeForm {
  explicit NativeForm(const FormDescription& description);

  HWND window() const { return window_.get(); }
  NativeControl* find(HWND control_handle);

  // Set for the main window while Application::run() runs: closing it then
  // ends the message loop.
  bool ends_message_loop = false;
  std::vector<std::unique_ptr<NativeControl>> controls;

 private:
  static LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam,
                                           LPARAM lparam) noexcept;
  LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
  void create_control(const ControlDescription& description, int id, HFONT form_font);
  void on_command(WPARAM wparam, LPARAM lparam);
  void on_activate(WPARAM wparam);
  void on_next_control(WPARAM wparam, LPARAM lparam);

  FontCache fonts_;  // declared before the window, so it outlives the controls
  WindowHandle window_;
  HWND focus_when_inactive_ = nullptr;
};

struct NativeApplication {
  // Gives `message` to the dialog keyboard handling of its top-level window
  // (Tab, Shift+Tab, Space on buttons) or else to its window.
  static void dispatch(MSG& message);
};

}  // namespace widgets

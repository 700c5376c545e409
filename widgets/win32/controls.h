// The four kinds of control as Win32 child windows, and the form's colours.
#pragma once

#include <windows.h>

#include "widgets/widgets.h"

namespace widgets {

// Creates the control of `description` on `form` with the id and font given.
// Throws std::runtime_error when Windows refuses.
HWND create_control_window(HWND form, const ControlDescription& description, int id, HFONT font);

// The edit field selects its whole text when the keyboard, not the mouse,
// gave it the focus.
void select_all_unless_clicked(HWND edit);

HBRUSH form_background();
// Prepares `context` for a control that shows the form's background; returns
// the brush for it.
HBRUSH paint_on_form_background(HDC context);

}  // namespace widgets

// The form: a window of its own class holding the controls of its
// description, with the keyboard handling of a dialog.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "widgets/win32/controls.h"
#include "widgets/win32/native.h"
#include "widgets/win32/resources.h"
#include "widgets/win32/text.h"

namespace widgets {
namespace {

constexpr wchar_t form_class_name[] = L"WidgetsForm";
// Fixed border, caption, system menu and close button; no minimise, no maximise.
constexpr DWORD form_style = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD form_extended_style = 0;

// Controls get the ids from 100 on: IsDialogMessage turns Return and Escape
// into commands for the ids IDOK (1) and IDCANCEL (2), which no control has.
constexpr int first_control_id = 100;

// The form's window class, registered on first use.
ATOM form_class(WNDPROC window_procedure) {
  static const ATOM registered = [window_procedure] {
    INITCOMMONCONTROLSEX common_controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    if (!InitCommonControlsEx(&common_controls)) {
      throw_last_error("Loading the common controls");
    }
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW settings{};
    settings.cbSize = sizeof(settings);
    settings.lpfnWndProc = window_procedure;
    settings.hInstance = instance;
    settings.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(application_icon_id));
    settings.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    settings.hbrBackground = form_background();
    settings.lpszClassName = form_class_name;
    ATOM atom = RegisterClassExW(&settings);
    if (atom == 0) throw_last_error("Registering the window class");
    return atom;
  }();
  return registered;
}

}  // namespace

NativeForm::NativeForm(const FormDescription& description) {
  ATOM window_class = form_class(window_procedure);

  RECT frame{0, 0, description.place.width, description.place.height};
  if (!AdjustWindowRectEx(&frame, form_style, FALSE, form_extended_style)) {
    throw_last_error("Computing the window size");
  }
  // window_ takes the window on its first message, WM_NCCREATE.
  if (CreateWindowExW(form_extended_style, MAKEINTATOM(window_class),
                      wide(description.caption).c_str(), form_style, description.place.left,
                      description.place.top, frame.right - frame.left, frame.bottom - frame.top,
                      nullptr, nullptr, GetModuleHandleW(nullptr), this) == nullptr) {
    throw_last_error("Creating the window");
  }
  form_font_ = fonts_.get(description.font);
}

HFONT NativeForm::font(const ControlDescription& description) {
  return description.font ? fonts_.get(*description.font) : form_font_;
}

NativeControl* NativeForm::find(HWND control_handle) const {
  auto found = std::ranges::find(controls, control_handle, &NativeControl::handle);
  return found == controls.end() ? nullptr : found->get();
}

LRESULT CALLBACK NativeForm::window_procedure(HWND window, UINT message, WPARAM wparam,
                                              LPARAM lparam) noexcept {
  if (message == WM_NCCREATE) {
    auto* created =
        static_cast<NativeForm*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    created->window_.reset(window);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
  }
  auto* form = reinterpret_cast<NativeForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (form == nullptr) return DefWindowProcW(window, message, wparam, lparam);
  if (message == WM_NCDESTROY) {
    // The window is gone: the form must neither destroy it again nor be
    // reached through it.
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    (void)form->window_.release();
    return DefWindowProcW(window, message, wparam, lparam);
  }
  return form->handle(message, wparam, lparam);
}

LRESULT NativeForm::handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      on_command(wparam, lparam);
      return 0;
    case WM_CTLCOLORSTATIC:
      if (NativeControl* label = find(reinterpret_cast<HWND>(lparam));
          label != nullptr && label->control.kind() == Kind::label) {
        return reinterpret_cast<LRESULT>(paint_on_form_background(reinterpret_cast<HDC>(wparam)));
      }
      break;
    case WM_ACTIVATE:
      on_activate(wparam);
      return 0;
    case WM_NEXTDLGCTL:
      on_next_control(wparam, lparam);
      return 0;
    case DM_GETDEFID:
      return default_button();
    case WM_DESTROY:
      if (ends_message_loop) PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window(), message, wparam, lparam);
}

void NativeForm::on_command(WPARAM wparam, LPARAM lparam) {
  NativeControl* control = find(reinterpret_cast<HWND>(lparam));
  if (control == nullptr) return;
  Kind kind = control->control.kind();
  if (kind == Kind::button && HIWORD(wparam) == BN_CLICKED) {
    BackEnd::clicked(static_cast<Button&>(control->control));
  }
  if (kind == Kind::edit && HIWORD(wparam) == EN_SETFOCUS) {
    select_all_unless_clicked(control->handle);
  }
}

// A plain window does not keep its focused control across deactivation; a
// form does, and starts in its first control in tab order.
void NativeForm::on_activate(WPARAM wparam) {
  if (LOWORD(wparam) == WA_INACTIVE) {
    HWND focus = GetFocus();
    if (focus != nullptr && IsChild(window(), focus)) focus_when_inactive_ = focus;
    return;
  }
  HWND target = focus_when_inactive_ != nullptr && IsWindow(focus_when_inactive_)
                    ? focus_when_inactive_
                    : GetNextDlgTabItem(window(), nullptr, FALSE);
  if (target != nullptr) SetFocus(target);
}

// Sent by the dialog keyboard handling and by a memo on Tab: wparam is the
// control to focus when lparam says so, otherwise the direction.
void NativeForm::on_next_control(WPARAM wparam, LPARAM lparam) {
  HWND target = LOWORD(lparam) != 0 ? reinterpret_cast<HWND>(wparam)
                                    : GetNextDlgTabItem(window(), GetFocus(), wparam != 0);
  if (target != nullptr) SetFocus(target);
}

// The dialog keyboard handling asks which button Return presses: as on the
// platform the window was designed on, a focused button is the active
// default. Elsewhere Return presses nothing.
LRESULT NativeForm::default_button() const {
  NativeControl* focused = find(GetFocus());
  if (focused == nullptr || focused->control.kind() != Kind::button) return 0;
  return MAKELRESULT(GetDlgCtrlID(focused->handle), DC_HASDEFID);
}

void NativeDeleter::operator()(NativeForm* form) const { delete form; }

NativePointer<NativeForm> BackEnd::make_form(const FormDescription& description) {
  return NativePointer<NativeForm>(new NativeForm(description));
}

// The dialog keyboard handling walks the controls in the order they were
// made, the Z order, which among the tab stops is the tab order.
NativeControl& BackEnd::add_control(NativeForm& form, const ControlDescription& description,
                                    int row, Control& control) {
  HWND handle = create_control_window(form.window(), description, first_control_id + row,
                                      form.font(description));
  form.controls.push_back(std::make_unique<NativeControl>(control, handle));
  return *form.controls.back();
}

// Windows' accessibility names a control after the label just before it in
// the Z order, where the label was made.
void BackEnd::tie_label(NativeForm&, Control&, Control&) {}

}  // namespace widgets

// The application object: the message loop and the error box.
#include <stdexcept>

#include "widgets/win32/native.h"
#include "widgets/win32/text.h"

namespace widgets {

std::u16string_view line_break() { return u"\r\n"; }

void NativeApplication::dispatch(MSG& message) {
  HWND top_level = message.hwnd != nullptr ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
  if (top_level != nullptr && IsDialogMessageW(top_level, &message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

void NativeDeleter::operator()(NativeApplication* application) const { delete application; }

// Windows finds a program's icon and name in its own file.
NativePointer<NativeApplication> BackEnd::make_application(std::string_view) {
  return NativePointer<NativeApplication>(new NativeApplication);
}

void Application::set_title(std::u16string_view title) { title_ = title; }

int Application::run() {
  if (!main_form_) throw std::logic_error("widgets::Application::run() needs a main form");
  NativeForm& form = BackEnd::native(*main_form_);
  form.ends_message_loop = true;
  ShowWindow(form.window(), SW_SHOWNORMAL);
  UpdateWindow(form.window());
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) NativeApplication::dispatch(message);
  return static_cast<int>(message.wParam);
}

void Application::show_error_box(std::u16string_view message) {
  HWND owner = main_form_ ? BackEnd::native(*main_form_).window() : nullptr;
  // Should even the box fail, there is nothing left to tell the user with.
  MessageBoxW(owner, wide(message).c_str(), wide(title_).c_str(), MB_ICONERROR | MB_OK);
}

}  // namespace widgets

#include "widgets/win32/text.h"

namespace widgets {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::wstring wide(std::u16string_view text) { return {text.begin(), text.end()}; }

std::u16string from_wide(std::wstring_view text) { return {text.begin(), text.end()}; }

std::u16string window_text(HWND window) {
  // The length may be more than the text needs (never less), so the text is
  // cut to what GetWindowTextW copied.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  int copied = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(copied));
  return from_wide(text);
}

}  // namespace widgets

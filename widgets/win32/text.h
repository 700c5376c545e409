// UTF-16 between the widget layer (char16_t) and the W functions (wchar_t,
// 16 bits wide on Windows).
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace widgets {

std::wstring wide(std::u16string_view text);
std::u16string from_wide(std::wstring_view text);

// The whole text of a window, such as a control's contents.
std::u16string window_text(HWND window);

}  // namespace widgets

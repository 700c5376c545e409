// Owners of Win32 handles, and the error of a failed Win32 call.
#pragma once

#include <windows.h>

#include <memory>
#include <string_view>
#include <type_traits>

namespace widgets {

struct WindowDestroyer {
  void operator()(HWND window) const { DestroyWindow(window); }
};
using WindowHandle = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDestroyer>;

struct GdiObjectDeleter {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using FontHandle = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiObjectDeleter>;

// A window's device context with a font selected into it, for measuring text.
class MeasuringContext {
 public:
  MeasuringContext(HWND window, HFONT font);
  ~MeasuringContext();
  MeasuringContext(const MeasuringContext&) = delete;
  MeasuringContext& operator=(const MeasuringContext&) = delete;

  HDC get() const { return context_; }

 private:
  HWND window_;
  HDC context_;
  HGDIOBJ previous_font_;
};

// Throws std::runtime_error naming `step` and the error code GetLastError()
// reports for it.
[[noreturn]] void throw_last_error(std::string_view step);

}  // namespace widgets

/*
 * Borrows a window's device context for an object's lifetime, and turns failed Win32 calls into
 * exceptions.
 */
#include "widgets/win32/handles.h"

#include <stdexcept>
#include <string>

namespace widgets {

MeasuringContext::MeasuringContext(HWND window, HFONT font)
    : window_(window), context_(GetDC(window)) {
  if (context_ == nullptr) throw_last_error("Getting a device context to measure text");
  previous_font_ = SelectObject(context_, font);
}

MeasuringContext::~MeasuringContext() {
  // Deselects the caller's font, which must not be deleted while a context holds it.
  SelectObject(context_, previous_font_);
  ReleaseDC(window_, context_);
}

void throw_last_error(std::string_view step) {
  // Read before the message is built, as allocating may overwrite the thread's error code.
  DWORD code = GetLastError();
  throw std::runtime_error(std::string(step) + " failed (Windows error " + std::to_string(code) +
                           ")");
}

}  // namespace widgets

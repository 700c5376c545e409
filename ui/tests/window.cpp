/*
 * Prepares each window test with the smallest Modul and an error display that collects messages in
 * a list, and supplies the helpers for line breaks, printing and clicks.
 */
#include "ui/tests/window.h"

#include "core/modul.h"
#include "unicode/utf8.h"

std::u16string with_breaks(std::u16string_view text) {
  std::u16string broken;
  for (char16_t character : text) {
    if (character == u'\n') {
      broken += widgets::line_break();
    } else {
      broken += character;
    }
  }
  return broken;
}

std::string printable(std::u16string_view text) { return unicode::to_utf8(text); }

// The program starts with the smallest Modul.
Window::Window() {
  modul = quirvel::smallest_modul;
  widgets::Application::instance().set_error_display(
      [this](std::u16string_view message) { errors.emplace_back(message); });
}

// The display captures `this`, so it is removed before the fixture goes.
Window::~Window() { widgets::Application::instance().set_error_display({}); }

void Window::click(widgets::Button& button, std::u16string_view modul_text) {
  form.Edit1.set_text(modul_text);
  button.click();
}

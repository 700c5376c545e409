// A fresh TForm1 for each test of the window, with the error display
// replaced by a recorder so no test waits for a human to close a box.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ui/uquirvel.h"
#include "widgets/widgets.h"

// `text` with every "\n" turned into the line break of the back end's memos.
std::u16string with_breaks(std::u16string_view text);

// The UTF-8 of `text`, for failure messages.
std::string printable(std::u16string_view text);

class Window : public ::testing::Test {
 protected:
  Window();
  ~Window() override;

  // Sets the Modul field, then clicks the button.
  void click(widgets::Button& button, std::u16string_view modul_text);

  TForm1 form;
  std::vector<std::u16string> errors;  // every message the error display received
};

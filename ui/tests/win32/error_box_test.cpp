// The real error box of the Win32 back end, opened by a click whose Modul
// is no integer.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "ui/tests/win32/driver.h"

namespace {

class Win32ErrorBox : public FormFixture {};

TEST_F(Win32ErrorBox, TheErrorBoxShowsTheMessageWithAnErrorIcon) {
  driver::show_and_activate(form());
  set_text(id_edit1, u"abc");
  const std::u16string geheimtext = text(id_memo_geheim);
  driver::ErrorBox box = driver::close_error_box_during([&] { click(id_b_kodieren); });
  ASSERT_TRUE(box.opened);
  EXPECT_EQ(box.title, u"Quirvel");
  EXPECT_EQ(box.text, u"'abc' is not a valid integer value.");
  EXPECT_TRUE(box.has_error_icon);
  EXPECT_EQ(text(id_memo_geheim), geheimtext);
  EXPECT_TRUE(IsWindowEnabled(form()));

  // The program goes on.
  set_text(id_edit1, u"3");
  click(id_b_kodieren);
  EXPECT_EQ(text(id_memo_geheim), u"\r\n");
}

}  // namespace

// Runs the window's tests with the program's one widgets::Application, which
// every back end needs before it can make a form.
#include <gtest/gtest.h>

#include "widgets/widgets.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  widgets::Application application("quirvel");
  application.set_title(u"Quirvel");
  return RUN_ALL_TESTS();
}

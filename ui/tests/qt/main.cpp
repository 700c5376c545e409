// Runs the window's test classes against one widgets::Application, which owns
// the QApplication. `ui_qt_test NAME [Qt Test options]` runs one class.
#include <QTest>
#include <cstring>
#include <functional>

#include "ui/tests/qt/suites.h"
#include "widgets/widgets.h"

namespace {

struct Suite {
  const char* name;
  std::unique_ptr<QObject> (*make)();
};

constexpr Suite suites[] = {
    {"FormTest", make_form_test},
    {"KeyboardTest", make_keyboard_test},
    {"ErrorBoxTest", make_error_box_test},
    {"AccessibilityTest", make_accessibility_test},
};

}  // namespace

int main(int argc, char** argv) {
  widgets::Application application("quirvel");
  application.set_title(u"Quirvel");

  const char* only = argc > 1 && argv[1][0] != '-' ? argv[1] : nullptr;
  if (only != nullptr) {
    argv[1] = argv[0];
    ++argv;
    --argc;
  }
  int failures = 0;
  bool ran = false;
  for (const Suite& suite : suites) {
    if (only != nullptr && std::strcmp(only, suite.name) != 0) continue;
    ran = true;
    std::unique_ptr<QObject> test = suite.make();
    failures += QTest::qExec(test.get(), argc, argv);
  }
  return ran ? failures : 1;
}

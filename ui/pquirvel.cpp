// Quirvel's entry: the application, its title, the window, the event loop.
#include <exception>

#include "ui/uquirvel.h"
#include "widgets/widgets.h"

namespace {

int quirvel_starten() {
  widgets::Application application;
  application.set_title(u"Quirvel");
  try {
    Form1 = &application.create_form<TForm1>();
  } catch (...) {
    // Without its window the program cannot go on; the error box says why.
    application.handle_exception(std::current_exception());
    return 1;
  }
  return application.run();
}

}  // namespace

// The Windows program is built for UTF-16 throughout, whose entry is wmain.
#ifdef _WIN32
int wmain() { return quirvel_starten(); }
#else
int main() { return quirvel_starten(); }
#endif

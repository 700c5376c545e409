// Quirvel's entry: the application, its title, the window, the event loop.
#include <exception>

#include "ui/uquirvel.h"
#include "widgets/widgets.h"

int main() {
  widgets::Application application("quirvel");
  application.set_title(u"Quirvel");
  try {
    Form1 = &application.create_form<TForm1>();
  } catch (...) {
    // Without its window the program cannot go on; the error box says why.
    application.show_exception(std::current_exception());
    return 1;
  }
  return application.run();
}

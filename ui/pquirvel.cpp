// Quirvel's entry: the application, its title, the window, the event loop.
#include "ui/uquirvel.h"
#include "widgets/widgets.h"

namespace {

int quirvel_starten() {
  widgets::Application application;
  application.set_title(u"Quirvel");
  Form1 = &application.create_form<TForm1>();
  return application.run();
}

}  // namespace

// The Windows program is built for UTF-16 throughout, whose entry is wmain.
#ifdef _WIN32
int wmain() { return quirvel_starten(); }
#else
int main() { return quirvel_starten(); }
#endif

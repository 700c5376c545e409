// The application object: the QApplication, the error box and the event loop.
#include <QIcon>
#include <QMessageBox>

#include "widgets/qt/native.h"

namespace widgets {
namespace {

// The program takes no command line; Qt still wants a program name.
int argument_count = 1;
char program_name[] = "quirvel";
char* arguments[] = {program_name, nullptr};

// Put there by widgets_add_application.
constexpr char application_icon[] = ":/widgets/application-icon.png";

}  // namespace

HighDpiScalingOff::HighDpiScalingOff() { qputenv("QT_ENABLE_HIGHDPI_SCALING", "0"); }

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    Application::instance().handle_exception(std::current_exception());
    return false;
  }
}

NativeApplication::NativeApplication() : qt(argument_count, arguments) {
  QIcon icon(application_icon);
  if (!icon.isNull()) QApplication::setWindowIcon(icon);
  // Lets a Wayland desktop match the window to quirvel.desktop and its icon.
  QGuiApplication::setDesktopFileName(QCoreApplication::applicationName());
}

Application::Application() {
  if (current_ != nullptr) throw std::logic_error("a widgets::Application exists already");
  native_ = std::make_unique<NativeApplication>();
  current_ = this;
}

Application::~Application() {
  main_form_.reset();
  current_ = nullptr;
}

void Application::set_title(std::u16string_view title) {
  title_ = title;
  QGuiApplication::setApplicationDisplayName(to_qstring(title));
}

int Application::run() {
  if (main_form_) main_form_->native().window.show();
  return QApplication::exec();
}

void Application::show_error_box(std::u16string_view message) {
  QWidget* parent = QApplication::activeWindow();
  if (parent == nullptr && main_form_) parent = &main_form_->native().window;
  QMessageBox box(QMessageBox::Critical, to_qstring(title_), to_qstring(message), QMessageBox::Ok,
                  parent);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace widgets

// The application object: the QApplication, the error box and the event loop.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QIcon>
#include <QMessageBox>
#include <stdexcept>

#include "widgets/qt/native.h"

namespace widgets {
namespace {

// Put there by widgets_add_application.
constexpr char application_icon[] = ":/widgets/application-icon.png";

// A plain QWidget window reads to a screen reader as a pane (AT-SPI's
// "filler"); a form's window is a window (a "frame"), named by its caption.
QAccessibleInterface* form_accessible(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr || !widget->property(form_property).toBool()) return nullptr;
  return new QAccessibleWidget(widget, QAccessible::Window);
}

}  // namespace

HighDpiScalingOff::HighDpiScalingOff() { qputenv("QT_ENABLE_HIGHDPI_SCALING", "0"); }

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    handle_exception(std::current_exception());
    return false;
  }
}

NativeApplication::NativeApplication(std::string_view name)
    : program_name(name), arguments{program_name.data(), nullptr}, qt(argument_count, arguments) {
  QIcon icon(application_icon);
  if (!icon.isNull()) QApplication::setWindowIcon(icon);
  // Lets a Wayland desktop match the window to its desktop entry and icon.
  QGuiApplication::setDesktopFileName(QCoreApplication::applicationName());
  QAccessible::installFactory(form_accessible);
}

NativeApplication::~NativeApplication() { QAccessible::removeFactory(form_accessible); }

void NativeDeleter::operator()(NativeApplication* application) const { delete application; }

NativePointer<NativeApplication> BackEnd::make_application(std::string_view name) {
  return NativePointer<NativeApplication>(new NativeApplication(name));
}

void Application::set_title(std::u16string_view title) {
  title_ = title;
  QGuiApplication::setApplicationDisplayName(to_qstring(title));
}

int Application::run() {
  if (!main_form_) throw std::logic_error("widgets::Application::run() needs a main form");
  BackEnd::native(*main_form_).window.show();
  return QApplication::exec();
}

void Application::show_error_box(std::u16string_view message) {
  QWidget* parent = QApplication::activeWindow();
  if (parent == nullptr && main_form_) parent = &BackEnd::native(*main_form_).window;
  QMessageBox box(QMessageBox::Critical, to_qstring(title_), to_qstring(message), QMessageBox::Ok,
                  parent);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace widgets

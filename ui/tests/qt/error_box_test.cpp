// The application's own error box, and exceptions that leave other event
// handlers than a click.
#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QTest>
#include <new>
#include <stdexcept>

#include "ui/tests/qt/driver.h"
#include "ui/tests/qt/suites.h"

// Makes the callable known to Qt's meta-type system, so it can be a test data column and come back
// through QFETCH.
Q_DECLARE_METATYPE(std::function<void()>)

namespace {

// Copies of the box's properties, needed because they are checked after the click has returned and
// the box has closed. The defaults for icon, format and modality differ from the expected values,
// so a box that never showed cannot pass.
struct SeenBox {
  bool found = false;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  QString title;
  QString text;
  Qt::TextFormat format = Qt::AutoText;
  bool modal = false;
};

// Notes what the box shows once it appears, and closes it.
void close_box_when_it_appears(SeenBox& seen) {
  // Captures `seen` by reference: the variable has to live until the timer has fired.
  when_box_appears([&seen](QMessageBox& box) {
    seen = {true,       box.icon(),       box.standardButtons(), box.windowTitle(),
            box.text(), box.textFormat(), box.isModal()};
  });
}

// A receiver whose event handler fails as the test asks.
class Failing : public QObject {
 public:
  explicit Failing(std::function<void()> failure) : failure_(std::move(failure)) {}
  // Runs the failure for whatever event arrives. When it throws, the exception leaves through Qt's
  // event delivery, and the return is not reached.
  bool event(QEvent*) override {
    failure_();
    return true;
  }

 private:
  std::function<void()> failure_;
};

}  // namespace

class ErrorBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { fixture_ = std::make_unique<FormFixture>(); }
  void cleanup() { fixture_.reset(); }

  void box_shows_the_message_with_an_error_icon_and_ok() {
    // Takes away the fixture's recorder, so the application shows its real message box.
    widgets::Application::instance().set_error_display({});
    // Markup and an entity in the field reveal whether the box interprets them: as rich text, the
    // tag would vanish and "&amp;" would shrink to "&".
    fixture_->form->Edit1.set_text(u"abc<b>&amp;");
    const std::u16string geheimtext = fixture_->form->memo_geheim.text();
    SeenBox seen;
    // Must be set up before the click, which does not return until the box is closed.
    close_box_when_it_appears(seen);

    fixture_->click("b_kodieren");

    QVERIFY(seen.found);
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(seen.title, QStringLiteral("Quirvel"));
    QCOMPARE(seen.text, QStringLiteral("'abc<b>&amp;' is not a valid integer value."));
    QCOMPARE(seen.format, Qt::PlainText);
    QVERIFY(seen.modal);
    // The Modul was refused, so the ciphertext must be what it was before the click.
    QVERIFY(fixture_->form->memo_geheim.text() == geheimtext);
  }

  // A Windows edit control would end the text at the NUL; QLineEdit keeps it.
  void a_nul_in_the_field_stays_and_shows_as_a_replacement_character() {
    // Built from single characters because a string constructed from a plain literal would stop at
    // the NUL.
    const std::u16string field{u'\0', u'3'};
    fixture_->form->Edit1.set_text(field);
    fixture_->click("b_kodieren");
    // The field itself keeps the NUL; only the message replaces it, as the next comparison shows.
    QVERIFY(fixture_->form->Edit1.text() == field);
    QCOMPARE(fixture_->errors,
             QStringList{QStringLiteral("'\uFFFD3' is not a valid integer value.")});
  }

  void exceptions_from_any_event_reach_the_error_display_data() {
    QTest::addColumn<std::function<void()>>("failure");
    QTest::addColumn<QString>("message");
    // The exception's own text is shown with a full stop added: "kaputt" becomes "kaputt.". The
    // two rows below expect fixed messages instead of what the exception carries.
    QTest::newRow("runtime error")
        << std::function<void()>([] { throw std::runtime_error("kaputt"); }) << "kaputt.";
    QTest::newRow("allocation failure")
        << std::function<void()>([] { throw std::bad_alloc(); }) << "Out of memory.";
    QTest::newRow("size that cannot be expressed")
        << std::function<void()>([] { throw std::length_error("vector"); }) << "Range check error.";
  }

  void exceptions_from_any_event_reach_the_error_display() {
    QFETCH(std::function<void()>, failure);
    QFETCH(QString, message);
    Failing receiver(failure);
    QEvent event(QEvent::User);
    // sendEvent delivers at once, so the message is already recorded when it returns. An exception
    // that got past the application would end this test here.
    QCoreApplication::sendEvent(&receiver, &event);
    QCOMPARE(fixture_->errors, QStringList{message});

    // The program goes on: the next click works.
    fixture_->click("b_dekodieren");
    QVERIFY(q(fixture_->form->memo_klar.text()).startsWith(QStringLiteral("T\u00F6ten")));
  }

 private:
  std::unique_ptr<FormFixture> fixture_;
};

std::unique_ptr<QObject> make_error_box_test() { return std::make_unique<ErrorBoxTest>(); }

#include "error_box_test.moc"

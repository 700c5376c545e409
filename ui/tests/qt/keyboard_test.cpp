// The keyboard as a user meets it: Tab through the controls, Return in a
// memo, the Modul field selecting its text, and the buttons by key.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "ui/tests/qt/driver.h"
#include "ui/tests/qt/suites.h"

namespace {

// Types `text` key by key; QTest::keyClicks takes ASCII only.
void type(QWidget* widget, const QString& text) {
  for (QChar character : text) {
    // Qt's key codes for Latin-1 letters equal the code of the capital: "ü" (U+00FC) becomes
    // U+00DC, the code of Key_Udiaeresis. The character typed comes from the text argument, so its
    // case is kept. Text beyond the Basic Multilingual Plane would be sent as separate halves.
    auto key = static_cast<Qt::Key>(character.toUpper().unicode());
    QTest::sendKeyEvent(QTest::Click, widget, key, QString(character), Qt::NoModifier);
  }
}

}  // namespace

class KeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    fixture_ = std::make_unique<FormFixture>();
    // Without an active window there is no focus widget to send keys to. If this fails, Qt Test
    // skips the test function.
    QVERIFY(fixture_->activate());
  }
  void cleanup() { fixture_.reset(); }

  void tab_visits_the_controls_in_order() {
    const std::u16string geheimtext = fixture_->form->memo_geheim.text();
    // memo_klar appears at both ends to show that Tab wraps around from the last control to the
    // first.
    const QStringList order = {"memo_klar",    "b_kodieren", "memo_geheim",
                               "b_dekodieren", "Edit1",      "memo_klar"};
    QCOMPARE(focused(), order.front());
    for (qsizetype i = 1; i < order.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(focused(), order.at(i));
    }
    // The focus is now on the last entry, index 5, so the way back starts by expecting index 4,
    // Edit1, and ends at index 0.
    for (qsizetype i = order.size() - 2; i >= 0; --i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
      QCOMPARE(focused(), order.at(i));
    }
    // Tab is never typed into a memo.
    QCOMPARE(q(fixture_->form->memo_klar.text()), QString());
    QVERIFY(fixture_->form->memo_geheim.text() == geheimtext);
  }

  void return_in_a_memo_starts_a_new_line() {
    auto* memo = fixture_->widget<QPlainTextEdit>("memo_klar");
    type(memo, QStringLiteral("Gr\u00FC\u00DFe"));
    QTest::keyClick(memo, Qt::Key_Return);
    type(memo, QStringLiteral("aus K\u00F6ln"));
    // Enter on the number pad must break the line just as Return does.
    QTest::keyClick(memo, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(q(fixture_->form->memo_klar.text()),
             QStringLiteral("Gr\u00FC\u00DFe\naus K\u00F6ln\n"));
  }

  void modul_field_selects_all_when_reached_by_keyboard() {
    auto* edit = fixture_->widget<QLineEdit>("Edit1");
    fixture_->form->Edit1.set_text(u"12345");
    // The focus starts in memo_klar, the first control, so one step backwards wraps round to
    // Edit1, the last.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(edit->selectedText(), QStringLiteral("12345"));

    // Typing replaces the selected Modul.
    QTest::keyClicks(edit, QStringLiteral("7"));
    QCOMPARE(q(fixture_->form->Edit1.text()), QStringLiteral("7"));
  }

  void modul_field_keeps_the_caret_when_clicked() {
    auto* edit = fixture_->widget<QLineEdit>("Edit1");
    // Clicks 4 pixels from the right edge at half height, inside the field. Focus gained by mouse
    // must not select the text, unlike focus gained by Tab.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
    QCOMPARE(QApplication::focusWidget(), edit);
    QVERIFY(!edit->hasSelectedText());
  }

  // Qt's plain-text copy would put a space for a no-break space.
  void copying_from_a_memo_keeps_every_character() {
    const std::u16string text = u"Hallo\u00A0Welt \U0001F600\n\u00E4\u2028\u20AC\u00A0!";
    fixture_->form->memo_klar.set_text(text);
    auto* memo = fixture_->widget<QPlainTextEdit>("memo_klar");
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), q(text));

    // The selection from Ctrl+A survives copying, so cutting takes the whole text again.
    QTest::keyClick(memo, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), q(text));
    QVERIFY(fixture_->form->memo_klar.text().empty());
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    // Pasting has to restore the same characters, including the line separator U+2028, which must
    // not turn into "\n".
    QVERIFY(fixture_->form->memo_klar.text() == text);
  }

  void space_and_return_press_the_focused_button() {
    TForm1& form = *fixture_->form;
    // Three steps lead from memo_klar over b_kodieren and memo_geheim to b_dekodieren.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focused(), QStringLiteral("b_dekodieren"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(q(form.memo_klar.text()).startsWith(QStringLiteral("T\u00F6ten im Krieg")));

    // Replaces the sentence just decoded with a short text whose encoding is known.
    form.memo_klar.set_text(u"Hallo Welt!");
    // Here the key is Backtab, which many platforms send for Shift+Tab; the other tests send Tab
    // with Shift. Two steps go back over memo_geheim to b_kodieren.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focused(), QStringLiteral("b_kodieren"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(q(form.memo_geheim.text()), QStringLiteral("Hleao llWt!\n"));
  }

 private:
  static QString focused() {
    QWidget* widget = QApplication::focusWidget();
    // An empty name stands for no focus, so a comparison fails with a message instead of
    // dereferencing null.
    return widget != nullptr ? widget->objectName() : QString();
  }

  std::unique_ptr<FormFixture> fixture_;
};

std::unique_ptr<QObject> make_keyboard_test() { return std::make_unique<KeyboardTest>(); }

#include "keyboard_test.moc"

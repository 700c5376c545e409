// The two buttons: the Modul read from the field, the transposition from one
// memo into the other, and the error box for a field that is no integer.
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTest>

#include "ui/tests/qt/fixture.h"
#include "ui/tests/qt/suites.h"

namespace {

// Quotes the field exactly as it was entered, so "12 " keeps its trailing space inside the quotes
// and an empty field reads as ''.
QString not_an_integer(const QString& field) {
  return QStringLiteral("'%1' is not a valid integer value.").arg(field);
}

// Letters that move, and characters that must stay where they are: umlauts,
// an accented letter, a no-break space, an emoji (a surrogate pair), a
// combining accent, CJK, a tab and line breaks.
const QString random_text_pool = QStringLiteral(
    "abcxyzABCXYZ0189\u00C4\u00D6\u00DC\u00E4\u00F6\u00FC\u00DF"
    "  .,!?\n\n\u00E9\u00A0\t\u0301\u4E2D");
// Kept apart from the pool because it takes two UTF-16 units: picking single units with at() would
// split the pair.
const QString emoji = QStringLiteral("\U0001F600");

QString random_text(QRandomGenerator& random) {
  QString text;
  // Yields 0 to 199, so empty texts can occur. It counts draws, not characters: each emoji adds
  // two units, and the result can be longer than this number.
  int length = random.bounded(200);
  for (int i = 0; i < length; ++i) {
    if (random.bounded(20) == 0) {
      text += emoji;
    } else {
      text += random_text_pool.at(random.bounded(random_text_pool.size()));
    }
  }
  return text;
}

}  // namespace

class ClickTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { fixture_ = std::make_unique<FormFixture>(); }
  // The reset must happen here and not be left to the next init(): assigning a new fixture there
  // would build it first and then destroy the old one, whose destructor would remove the error
  // recorder the new one had just installed.
  void cleanup() { fixture_.reset(); }

  void click_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("modul");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");  // after the click
    QTest::addColumn<QString>("field");   // after the click
    QTest::addColumn<QString>("error");   // empty: no error box

    const QString kodieren = "b_kodieren";
    const QString dekodieren = "b_dekodieren";
    // Only letters change places, read in steps of the Modul. The letters HalloWelt at positions 0
    // 3 6, 1 4 7, 2 5 8 give HleaolWlt's order "Hle", "aol", "lWt", laid back around the space at
    // index 5 and the "!".
    QTest::newRow("Modul 3") << kodieren << "3" << "Hallo Welt!" << "Hleao llWt!\n" << "3" << "";
    QTest::newRow("Modul 4") << kodieren << "4" << "abcdefghij" << "aeibfjcgdh\n" << "4" << "";
    // A Modul below 3 is raised to 3 and the field rewritten, without an error. $FFFFFFFF belongs
    // here because the hexadecimal value is read as a negative 32-bit number, -1.
    for (const char* below_three : {"2", "1", "0", "-7", "$FFFFFFFF", "-2147483648"}) {
      QTest::addRow("Modul %s becomes 3", below_three)
          << kodieren << below_three << "abcdefghij" << "adgjbehcfi\n" << "3" << "";
    }
    // With nine letters and a step of 12, each letter is the start of its own pass, so nothing
    // moves. The field keeps its spaces, since it is rewritten only when the value is too small.
    QTest::newRow("leading spaces stay") << kodieren << "  12" << "Hallo Welt!" << "Hallo Welt!\n"
                                         << "  12" << "";
    QTest::newRow("largest Modul") << kodieren << "2147483647" << "Hallo Welt!"
                                   << "Hallo Welt!\n" << "2147483647" << "";
    QTest::newRow("line breaks keep their places") << kodieren << "3" << "ab\ncd\n"
                                                   << "ad\nbc\n\n" << "3" << "";
    QTest::newRow("empty memo") << kodieren << "3" << "" << "\n" << "3" << "";
    // A refused field leaves the target memo as the form started it, which for encoding is the
    // sample ciphertext. 2147483648 is one more than the largest 32-bit integer.
    for (const char* wrong : {"abc", "", "12 ", "1 2", "2147483648", "-$3", "3.0"}) {
      QTest::addRow("'%s' is no integer", wrong)
          << kodieren << wrong << "Hallo Welt!" << sample_ciphertext << wrong
          << not_an_integer(wrong);
    }
    QTest::newRow("decode Modul 3") << dekodieren << "3" << "Hleao llWt!" << "Hallo Welt!\n"
                                    << "3" << "";
    QTest::newRow("decode Modul x3") << dekodieren << "x3" << "Hleao llWt!" << "Hallo Welt!\n"
                                     << "x3" << "";
    // The raised Modul applies to decoding as well: with 3, the letters abcd were written as a d b
    // c, and the comma and space stay at indexes 2 and 3.
    QTest::newRow("decode Modul 1") << dekodieren << "1" << "ad, bc" << "ab, cd\n" << "3" << "";
    QTest::newRow("decode largest Modul") << dekodieren << "2147483647" << "adgjbehcfi"
                                          << "adgjbehcfi\n" << "2147483647" << "";
    // The target is empty because memo_klar starts empty and a failed decode does not write to it.
    QTest::newRow("decode 'abc'") << dekodieren << "abc" << "Hleao llWt!" << "" << "abc"
                                  << not_an_integer("abc");
  }

  void click() {
    QFETCH(QString, button);
    QFETCH(QString, modul);
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(QString, field);
    QFETCH(QString, error);
    TForm1& form = *fixture_->form;
    bool encode = button == "b_kodieren";
    // The direction decides which memo is input and which is output, so one set of columns serves
    // both buttons.
    widgets::Memo& source_memo = encode ? form.memo_klar : form.memo_geheim;
    widgets::Memo& target_memo = encode ? form.memo_geheim : form.memo_klar;
    form.Edit1.set_text(modul.toStdU16String());
    source_memo.set_text(source.toStdU16String());

    fixture_->click(button.toLatin1().constData());

    QCOMPARE(q(target_memo.text()), target);
    // The click may write to the target and the field, but must leave its input alone.
    QCOMPARE(q(source_memo.text()), source);
    QCOMPARE(q(form.Edit1.text()), field);
    // Compares the whole list, so a second message fails the test just as a missing one does.
    QCOMPARE(fixture_->errors, error.isEmpty() ? QStringList() : QStringList{error});
  }

  void dekodieren_right_after_start_gives_the_sentence() {
    // Uses the form untouched: the Modul it starts with and its sample ciphertext must fit
    // together.
    fixture_->click("b_dekodieren");
    QCOMPARE(q(fixture_->form->memo_klar.text()),
             QStringLiteral("T\u00F6ten im Krieg ist nach meiner Auffassung um nichts besser als "
                            "gew\u00F6hnlicher Mord. \n(Albert Einstein)\n\n"));
    QCOMPARE(q(fixture_->form->memo_geheim.text()), sample_ciphertext);
    QVERIFY(fixture_->errors.isEmpty());
  }

  // Each add appends a line break, and the ciphertext's own last line break
  // travels back as a character that does not move.
  void kodieren_then_dekodieren_gives_the_text_back() {
    // The fixed seed produces the same texts and Moduln in each run, so a failing round can be
    // repeated.
    QRandomGenerator random(20240611);
    TForm1& form = *fixture_->form;
    for (int round = 0; round < 60; ++round) {
      QString text = random_text(random);
      // Every tenth round takes a Modul near the integer limit, to catch overflow in the stepping.
      // The others range from 3 to the text size plus 5, so some are larger than the text and move
      // nothing.
      int modul = round % 10 == 0 ? 2147483647 - round : 3 + random.bounded(text.size() + 3);
      form.Edit1.set_text(QString::number(modul).toStdU16String());
      form.memo_klar.set_text(text.toStdU16String());

      fixture_->click("b_kodieren");
      QCOMPARE(q(form.memo_geheim.text()).size(), text.size() + 1);
      fixture_->click("b_dekodieren");

      QCOMPARE(q(form.memo_klar.text()), text + "\n\n");
    }
    QVERIFY(fixture_->errors.isEmpty());
  }

 private:
  std::unique_ptr<FormFixture> fixture_;
};

std::unique_ptr<QObject> make_click_test() { return std::make_unique<ClickTest>(); }

#include "click_test.moc"

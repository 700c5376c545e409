// Hostile and unusual input: huge and strange Modul texts, a 10 MB text, and
// characters that a plain-text conversion would lose.
#include <QTest>

#include "core/alphabet.h"
#include "ui/tests/qt/fixture.h"
#include "ui/tests/qt/suites.h"

namespace {

// About ten million characters of German text in lines of 60 to 80.
QString ten_megabytes_of_text() {
  const QString line = QStringLiteral(
      "Zw\u00F6lf Boxk\u00E4mpfer jagen Viktor quer \u00FCber den gro\u00DFen Sylter Deich");
  QString text;
  // Leaves room for the last line, which may go past ten million characters, so the text is built
  // without reallocation.
  text.reserve(10'100'000);
  // Tests the size before each line, so the text ends with a complete line and is at least ten
  // million characters long.
  for (int i = 0; text.size() < 10'000'000; ++i) {
    text += line;
    // The running number makes each line different, so lines that were lost or exchanged would
    // show up in the comparison.
    text += QString::number(i);
    text += QLatin1Char('\n');
  }
  return text;
}

}  // namespace

class InputTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { fixture_ = std::make_unique<FormFixture>(); }
  void cleanup() { fixture_.reset(); }

  void strange_modul_changes_nothing_data() {
    QTest::addColumn<QString>("modul");
    QTest::addColumn<QString>("shown");  // the field text as the error box quotes it

    QString long_number(10'000, QLatin1Char('1'));
    QTest::newRow("10,000 digits") << long_number << long_number;
    QTest::newRow("10,000 letters") << QString(10'000, QLatin1Char('x'))
                                    << QString(10'000, QLatin1Char('x'));
    // Only plain spaces are accepted before the number, as "  12" in ClickTest shows. Tabs,
    // no-break spaces and digits from other scripts are refused.
    QTest::newRow("control character") << "3\u0001" << "3\u0001";
    QTest::newRow("tab") << "\t3" << "\t3";
    QTest::newRow("escape") << "\u001B[2J" << "\u001B[2J";
    // The one row whose two columns differ: the field keeps the NUL, while the message shows
    // U+FFFD. The NUL comes from a QChar because a literal would end at it.
    QTest::newRow("NUL") << QString(QChar(0)) + "3" << "\uFFFD3";
    QTest::newRow("no-break space") << "\u00A03" << "\u00A03";
    QTest::newRow("full-width digit") << "\uFF13" << "\uFF13";
    QTest::newRow("emoji") << "3\U0001F600" << "3\U0001F600";
  }

  void strange_modul_changes_nothing() {
    QFETCH(QString, modul);
    QFETCH(QString, shown);
    TForm1& form = *fixture_->form;
    form.Edit1.set_text(modul.toStdU16String());
    form.memo_klar.set_text(u"Hallo Welt!");
    // Both buttons run against the same form. The first failure has to leave everything as it was,
    // or the checks after the second would fail.
    for (const char* button : {"b_kodieren", "b_dekodieren"}) {
      fixture_->click(button);
      QCOMPARE(q(form.Edit1.text()), modul);
      QCOMPARE(q(form.memo_klar.text()), QStringLiteral("Hallo Welt!"));
      QCOMPARE(q(form.memo_geheim.text()), sample_ciphertext);
    }
    QString message = QStringLiteral("'%1' is not a valid integer value.").arg(shown);
    // One message per button, and both quote the field in the same way.
    QCOMPARE(fixture_->errors, (QStringList{message, message}));
  }

  void ten_megabytes_go_there_and_back() {
    TForm1& form = *fixture_->form;
    QString text = ten_megabytes_of_text();
    form.Edit1.set_text(u"7");
    form.memo_klar.set_text(text.toStdU16String());

    fixture_->click("b_kodieren");
    fixture_->click("b_dekodieren");

    QVERIFY(fixture_->errors.isEmpty());
    // Decoding reads memo_geheim without changing it, so the encoded text can still be measured
    // here: the original plus one line break.
    QCOMPARE(q(form.memo_geheim.text()).size(), text.size() + 1);
    // Compares with == inside QVERIFY, so a mismatch does not try to print texts of ten million
    // characters.
    QVERIFY(q(form.memo_klar.text()) == text + "\n\n");
  }

  void characters_survive_the_memos_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("no-break space") << "Hallo\u00A0Welt \u00A0!";
    QTest::newRow("emoji") << "Gr\u00FC\u00DFe \U0001F600\U0001F44D aus K\u00F6ln";
    // These emoji are sequences of several code points, so a character that moved or got lost
    // would break the flag or the family apart.
    QTest::newRow("flag and family") << "ab \U0001F1E9\U0001F1EA cd "
                                        "\U0001F468\u200D\U0001F469\u200D\U0001F467 ef";
    // Each of these letters takes two UTF-16 units, which must remain neighbours and in order.
    QTest::newRow("supplementary letters") << "x\U0001D400\U00010437y";
    QTest::newRow("combining accents") << "Cafe\u0301 und e\u0308";
    QTest::newRow("other scripts") << "\u4E2D\u6587 \u0639\u0631\u0628\u064A \u05E2\u05D1 Abc";
    QTest::newRow("invisible characters") << "a\u200Bb\uFEFFc\u00ADd\u2060e";
    QTest::newRow("tab and line separator") << "a\tb\u2028c";
    QTest::newRow("Windows-1252 extras") << "\u20AC \u201Equote\u201C \u2013 \u00E9\u00E0\u00F1";
  }

  void characters_survive_the_memos() {
    QFETCH(QString, text);
    TForm1& form = *fixture_->form;
    form.memo_klar.set_text(text.toStdU16String());
    // Checks the memo on its own first, so a character lost by the widget is not blamed on the
    // transposition.
    QCOMPARE(q(form.memo_klar.text()), text);

    fixture_->click("b_kodieren");
    QString encoded = q(form.memo_geheim.text());
    // Must precede the loop: a failed QCOMPARE leaves the function, so at(i) stays within the
    // encoded text.
    QCOMPARE(encoded.size(), text.size() + 1);
    for (qsizetype i = 0; i < text.size(); ++i) {
      // Goes by UTF-16 unit and checks just the characters outside the alphabet, which must keep
      // their index. The letters are covered by decoding below.
      if (!quirvel::im_alphabet(text.at(i).unicode())) QCOMPARE(encoded.at(i), text.at(i));
    }
    fixture_->click("b_dekodieren");
    QCOMPARE(q(form.memo_klar.text()), text + "\n\n");
  }

 private:
  std::unique_ptr<FormFixture> fixture_;
};

std::unique_ptr<QObject> make_input_test() { return std::make_unique<InputTest>(); }

#include "input_test.moc"

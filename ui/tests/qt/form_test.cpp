// The window as the user first sees it: its settings, every control's kind,
// place, text and tab order, and what the rendered window shows.
#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "ui/tests/qt/driver.h"
#include "ui/tests/qt/suites.h"

namespace {

// The controls that take the focus, in the order Tab visits them.
QStringList tab_chain(QWidget& window) {
  QStringList names;
  // The focus chain is a ring that also holds labels and inner widgets, so the walk starts behind
  // the window and stops on coming back to it.
  for (QWidget* w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain()) {
    // Tests the Tab bit alone: a widget with StrongFocus passes because that policy includes it,
    // while one with ClickFocus is left out.
    if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled()) names.append(w->objectName());
  }
  return names;
}

bool has_dark_pixels(const QImage& image, const QRect& region) {
  // QRect's bottom() and right() are the last row and column inside, hence <=. A rectangle at (24,
  // 16) sized 51 by 16 covers x 24 to 74 and y 16 to 31. The region has to lie within the image.
  for (int y = region.top(); y <= region.bottom(); ++y) {
    for (int x = region.left(); x <= region.right(); ++x) {
      // 128 is the middle of the grey scale, so pale edge pixels of smoothed glyphs do not count
      // as text, but their dark cores do.
      if (qGray(image.pixel(x, y)) < 128) return true;
    }
  }
  return false;
}

}  // namespace

class FormTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { fixture_ = std::make_unique<FormFixture>(); }
  void cleanup() { fixture_.reset(); }

  void window_settings() {
    QWidget& window = fixture_->window();
    QCOMPARE(window.windowTitle(), QStringLiteral("Quirvel"));
    QCOMPARE(window.pos(), QPoint(192, 122));
    QCOMPARE(window.size(), QSize(578, 561));
    // Equal minimum and maximum sizes keep the user from resizing the window.
    QCOMPARE(window.minimumSize(), QSize(578, 561));
    QCOMPARE(window.maximumSize(), QSize(578, 561));
    // CustomizeWindowHint switches off the default decorations, so only the title, system menu and
    // close button listed here remain. There is no minimize or maximize button.
    QCOMPARE(window.windowFlags(), Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QCOMPARE(window.palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(window.palette().color(QPalette::WindowText), QColor(Qt::black));
    QVERIFY(window.autoFillBackground());
    QCOMPARE(window.font().family(), QStringLiteral("Verdana"));
    QCOMPARE(window.font().pixelSize(), 13);
    // QFontInfo describes the font really in use, whereas font() only returns what was requested.
    QCOMPARE(QFontInfo(window.font()).pixelSize(), 13);
    // At a ratio of 1, a pixel in the grabbed image has the same coordinates as in the window,
    // which the rendering test relies on.
    QCOMPARE(window.devicePixelRatio(), 1.0);
    QVERIFY(!window.windowIcon().isNull());
    QVERIFY(window.windowIcon().availableSizes().contains(QSize(64, 64)));
  }

  void controls_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("font_pixels");
    // The index in tab_chain(), counted from 0; -1 means that Tab does not stop at the control.
    QTest::addColumn<int>("tab_position");

    QTest::newRow("Label1") << "QLabel" << QRect(24, 16, 51, 16) << "Klartext" << 13 << -1;
    QTest::newRow("Label2") << "QLabel" << QRect(24, 288, 74, 16) << "Geheimtext" << 13 << -1;
    QTest::newRow("Label3") << "QLabel" << QRect(320, 12, 38, 16) << "Modul" << 13 << -1;
    // The text column stays empty for the memos because controls() does not compare their text.
    QTest::newRow("memo_klar") << "QPlainTextEdit" << QRect(16, 40, 545, 233) << "" << 12 << 0;
    QTest::newRow("b_kodieren") << "QPushButton" << QRect(440, 8, 121, 25) << "Kodieren" << 13 << 1;
    QTest::newRow("memo_geheim") << "QPlainTextEdit" << QRect(16, 312, 545, 233) << "" << 12 << 2;
    QTest::newRow("b_dekodieren") << "QPushButton" << QRect(440, 280, 121, 25) << "Dekodieren" << 13
                                  << 3;
    // The height of 24 is not compared, since a line edit is measured against its size hint; the
    // labels' sizes are treated the same way.
    QTest::newRow("Edit1") << "QLineEdit" << QRect(376, 8, 49, 24) << "3" << 13 << 4;
  }

  void controls() {
    QFETCH(QString, kind);
    QFETCH(QRect, place);
    QFETCH(QString, text);
    QFETCH(int, font_pixels);
    QFETCH(int, tab_position);
    // The row's name doubles as the control's object name, so the two must stay identical.
    const char* name = QTest::currentDataTag();
    QWidget* widget = fixture_->widget<QWidget>(name);
    QVERIFY(widget != nullptr);

    // className() gives the most derived class that has its own meta-object, so a subclass
    // declared with Q_OBJECT would not match.
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), kind);
    QCOMPARE(widget->parentWidget(), &fixture_->window());
    QCOMPARE(widget->font().pixelSize(), font_pixels);
    QCOMPARE(tab_chain(fixture_->window()).indexOf(QString::fromLatin1(name)), tab_position);
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      // Sized to its caption in the font at hand, from the designed place.
      QCOMPARE(label->pos(), place.topLeft());
      QCOMPARE(label->size(), label->sizeHint());
      // The caption must fit in full on one line and not be cut off at the right.
      QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(text));
      QCOMPARE(label->text(), text);
      QCOMPARE(label->textFormat(), Qt::PlainText);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      // As high as its font needs.
      QCOMPARE(edit->pos(), place.topLeft());
      QCOMPARE(edit->width(), place.width());
      QCOMPARE(edit->height(), edit->sizeHint().height());
    } else {
      // The memos and buttons are the controls that must match their designed rectangle exactly,
      // size included.
      QCOMPARE(widget->geometry(), place);
    }
    if (auto* button = qobject_cast<QPushButton*>(widget)) QCOMPARE(button->text(), text);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) QCOMPARE(edit->text(), text);
  }

  void memos_behave_like_the_platform_memo() {
    for (const char* name : {"memo_klar", "memo_geheim"}) {
      auto* memo = fixture_->widget<QPlainTextEdit>(name);
      QVERIFY(!memo->isReadOnly());
      QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
      QVERIFY(memo->tabChangesFocus());
      QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
      QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
      QCOMPARE(memo->font().family(), QStringLiteral("Verdana"));
    }
    // QLineEdit cuts text at 32767 characters by default; with the limit raised, a longer Modul
    // text would stay whole.
    QCOMPARE(fixture_->widget<QLineEdit>("Edit1")->maxLength(), std::numeric_limits<int>::max());
  }

  // Qt's text document knows no lone CR: it starts a new paragraph, which
  // the memo hands over as its line break, "\n".
  void a_lone_cr_becomes_a_line_break() {
    // Covers both forms: the lone CR and the CR LF pair each come out as a single "\n".
    fixture_->form->memo_klar.set_text(u"ab\rcd\r\nef");
    QVERIFY(fixture_->form->memo_klar.text() == u"ab\ncd\nef");
  }

  void focus_starts_in_memo_klar() {
    // focusWidget() is null as long as no window of the application is active, so activation has
    // to succeed first.
    QVERIFY(fixture_->activate());
    QCOMPARE(QApplication::focusWidget(), fixture_->widget<QWidget>("memo_klar"));
  }

  void rendered_window_shows_white_background_and_captions() {
    QImage image = fixture_->window().grab().toImage();
    QCOMPARE(image.size(), QSize(578, 561));
    // Four points lie two pixels in from the corners, 575 being 578 - 3 and 558 being 561 - 3. The
    // fifth is bare window between the memos: below memo_klar, which ends at y 272, above
    // memo_geheim at 312, and right of Label2.
    for (QPoint corner :
         {QPoint(2, 2), QPoint(575, 2), QPoint(2, 558), QPoint(575, 558), QPoint(200, 290)}) {
      QCOMPARE(QColor(image.pixel(corner)), QColor(Qt::white));
    }
    for (const char* name : {"Label1", "Label2", "Label3"}) {
      QVERIFY2(has_dark_pixels(image, fixture_->widget<QWidget>(name)->geometry()), name);
    }
    // Inside the frames: the captions, the field's "3" and the sample text.
    for (const char* name : {"b_kodieren", "b_dekodieren", "Edit1", "memo_geheim"}) {
      // Shrinks the rectangle by 4 pixels on each side so that a dark frame cannot pass for text.
      // For b_kodieren, 121 by 25 at (440, 8) becomes 113 by 17 at (444, 12).
      QRect inside = fixture_->widget<QWidget>(name)->geometry().adjusted(4, 4, -4, -4);
      QVERIFY2(has_dark_pixels(image, inside), name);
    }
    for (const char* name : {"Label1", "Label2", "Label3"}) {
      QRect label = fixture_->widget<QWidget>(name)->geometry();
      // A label must let the white window show behind its caption instead of painting a background
      // of another colour.
      QCOMPARE(QColor(image.pixel(label.topLeft())), QColor(Qt::white));
    }
  }

 private:
  std::unique_ptr<FormFixture> fixture_;
};

std::unique_ptr<QObject> make_form_test() { return std::make_unique<FormTest>(); }

#include "form_test.moc"

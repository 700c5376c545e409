// What a screen reader learns of the window through Qt's accessibility
// interface, which Qt hands to AT-SPI on Linux: each control's role and name,
// the labels' ties to their fields, and the error box as an alert.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <utility>

#include "ui/tests/qt/driver.h"
#include "ui/tests/qt/suites.h"

namespace {

// The interfaces that `interface` has the relation `relation` to.
QList<QAccessibleInterface*> related(QAccessibleInterface* interface,
                                     QAccessible::Relation relation) {
  QList<QAccessibleInterface*> others;
  for (const auto& [other, kind] : interface->relations(relation)) others.append(other);
  return others;
}

struct SeenAlert {
  bool found = false;
  QAccessible::Role role = QAccessible::NoRole;
  QString name;
  QString text;  // the message, as the box's name, value or description reads it
};

// Reads the box through its accessible interface once it appears, and
// closes it.
void read_box_when_it_appears(SeenAlert& seen) {
  when_box_appears([&seen](QMessageBox& box) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(&box);
    seen.found = interface != nullptr;
    if (!seen.found) return;
    seen.role = interface->role();
    seen.name = interface->text(QAccessible::Name);
    for (QAccessible::Text kind : {QAccessible::Value, QAccessible::Description}) {
      if (interface->text(kind).contains(box.text())) seen.text = interface->text(kind);
    }
  });
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { fixture_ = std::make_unique<FormFixture>(); }
  void cleanup() { fixture_.reset(); }

  void window_is_named_by_its_caption() {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&fixture_->window());
    QVERIFY(window != nullptr);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Quirvel"));
  }

  void controls_have_their_role_and_name_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");  // the label that names it, or empty
    QTest::newRow("memo_klar") << "memo_klar" << QAccessible::EditableText << "Klartext"
                               << "Label1";
    QTest::newRow("b_kodieren") << "b_kodieren" << QAccessible::Button << "Kodieren"
                                << "";
    QTest::newRow("memo_geheim") << "memo_geheim" << QAccessible::EditableText << "Geheimtext"
                                 << "Label2";
    QTest::newRow("b_dekodieren") << "b_dekodieren" << QAccessible::Button << "Dekodieren"
                                  << "";
    QTest::newRow("Edit1") << "Edit1" << QAccessible::EditableText << "Modul"
                           << "Label3";
  }

  void controls_have_their_role_and_name() {
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, label);
    QAccessibleInterface* interface =
        QAccessible::queryAccessibleInterface(widget(control.toLatin1().constData()));
    QVERIFY(interface != nullptr);
    QCOMPARE(interface->role(), role);
    QCOMPARE(interface->text(QAccessible::Name), name);
    QVERIFY(interface->state().focusable);

    // A screen reader also finds the label from the field and the field from
    // the label; the buttons name themselves.
    if (label.isEmpty()) {
      QVERIFY(related(interface, QAccessible::Label).isEmpty());
      return;
    }
    QAccessibleInterface* label_interface =
        QAccessible::queryAccessibleInterface(widget(label.toLatin1().constData()));
    QVERIFY(label_interface != nullptr);
    QCOMPARE(label_interface->role(), QAccessible::StaticText);
    QCOMPARE(label_interface->text(QAccessible::Name), name);
    QCOMPARE(related(interface, QAccessible::Label), QList<QAccessibleInterface*>{label_interface});
    QCOMPARE(related(label_interface, QAccessible::Labelled),
             QList<QAccessibleInterface*>{interface});
  }

  void error_box_is_an_alert_that_reads_its_message() {
    widgets::Application::instance().set_error_display({});
    fixture_->form->Edit1.set_text(u"abc");
    SeenAlert seen;
    read_box_when_it_appears(seen);

    fixture_->click("b_kodieren");

    QVERIFY(seen.found);
    QCOMPARE(seen.role, QAccessible::AlertMessage);
    QCOMPARE(seen.name, QStringLiteral("Quirvel"));
    QVERIFY2(!seen.text.isEmpty(), "the box's interface does not read its message");
  }

 private:
  QWidget* widget(const char* name) { return fixture_->widget<QWidget>(name); }

  std::unique_ptr<FormFixture> fixture_;
};

std::unique_ptr<QObject> make_accessibility_test() { return std::make_unique<AccessibilityTest>(); }

#include "accessibility_test.moc"

#include "ui/uquirvel.h"

#include <string>

#include "core/modul.h"
#include "core/transposition.h"

TForm1* Form1 = nullptr;
std::int32_t modul = quirvel::smallest_modul;

TForm1::TForm1()
    : widgets::Form(form1_description),
      memo_klar(memo("memo_klar")),
      b_kodieren(button("b_kodieren")),
      memo_geheim(memo("memo_geheim")),
      b_dekodieren(button("b_dekodieren")),
      Edit1(edit("Edit1")),
      Label1(label("Label1")),
      Label2(label("Label2")),
      Label3(label("Label3")) {
  b_kodieren.on_click([this](widgets::Control& sender) { b_kodierenClick(sender); });
  b_dekodieren.on_click([this](widgets::Control& sender) { b_dekodierenClick(sender); });
}

// Reads the field before any text is touched, so a text that is no integer
// stops the click with every control as it was. A value raised to the
// smallest Modul is shown as the Modul used.
void TForm1::read_modul() {
  quirvel::ModulReading reading = quirvel::modul_lesen(Edit1.text());
  modul = reading.modul;
  if (reading.korrektur) {
    std::string digits = std::to_string(reading.modul);
    Edit1.set_text(std::u16string(digits.begin(), digits.end()));
  }
}

void TForm1::b_kodierenClick(widgets::Control&) {
  read_modul();
  std::u16string geheimtext = quirvel::kodieren(memo_klar.text(), modul);
  memo_geheim.clear();
  memo_geheim.add_line(geheimtext);
}

void TForm1::b_dekodierenClick(widgets::Control&) {
  read_modul();
  std::u16string klartext = quirvel::dekodieren(memo_geheim.text(), modul);
  memo_klar.clear();
  memo_klar.add_line(klartext);
}

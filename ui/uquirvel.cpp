#include "ui/uquirvel.h"

#include <string>

#include "core/modul.h"
#include "core/transposition.h"

TForm1* Form1 = nullptr;
std::int32_t modul = quirvel::smallest_modul;

namespace {

using widgets::Kind;

constexpr widgets::Font window_font{u"Verdana", 13};
constexpr widgets::Font memo_font{u"Verdana", 12};

constexpr std::u16string_view sample_lines[] = {
    u"Temii nh irfsn mcs srsw ncrrlr itn\u00F6nKesam nA fsgnhb sag\u00F6lh Mdb tnetirgtceeu auui. ",
    u"(teeleh ieoAeEsi)",
};

constexpr widgets::ControlDescription controls[] = {
    {.name = "Label1",
     .kind = Kind::label,
     .place = {24, 16, 51, 16},
     .caption = u"Klartext",
     .labelled_control = "memo_klar"},
    {.name = "Label2",
     .kind = Kind::label,
     .place = {24, 288, 74, 16},
     .caption = u"Geheimtext",
     .labelled_control = "memo_geheim"},
    {.name = "Label3",
     .kind = Kind::label,
     .place = {320, 12, 38, 16},
     .caption = u"Modul",
     .labelled_control = "Edit1"},
    {.name = "memo_klar",
     .kind = Kind::memo,
     .place = {16, 40, 545, 233},
     .font = memo_font,
     .tab_order = 0},
    {.name = "b_kodieren",
     .kind = Kind::button,
     .place = {440, 8, 121, 25},
     .caption = u"Kodieren",
     .tab_order = 1},
    {.name = "memo_geheim",
     .kind = Kind::memo,
     .place = {16, 312, 545, 233},
     .lines = sample_lines,
     .font = memo_font,
     .tab_order = 2},
    {.name = "b_dekodieren",
     .kind = Kind::button,
     .place = {440, 280, 121, 25},
     .caption = u"Dekodieren",
     .tab_order = 3},
    {.name = "Edit1",
     .kind = Kind::edit,
     .place = {376, 8, 49, 24},
     .caption = u"3",
     .tab_order = 4},
};

}  // namespace

const widgets::FormDescription form1_description = {
    .caption = u"Quirvel",
    .place = {192, 122, 578, 561},
    .font = window_font,
    .controls = controls,
};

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

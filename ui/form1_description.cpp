// The window as designed, apart from what it does (uquirvel.cpp): the page
// reads it at build time too, for the names of its controls.
#include "ui/uquirvel.h"

namespace {

using widgets::Kind;

constexpr widgets::Font window_font{u"Verdana", 13};
constexpr widgets::Font memo_font{u"Verdana", 12};

// What memo_geheim shows at the start; memo_klar is given no lines. The space that ends the first
// line is part of the text.
constexpr std::u16string_view sample_lines[] = {
    u"Temii nh irfsn mcs srsw ncrrlr itn\u00F6nKesam nA fsgnhb sag\u00F6lh Mdb tnetirgtceeu auui. ",
    u"(teeleh ieoAeEsi)",
};

// Each place is left, top, width and height: b_kodieren ends at 440 + 121 = 561, flush with
// memo_klar at 16 + 545. labelled_control must repeat another entry's name exactly, and the labels
// come before the fields they name. The caption of Edit1 is its starting text, while its
// accessible name comes from Label3. Labels have no tab_order; the others run from 0 to 4 without
// a gap.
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

// Stands outside the unnamed namespace so that other sources can reach it; the fonts and controls
// above are reached through it.
const widgets::FormDescription form1_description = {
    .caption = u"Quirvel",
    .place = {192, 122, 578, 561},
    .font = window_font,
    .controls = controls,
};

// Repairing copying slips: a ciphertext copied by hand with a letter lost or
// a letter added decodes as letters in random order from the slip's column
// on. The repair finds up to two such slips that make the decoding read
// clearly better, and puts back the most likely lost letters.
//
// It works on the letter codes and runs, as knacken does; the byte pipeline
// maps the places of the slips to lines and columns of the text. A changed
// letter moves nothing and needs no repair.
//
// The outline: the Moduls knacken names and their neighbours each get a
// first look (the sweeps of one slip, slip_sweep.h); the best are searched
// for one and two slips (slip_search.h), whose repairs are read in full
// (decoding_cost.h); a repair is claimed only when it reads better than
// every tried Modul's decoding as it is by a margin per slip (tuning.h).
#pragma once

#include <cstdint>
#include <optional>

#include "finder/geheimtext.h"
#include "finder/language_model.h"
#include "repair/repair.h"

namespace quirvel::repair {

// Looks for up to two slips in the copied ciphertext `text` that make its
// decoding with `modul` read clearly better; without a Modul, with the
// Moduls that knacken names first and their neighbours. Above
// searched_whole_up_to letters, only one slip, with the given Modul or the
// one knacken names first. Throws std::invalid_argument as knacken does, and
// for a Modul below quirvel::smallest_modul.
Repair reparieren(const finder::Geheimtext& text, std::optional<std::int32_t> modul = std::nullopt,
                  const finder::LanguageModel& model = finder::builtin_language_model());

}  // namespace quirvel::repair

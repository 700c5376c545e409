// The names by which the page's WebAssembly modules (finder.cpp,
// raster.cpp) tell its scripts what a call ended with and what kind of slip
// a repair found. Each is written here once: the build writes them into the
// scripts' module names.js (generate_names.cpp), where a script imports each
// by its name in camel case ("no-letters" as noLetters), so that a name a
// script still uses after it changed here fails the build.
#pragma once

namespace quirvel::page {

namespace outcome {
inline constexpr char found[] = "found";                // the finder's candidates or repair
inline constexpr char shown[] = "shown";                // the grid
inline constexpr char no_letters[] = "no-letters";      // the text has no letter of the alphabet
inline constexpr char no_integer[] = "no-integer";      // the Modul field's text is no integer
inline constexpr char too_large[] = "too-large";        // the grid is too large to be shown
inline constexpr char refused_word[] = "refused-word";  // a known word not to be looked for
inline constexpr char out_of_memory[] = "memory";
inline constexpr char failed[] = "failed";  // anything else, with its message
}  // namespace outcome

inline constexpr const char* outcomes[] = {
    outcome::found,     outcome::shown,        outcome::no_letters,    outcome::no_integer,
    outcome::too_large, outcome::refused_word, outcome::out_of_memory, outcome::failed,
};

// The kinds of slip in a repair's report.
namespace slip_kind {
inline constexpr char lost[] = "lost-letter";    // a letter was put back
inline constexpr char added[] = "added-letter";  // a letter was removed
// A character was lost that the language cannot tell (a digit): the
// ciphertext holds a placeholder the grid needs, the decoding shows it unknown.
inline constexpr char unknown[] = "unknown-character";
}  // namespace slip_kind

inline constexpr const char* slip_kinds[] = {slip_kind::lost, slip_kind::added, slip_kind::unknown};

}  // namespace quirvel::page

// quirvel-cli --help: its synopsis and options from cli/options.h, around
// what each command does.
#pragma once

#include <string>

namespace quirvel::cli {

std::string help_text();

}  // namespace quirvel::cli

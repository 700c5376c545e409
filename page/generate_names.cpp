// quirvel-page-names: writes names.js, the module by which the page's
// scripts know the window's controls and what its WebAssembly modules answer,
// from the C++ that defines them: the window's description (ui/) and
// page/outcomes.h. The build runs it under Node.
//
//   quirvel-page-names OUTPUT
#include <cctype>
#include <exception>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "page/outcomes.h"
#include "ui/uquirvel.h"

namespace {

// "no-letters" as a script's name: noLetters.
std::string camel_case(std::string_view name) {
  std::string camel;
  bool capital = false;
  for (char c : name) {
    if (c == '-') {
      capital = true;
    } else {
      camel += capital ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      capital = false;
    }
  }
  return camel;
}

std::string exported(std::string_view name, std::string_view value) {
  return "export const " + std::string(name) + " = \"" + std::string(value) + "\";\n";
}

std::string names_module() {
  std::string js =
      "// The names the page's scripts share with its C++, written by the build\n"
      "// (page/generate_names.cpp): change them where they are defined, not here.\n"
      "\n"
      "// The window's controls (ui/form1_description.cpp), each by its name, which\n"
      "// its element in the page carries as data-name.\n";
  for (const widgets::ControlDescription& control : form1_description.controls) {
    js += exported(control.name, control.name);
  }
  js += "\n// What a call of a WebAssembly module of the page ends with (page/outcomes.h).\n";
  for (const char* outcome : quirvel::page::outcomes) js += exported(camel_case(outcome), outcome);
  js += "\n// The kinds of slip in the finder's report of a repair.\n";
  for (const char* kind : quirvel::page::slip_kinds) js += exported(camel_case(kind), kind);
  return js;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: quirvel-page-names OUTPUT\n";
    return 2;
  }
  try {
    std::ofstream file(argv[1], std::ios::binary);
    file << names_module();
    if (!file.flush()) throw std::runtime_error(std::string("cannot write ") + argv[1]);
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "quirvel-page-names: " << error.what() << "\n";
    return 1;
  }
}

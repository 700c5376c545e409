// The messages of failures the system reports, the same on every platform;
// `reason` is the system's own explanation.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quirvel::cli {

std::runtime_error cannot_open(std::string_view datei, std::string_view reason);
// `datei` absent: standard input.
std::runtime_error cannot_read(const std::optional<std::string>& datei, std::string_view reason);
std::runtime_error cannot_write(std::string_view reason);
std::runtime_error changed_while_read(const std::optional<std::string>& datei);

}  // namespace quirvel::cli

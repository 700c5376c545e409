#include "unicode/message.h"

#include <type_traits>

namespace unicode {
namespace {

// The last unit decides alone: a character beyond ASCII ends in a
// continuation byte or a surrogate, and both are greater than ".".
template <typename Char>
bool ends_after_full_stop(std::basic_string_view<Char> message) {
  return !message.empty() && static_cast<std::make_unsigned_t<Char>>(message.back()) > '.';
}

}  // namespace

bool needs_full_stop(std::string_view message) noexcept { return ends_after_full_stop(message); }
bool needs_full_stop(std::u16string_view message) noexcept { return ends_after_full_stop(message); }

}  // namespace unicode

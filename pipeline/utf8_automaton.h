// UTF-8 checked by a finite automaton whose transitions for one byte are
// packed into one 64-bit word: a state is the position of its six-bit field,
// and that field holds the state that follows the byte. The next state is
// then one shift of the byte's word, which keeps the chain from byte to byte
// a single instruction long.
//
// A state says what the rest of a sequence must be: how many bytes are still
// to come, and the range of the next one. The states and their transitions
// are derived at compile time from what each lead byte announces
// (unicode::utf8_lead), so the automaton accepts exactly what the decoder
// accepts.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "unicode/utf8.h"

namespace quirvel::pipeline {
namespace utf8_automaton {

struct Expectation {
  std::size_t remaining;
  unsigned char low;
  unsigned char high;
  friend constexpr bool operator==(const Expectation&, const Expectation&) = default;
};

constexpr std::size_t field_bits = 6;
constexpr std::size_t complete = 0;  // between sequences
constexpr std::size_t invalid = 1;   // for good

struct States {
  std::array<Expectation, 64 / field_bits> expected{};
  std::size_t count = 2;  // complete and invalid, which expect nothing

  constexpr std::size_t operator[](Expectation expectation) const {
    for (std::size_t state = 2; state < count; ++state) {
      if (expected[state] == expectation) return state;
    }
    return invalid;
  }
  constexpr void add(Expectation expectation) {
    if ((*this)[expectation] == invalid) expected[count++] = expectation;
  }
};

constexpr Expectation continuations(std::size_t remaining) {
  return {remaining, unicode::continuation_low, unicode::continuation_high};
}

// What a lead byte leaves to come, and then each continuation byte.
constexpr States make_states() {
  States states;
  for (std::size_t byte = 0; byte < 256; ++byte) {
    unicode::Utf8Lead lead = unicode::utf8_lead(static_cast<unsigned char>(byte));
    if (lead.length < 2) continue;
    states.add({lead.length - 1, lead.second_low, lead.second_high});
    for (std::size_t remaining = lead.length - 2; remaining > 0; --remaining) {
      states.add(continuations(remaining));
    }
  }
  return states;
}

constexpr States states = make_states();

constexpr std::size_t after(std::size_t state, unsigned char byte) {
  if (state == invalid) return invalid;
  if (state == complete) {
    unicode::Utf8Lead lead = unicode::utf8_lead(byte);
    if (lead.length < 2) return lead.length == 1 ? complete : invalid;
    return states[{lead.length - 1, lead.second_low, lead.second_high}];
  }
  Expectation expected = states.expected[state];
  if (byte < expected.low || byte > expected.high) return invalid;
  return expected.remaining == 1 ? complete : states[continuations(expected.remaining - 1)];
}

inline constexpr std::array<std::uint64_t, 256> transitions = [] {
  std::array<std::uint64_t, 256> words{};
  for (std::size_t byte = 0; byte < 256; ++byte) {
    for (std::size_t state = 0; state < states.count; ++state) {
      std::uint64_t next = after(state, static_cast<unsigned char>(byte)) * field_bits;
      words[byte] |= next << (state * field_bits);
    }
  }
  return words;
}();

}  // namespace utf8_automaton

// The automaton over a text, byte after byte.
class Utf8Check {
 public:
  // x86 shifts count modulo 64 anyway, so the mask costs no instruction.
  void step(unsigned char byte) { state_ = utf8_automaton::transitions[byte] >> (state_ & 63); }
  // Whether the bytes so far are valid UTF-8 and end with a whole sequence.
  bool complete() const { return (state_ & 63) == utf8_automaton::complete; }

 private:
  std::uint64_t state_ = utf8_automaton::complete;
};

}  // namespace quirvel::pipeline

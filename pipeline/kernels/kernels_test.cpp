// Every kernel that this processor runs against the portable one, pass by
// pass, on random texts in both encodings: the same letters, the same
// verdict on UTF-8 with an invalid sequence at every position, the same
// bytes written.
#include "pipeline/kernels/kernels.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/alphabet.h"
#include "pipeline/letter_bytes.h"
#include "pipeline/random_texts_for_tests.h"

namespace quirvel::pipeline {
namespace {

// Whether the text is valid, and then its letters' codes.
std::pair<bool, std::vector<std::uint8_t>> first_pass(CollectPass collect, std::string_view text) {
  std::vector<std::uint8_t> codes(text.size());
  Collected collected = collect(text, codes.data());
  codes.resize(collected.valid ? collected.letters : 0);
  return {collected.valid, codes};
}

void expect_same_first_pass(CollectPass Kernels::*pass, std::string_view text) {
  auto expected = first_pass(portable_kernels.*pass, text);
  for (const Kernels* kernel : supported_kernels()) {
    ASSERT_EQ(first_pass(kernel->*pass, text), expected)
        << kernel->name << ", text " << testing::PrintToString(std::string(text));
  }
}

void expect_same_check(std::string_view text) {
  bool expected = portable_kernels.check_utf8(text);
  for (const Kernels* kernel : supported_kernels()) {
    ASSERT_EQ(kernel->check_utf8(text), expected)
        << kernel->name << ", text " << testing::PrintToString(std::string(text));
  }
}

// The text written in two stretches, split at `split`, and the number of
// codes used.
std::pair<std::string, std::size_t> second_pass(WritePass write, std::string_view text,
                                                std::size_t split,
                                                std::span<const std::uint8_t> codes) {
  // Exactly the room the second pass may use, so that the sanitizers see
  // any byte written beyond it.
  std::vector<char> output(2 * text.size() + 16);
  WritePosition at{output.data(), 0};
  at = write(text, 0, split, codes, at);
  at = write(text, split, text.size(), codes, at);
  return {std::string(output.data(), at.out), at.next};
}

void expect_same_second_pass(WritePass Kernels::*pass, std::string_view text, std::size_t split,
                             std::span<const std::uint8_t> codes) {
  auto expected = second_pass(portable_kernels.*pass, text, split, codes);
  for (const Kernels* kernel : supported_kernels()) {
    ASSERT_EQ(second_pass(kernel->*pass, text, split, codes), expected)
        << kernel->name << ", text " << testing::PrintToString(std::string(text)) << ", split at "
        << split;
  }
}

std::vector<std::uint8_t> random_codes(std::mt19937& random, std::size_t count) {
  std::uniform_int_distribution<int> code(0, letter_count - 1);
  std::vector<std::uint8_t> codes(count);
  for (std::uint8_t& c : codes) c = static_cast<std::uint8_t>(code(random));
  return codes;
}

// Where a stretch may start: not just after an umlaut's lead byte.
std::size_t random_split(std::mt19937& random, std::string_view text) {
  std::size_t split = std::uniform_int_distribution<std::size_t>(0, text.size())(random);
  while (split > 0 && split < text.size() &&
         static_cast<unsigned char>(text[split - 1]) == umlaut_lead) {
    ++split;
  }
  return split;
}

TEST(EveryKernel, CollectsWhatThePortableOneCollects) {
  std::mt19937 random(1216);
  std::uniform_int_distribution<std::size_t> length(0, 200);
  for (int round = 0; round < 2000; ++round) {
    for (const std::string& text :
         {random_utf8(random, length(random)), random_bytes(random, length(random))}) {
      expect_same_first_pass(&Kernels::collect_utf8, text);
      expect_same_check(text);
    }
    expect_same_first_pass(&Kernels::collect_windows1252, random_bytes(random, length(random)));
  }
}

TEST(EveryKernel, FindsAnInvalidSequenceAtEveryPosition) {
  std::mt19937 random(17);
  each_broken_utf8(random, 10, [](std::string_view broken) {
    expect_same_first_pass(&Kernels::collect_utf8, broken);
    expect_same_check(broken);
  });
}

// Every pair of bytes, followed by the bytes that end, continue or cut short
// a sequence, where a block of 16 bytes ends before the pair, in it, or
// after it.
TEST(EveryKernel, ChecksEveryPairOfBytesAtABlockEnd) {
  const unsigned char thirds[] = {'a', 0x80, 0x9F, 0xA0, 0xBF, 0xC3};
  const unsigned char fourths[] = {'a', 0x80, 0xBF};
  for (std::size_t start : {13, 14, 15, 16}) {
    std::string text(34, 'a');
    for (int first = 0; first < 256; ++first) {
      for (int second = 0; second < 256; ++second) {
        for (unsigned char third : thirds) {
          for (unsigned char fourth : fourths) {
            text[start] = static_cast<char>(first);
            text[start + 1] = static_cast<char>(second);
            text[start + 2] = static_cast<char>(third);
            text[start + 3] = static_cast<char>(fourth);
            expect_same_check(text);
            expect_same_check(std::string_view(text).substr(0, start + 2));
          }
        }
      }
    }
  }
}

TEST(EveryKernel, WritesWhatThePortableOneWrites) {
  struct Text {
    std::string bytes;
    CollectPass Kernels::*collect;
    WritePass Kernels::*write;
  };
  std::mt19937 random(26);
  std::uniform_int_distribution<std::size_t> length(0, 200);
  for (int round = 0; round < 2000; ++round) {
    const Text texts[] = {
        {random_utf8(random, length(random)), &Kernels::collect_utf8, &Kernels::write_utf8},
        {random_bytes(random, length(random)), &Kernels::collect_windows1252,
         &Kernels::write_windows1252},
    };
    for (const auto& [bytes, collect, write] : texts) {
      std::size_t letters = first_pass(portable_kernels.*collect, bytes).second.size();
      if (letters == 0) continue;
      expect_same_second_pass(write, bytes, random_split(random, bytes),
                              random_codes(random, letters));
    }
  }
}

}  // namespace
}  // namespace quirvel::pipeline

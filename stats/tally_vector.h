// The vectorised counting pass, written once over an instruction-set traits
// struct (Sse2 in tally_sse2.cpp, Avx2 in tally_avx2.cpp) and included only by
// those two files. Everything here has internal linkage and calls no
// standard-library inline function: tally_avx2.cpp is compiled with -mavx2,
// and no AVX2 code may leak into code shared with the rest of the program.
//
// Each step narrows two vectors of 16-bit code units to one vector of bytes
// with unsigned saturation: every unit in 0x100..0x7FFF becomes 0xFF and every
// unit from 0x8000 up becomes 0x00, both counted as nothing and separating
// nothing, like the units they stand for. The only units above 0xFF that
// count are the two letters U+0131 and U+017F, added from the 16-bit units
// when a step holds any unit above 0xFF.
//
// The pass tests code units by comparison, not through the class table, so it
// hard-codes the units that upper-case into counted letters: 'A'..'Z',
// 'a'..'z', U+00D1, U+00F1, U+0131 and U+017F. A test pins that set to the
// generated table and proves this pass equal to TallyPlain.
#pragma once

#include <cstddef>
#include <cstdint>

#include "stats/tally.h"

namespace stats {
namespace {

// Byte counters grow by at most one per step.
static_assert(kVectorBlockSteps <= 255);

template <typename Isa>
struct ByteTests {
  using V = typename Isa::V;

  // b in [first, first + count), by biasing into a signed compare: there is
  // no unsigned byte compare.
  static V InRange(V b, int first, int count) {
    const V biased = Isa::Add8(b, Isa::Splat8(0x80 - first));
    return Isa::Greater8(Isa::Splat8(-0x80 + count), biased);
  }

  // The letters below U+0100.
  static V Letters(V b) {
    const V folded = Isa::Or(b, Isa::Splat8(0x20));  // 'A'..'Z' onto 'a'..'z', U+00D1 onto U+00F1
    return Isa::Or(InRange(folded, 'a', 26), Isa::Equal8(folded, Isa::Splat8(0xF1)));
  }

  // U+0131 and U+017F among two vectors of 16-bit units, as byte masks.
  static V WideLetters(V low_units, V high_units) {
    const auto wide = [](V units) {
      return Isa::Or(Isa::Equal16(units, Isa::Splat16(0x131)),
                     Isa::Equal16(units, Isa::Splat16(0x17F)));
    };
    return Isa::NarrowMasks(wide(low_units), wide(high_units));
  }
};

// Counts the leading whole steps of units[0, count) into `tally` and returns
// how many units that took; the caller counts the rest.
template <typename Isa>
std::size_t TallyWholeSteps(const char16_t* units, std::size_t count, Tally& tally) {
  using V = typename Isa::V;
  using Tests = ByteTests<Isa>;
  constexpr std::size_t kStepUnits = Isa::kStepUnits;
  const std::size_t steps = count / kStepUnits;
  V previous_separators = Isa::Splat8(tally.after_separator ? -1 : 0);

  for (std::size_t done = 0; done < steps;) {
    const std::size_t block_end =
        done + kVectorBlockSteps < steps ? done + kVectorBlockSteps : steps;
    V letters = Isa::Splat8(0), digits = letters, spaces = letters, breaks = letters,
      starts = letters;
    for (; done < block_end; ++done) {
      const V low_units = Isa::Load(units + done * kStepUnits);
      const V high_units = Isa::Load(units + done * kStepUnits + kStepUnits / 2);
      const V b = Isa::Narrow(low_units, high_units);

      V letter = Tests::Letters(b);
      if (Isa::AnyAbove0xFF(low_units, high_units)) {
        letter = Isa::Or(letter, Tests::WideLetters(low_units, high_units));
      }
      const V space = Isa::Equal8(b, Isa::Splat8(' '));
      const V carriage_return = Isa::Equal8(b, Isa::Splat8('\r'));
      const V separators =
          Isa::Or(Isa::Or(space, carriage_return), Isa::Equal8(b, Isa::Splat8('\n')));
      // A word starts at a non-separator whose previous unit is a separator.
      const V word_starts =
          Isa::AndNot(separators, Isa::ShiftInLast(separators, previous_separators));
      previous_separators = separators;

      // Compare masks are -1 per byte, so subtracting them counts.
      letters = Isa::Sub8(letters, letter);
      digits = Isa::Sub8(digits, Tests::InRange(b, '0', 10));
      spaces = Isa::Sub8(spaces, space);
      breaks = Isa::Sub8(breaks, carriage_return);
      starts = Isa::Sub8(starts, word_starts);
    }
    tally.letters += Isa::SumBytes(letters);
    tally.digits += Isa::SumBytes(digits);
    tally.spaces += Isa::SumBytes(spaces);
    tally.breaks += Isa::SumBytes(breaks);
    tally.words += Isa::SumBytes(starts);
  }
  if (steps > 0) tally.after_separator = Isa::LastByte(previous_separators) != 0;
  return steps * kStepUnits;
}

}  // namespace
}  // namespace stats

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
// count are the two letters U+0131 and U+017F, counted from the 16-bit units
// when a step holds any unit above 0xFF.
//
// The class counts go into byte counters, one per lane. Word starts are
// counted on the scalar side, from the separators of 64 units at a time as a
// bit mask, which keeps the vector units free for the classes.
//
// The pass tests code units by comparison, not through the class table, so it
// hard-codes the units that upper-case into counted letters: 'A'..'Z',
// 'a'..'z', U+00D1, U+00F1, U+0131 and U+017F. A test pins that set to the
// generated table and proves this pass equal to the reference pass.
#pragma once

#include <cstddef>
#include <cstdint>

#include "stats/tally.h"
#include "stats/word_starts.h"

namespace stats {
namespace {

// Byte counters grow by at most one per step, and a block is whole masks.
static_assert(kVectorBlockSteps <= 255);
static_assert(kVectorBlockSteps * kSse2StepUnits % kMaskUnits == 0);
static_assert(kVectorBlockSteps * kAvx2StepUnits % kMaskUnits == 0);

template <typename Isa>
class BlockCounters {
 public:
  using V = typename Isa::V;

  // Counts the classes of kSteps steps from `units` and returns their
  // separators, bit i for unit i.
  template <std::size_t kSteps>
  std::uint64_t Steps(const char16_t* units) {
    static_assert(kSteps * Isa::kStepUnits <= kMaskUnits);
    V loaded[2 * kSteps], bytes[kSteps];
#pragma GCC unroll 8
    for (std::size_t step = 0; step < kSteps; ++step) {
      loaded[2 * step] = Isa::Load(units + step * Isa::kStepUnits);
      loaded[2 * step + 1] = Isa::Load(units + step * Isa::kStepUnits + Isa::kStepUnits / 2);
      bytes[step] = Isa::Narrow(loaded[2 * step], loaded[2 * step + 1]);
    }
    // Units above 0xFF narrow to 0xFF or 0x00, and only those in 0xFF can be
    // one of the two wide letters.
    V highest = bytes[0];
#pragma GCC unroll 8
    for (std::size_t step = 1; step < kSteps; ++step) highest = Isa::Max8(highest, bytes[step]);
    if (__builtin_expect(Isa::Bits(Isa::Equal8(highest, Isa::Splat8(0xFF))) != 0, 0)) {
#pragma GCC unroll 8
      for (std::size_t step = 0; step < kSteps; ++step) {
        wideLetters_ += WideLetters(loaded[2 * step], loaded[2 * step + 1]);
      }
    }
    std::uint64_t separators = 0;
#pragma GCC unroll 8
    for (std::size_t step = 0; step < kSteps; ++step) {
      separators |= CountBytes(bytes[step]) << step * Isa::kStepUnits;
    }
    return Isa::InTextOrder(separators);
  }

  void AddTo(Tally& tally) const {
    tally.letters += Isa::SumBytes(letters_) + wideLetters_;
    tally.digits += Isa::SumBytes(digits_);
    tally.spaces += Isa::SumBytes(spaces_);
    tally.breaks += Isa::SumBytes(breaks_);
  }

 private:
  // Counts the classes of one step's bytes and returns its separators, in
  // the order of the bytes.
  std::uint64_t CountBytes(V b) {
    const V folded = Isa::Or(b, Isa::Splat8(0x20));  // 'A'..'Z' onto 'a'..'z', U+00D1 onto U+00F1
    letters_ = Isa::Sub8(letters_, InRange(folded, 'a', 26));
    letters_ = Isa::Sub8(letters_, Isa::Equal8(folded, Isa::Splat8(0xF1)));
    digits_ = Isa::Sub8(digits_, InRange(b, '0', 10));
    const V space = Isa::Equal8(b, Isa::Splat8(' '));
    const V carriageReturn = Isa::Equal8(b, Isa::Splat8('\r'));
    spaces_ = Isa::Sub8(spaces_, space);
    breaks_ = Isa::Sub8(breaks_, carriageReturn);
    return Isa::Bits(Isa::Separators(b, space, carriageReturn));
  }

  // b in [first, first + count), by biasing into a signed compare: there is
  // no unsigned byte compare.
  static V InRange(V b, int first, int count) {
    const V biased = Isa::Add8(b, Isa::Splat8(0x80 - first));
    return Isa::Greater8(Isa::Splat8(-0x80 + count), biased);
  }

  // How many of the 16-bit units are U+0131 or U+017F.
  static std::uint64_t WideLetters(V lowUnits, V highUnits) {
    const auto wide = [](V units) {
      return Isa::Or(Isa::Equal16(units, Isa::Splat16(0x131)),
                     Isa::Equal16(units, Isa::Splat16(0x17F)));
    };
    const std::uint64_t bits = Isa::Bits(Isa::NarrowMasks(wide(lowUnits), wide(highUnits)));
    return static_cast<std::uint64_t>(__builtin_popcountll(bits));
  }

  V letters_ = Isa::Splat8(0), digits_ = letters_, spaces_ = letters_, breaks_ = letters_;
  std::uint64_t wideLetters_ = 0;
};

// Counts the leading whole steps of units[0, count) into `tally` and returns
// how many units that took; the caller counts the rest.
template <typename Isa>
std::size_t TallyWholeSteps(const char16_t* units, std::size_t count, Tally& tally) {
  constexpr std::size_t kStepUnits = Isa::kStepUnits;
  constexpr std::size_t kMaskSteps = kMaskUnits / kStepUnits;
  const std::size_t steps = count / kStepUnits;
  std::uint64_t previousSeparates = tally.afterSeparator ? 1 : 0;
  std::uint64_t words = 0;

  for (std::size_t done = 0; done < steps;) {
    const std::size_t blockEnd =
        done + kVectorBlockSteps < steps ? done + kVectorBlockSteps : steps;
    BlockCounters<Isa> counters;
    for (; done + kMaskSteps <= blockEnd; done += kMaskSteps) {
      const std::uint64_t separators =
          counters.template Steps<kMaskSteps>(units + done * kStepUnits);
      words += WordStarts(separators, kMaskUnits, previousSeparates);
    }
    if (done < blockEnd) {  // the last few steps of the text, fewer than a mask
      std::uint64_t separators = 0;
      std::size_t maskUnits = 0;
      for (; done < blockEnd; ++done, maskUnits += kStepUnits) {
        separators |= counters.template Steps<1>(units + done * kStepUnits) << maskUnits;
      }
      words += WordStarts(separators, maskUnits, previousSeparates);
    }
    counters.AddTo(tally);
  }
  tally.words += words;
  if (steps > 0) tally.afterSeparator = previousSeparates != 0;
  return steps * kStepUnits;
}

}  // namespace
}  // namespace stats

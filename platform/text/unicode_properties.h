// The Unicode properties the text core's boundaries need, for any code
// point: its Grapheme_Cluster_Break value (UAX #29), its Line_Break class
// (UAX #14, already resolved as the algorithm's rule LB1 says: AI, SG and XX
// read as AL, SA as CM or AL by its general category, CJ as NS), whether it
// is Extended_Pictographic, East Asian wide (F, W or H) or unassigned.
//
// The table is generated at build time from the Unicode Character Database
// (gen/make_unicode_tables.cpp); this header is the one place its encoding
// is written, for the generator and the lookup alike. Code points above
// U+10FFFF read as U+FFFF's (unassigned, XX).
#pragma once

#include <cstdint>

namespace platform::text {

enum class GraphemeClass : std::uint8_t {
  Other,
  CR,
  LF,
  Control,
  Extend,
  ZWJ,
  RegionalIndicator,
  Prepend,
  SpacingMark,
  L,
  V,
  T,
  LV,
  LVT,
};

// UAX #14's classes after LB1, by their short names.
enum class LineClass : std::uint8_t {
  BK,
  CR,
  LF,
  NL,
  SP,
  ZW,
  ZWJ,
  CM,
  WJ,
  GL,
  BA,
  HY,
  BB,
  B2,
  CL,
  CP,
  EX,
  IS,
  SY,
  OP,
  QU,
  NS,
  IN,
  PR,
  PO,
  NU,
  AL,
  HL,
  ID,
  EB,
  EM,
  CB,
  RI,
  JL,
  JV,
  JT,
  H2,
  H3,
};

namespace unicode_encoding {
// One value per code point: the line class in the low six bits, the
// grapheme class in the next four, then three flags.
inline constexpr unsigned kLineBits = 6;
inline constexpr unsigned kGraphemeShift = 6;
inline constexpr unsigned kGraphemeBits = 4;
inline constexpr std::uint16_t kPictographic = 1u << 10;
inline constexpr std::uint16_t kEastAsianWide = 1u << 11;
inline constexpr std::uint16_t kUnassigned = 1u << 12;
// Two-stage lookup: a block index per 128 code points, then per code point
// an index into the distinct values.
inline constexpr unsigned kBlockBits = 7;
inline constexpr char32_t kLastCodePoint = 0x10FFFF;

inline constexpr std::uint16_t Encode(LineClass line, GraphemeClass grapheme, std::uint16_t flags) {
  return static_cast<std::uint16_t>(static_cast<unsigned>(line) |
                                    (static_cast<unsigned>(grapheme) << kGraphemeShift) | flags);
}
}  // namespace unicode_encoding

namespace detail {
extern const std::uint16_t kBlockOfCodePoints[];  // (kLastCodePoint + 1) >> kBlockBits entries
extern const std::uint8_t kValueIndices[];        // 1 << kBlockBits entries per block
extern const std::uint16_t kDistinctValues[];
}  // namespace detail

class CodePointProperties {
 public:
  explicit CodePointProperties(char32_t codePoint) {
    using namespace unicode_encoding;
    const char32_t code = codePoint > kLastCodePoint ? 0xFFFF : codePoint;
    const unsigned block = detail::kBlockOfCodePoints[code >> kBlockBits];
    value_ = detail::kDistinctValues[detail::kValueIndices[(block << kBlockBits) |
                                                           (code & ((1u << kBlockBits) - 1))]];
  }
  LineClass line() const {
    return static_cast<LineClass>(value_ & ((1u << unicode_encoding::kLineBits) - 1));
  }
  GraphemeClass grapheme() const {
    return static_cast<GraphemeClass>((value_ >> unicode_encoding::kGraphemeShift) &
                                      ((1u << unicode_encoding::kGraphemeBits) - 1));
  }
  bool pictographic() const { return value_ & unicode_encoding::kPictographic; }
  bool eastAsianWide() const { return value_ & unicode_encoding::kEastAsianWide; }
  bool unassigned() const { return value_ & unicode_encoding::kUnassigned; }

 private:
  std::uint16_t value_;
};

}  // namespace platform::text

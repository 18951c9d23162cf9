#include "platform/text/line_break_opportunities.h"

#include "platform/text/code_points.h"
#include "platform/text/grapheme_clusters.h"
#include "platform/text/unicode_properties.h"

namespace platform::text {

namespace {

using L = LineClass;

bool IsMark(L c) {
  return c == L::CM || c == L::ZWJ;
}
// The classes LB9 joins no marks to.
bool TakesNoMarks(L c) {
  return c == L::BK || c == L::CR || c == L::LF || c == L::NL || c == L::SP || c == L::ZW;
}
bool IsHangul(L c) {
  return c == L::JL || c == L::JV || c == L::JT || c == L::H2 || c == L::H3;
}
bool IsLetter(L c) {
  return c == L::AL || c == L::HL;
}

// A code point with the marks LB9 joins to it, read as one: the class its
// base gives (LB10: AL for marks with no base), the base's properties.
struct Piece {
  std::size_t start;
  L line;
  CodePointProperties base;
};

// The piece that ends at `end` (> 0).
template <typename Units>
Piece PieceBefore(const Units& units, std::size_t end) {
  std::size_t at = end;
  for (std::size_t step = 0; step < kLookBack && at > 0; ++step) {
    const CodePointAt point = CodePointBefore(units, at);
    const CodePointProperties properties(point.value);
    if (!IsMark(properties.line())) {
      if (at != end && TakesNoMarks(properties.line())) break;
      return {point.start, properties.line(), properties};
    }
    at = point.start;
  }
  return {at, L::AL, CodePointProperties(CodePointFrom(units, at).value)};
}

// Where the piece that starts at `start` ends.
template <typename Units>
std::size_t PieceEnd(const Units& units, std::size_t start) {
  std::size_t at = CodePointFrom(units, start).end;
  if (TakesNoMarks(CodePointProperties(CodePointFrom(units, start).value).line())) return at;
  for (std::size_t step = 0; step < kLookBack && at < units.size(); ++step) {
    const CodePointAt point = CodePointFrom(units, at);
    if (!IsMark(CodePointProperties(point.value).line())) break;
    at = point.end;
  }
  return at;
}

// The class of the piece before the spaces that end at `position` (SP when
// there is none, or only spaces as far as the look-back goes).
template <typename Units>
L ClassBeforeSpaces(const Units& units, std::size_t position) {
  for (std::size_t step = 0; step < kLookBack && position > 0; ++step) {
    const L line = PieceBefore(units, position).line;
    if (line != L::SP) return line;
    --position;
  }
  return L::SP;
}

// Whether the run of digits and their separators (NU, SY, IS) that ends at
// `position` holds a digit: LB25's NU (NU | SY | IS)*.
template <typename Units>
bool AfterNumber(const Units& units, std::size_t position) {
  for (std::size_t step = 0; step < kLookBack && position > 0; ++step) {
    const Piece piece = PieceBefore(units, position);
    if (piece.line == L::NU) return true;
    if (piece.line != L::SY && piece.line != L::IS) return false;
    position = piece.start;
  }
  return false;
}

// LB30a: whether the indicator piece that starts at `last` ends a pair.
template <typename Units>
bool EndsIndicatorPair(const Units& units, std::size_t last) {
  std::size_t before = 0;
  for (std::size_t at = last; at > 0;) {
    const Piece piece = PieceBefore(units, at);
    if (piece.line != L::RI) break;
    if (++before == kLookBack) return (last / 2) % 2 == 1;
    at = piece.start;
  }
  return before % 2 == 1;
}

// LB25 as section 8.2's example 7 tailors it: no break inside
// (PR | PO)? (OP | HY)? NU (NU | SY | IS)* (CL | CP)? (PR | PO)?.
template <typename Units>
bool InsideNumber(const Units& units, std::size_t position, const Piece& before, L a) {
  const L b = before.line;
  if (b == L::PR || b == L::PO) {
    if (a == L::NU) return true;
    if (a == L::OP || a == L::HY) {
      const std::size_t next = PieceEnd(units, position);
      return next < units.size() &&
             CodePointProperties(CodePointFrom(units, next).value).line() == L::NU;
    }
  }
  if ((b == L::OP || b == L::HY) && a == L::NU) return true;
  if (a == L::NU) return AfterNumber(units, position);
  if (a == L::PO || a == L::PR)
    return AfterNumber(units, b == L::CL || b == L::CP ? before.start : position);
  return false;
}

// LB11 to LB31, on pieces: `a` is the class after the position.
template <typename Units>
bool Joined(const Units& units, std::size_t position, const Piece& before, L a,
            const CodePointProperties& after) {
  const L b = before.line;
  if (a == L::WJ || b == L::WJ) return true;                                            // LB11
  if (b == L::GL) return true;                                                          // LB12
  if (a == L::GL && b != L::SP && b != L::BA && b != L::HY) return true;                // LB12a
  if (a == L::CL || a == L::CP || a == L::EX || a == L::IS || a == L::SY) return true;  // LB13
  const L beforeSpaces = ClassBeforeSpaces(units, position);
  if (beforeSpaces == L::OP) return true;                                           // LB14
  if (beforeSpaces == L::QU && a == L::OP) return true;                             // LB15
  if ((beforeSpaces == L::CL || beforeSpaces == L::CP) && a == L::NS) return true;  // LB16
  if (beforeSpaces == L::B2 && a == L::B2) return true;                             // LB17
  if (b == L::SP) return false;                                                     // LB18
  if (a == L::QU || b == L::QU) return true;                                        // LB19
  if (a == L::CB || b == L::CB) return false;                                       // LB20
  if (a == L::BA || a == L::HY || a == L::NS || b == L::BB) return true;            // LB21
  if ((b == L::HY || b == L::BA) && before.start > 0 &&
      PieceBefore(units, before.start).line == L::HL)
    return true;                                                                // LB21a
  if (b == L::SY && a == L::HL) return true;                                    // LB21b
  if (a == L::IN) return true;                                                  // LB22
  if ((IsLetter(b) && a == L::NU) || (b == L::NU && IsLetter(a))) return true;  // LB23
  if (b == L::PR && (a == L::ID || a == L::EB || a == L::EM)) return true;      // LB23a
  if ((b == L::ID || b == L::EB || b == L::EM) && a == L::PO) return true;
  if ((b == L::PR || b == L::PO) && IsLetter(a)) return true;  // LB24
  if (IsLetter(b) && (a == L::PR || a == L::PO)) return true;
  if (InsideNumber(units, position, before, a)) return true;                              // LB25
  if (b == L::JL && (a == L::JL || a == L::JV || a == L::H2 || a == L::H3)) return true;  // LB26
  if ((b == L::JV || b == L::H2) && (a == L::JV || a == L::JT)) return true;
  if ((b == L::JT || b == L::H3) && a == L::JT) return true;
  if ((IsHangul(b) && a == L::PO) || (b == L::PR && IsHangul(a))) return true;           // LB27
  if (IsLetter(b) && IsLetter(a)) return true;                                           // LB28
  if (b == L::IS && IsLetter(a)) return true;                                            // LB29
  if ((IsLetter(b) || b == L::NU) && a == L::OP && !after.eastAsianWide()) return true;  // LB30
  if (b == L::CP && !before.base.eastAsianWide() && (IsLetter(a) || a == L::NU)) return true;
  if (b == L::RI && a == L::RI) return !EndsIndicatorPair(units, before.start);  // LB30a
  if (b == L::EB && a == L::EM) return true;                                     // LB30b
  if (before.base.pictographic() && before.base.unassigned() && a == L::EM) return true;
  return false;  // LB31
}

template <typename Units>
LineBreak Rules(const Units& units, std::size_t position) {
  const CodePointProperties rawBefore(CodePointBefore(units, position).value);
  const CodePointProperties after(CodePointFrom(units, position).value);
  const L b = rawBefore.line();
  const L a = after.line();
  if (b == L::BK) return LineBreak::Mandatory;           // LB4
  if (b == L::CR && a == L::LF) return LineBreak::None;  // LB5
  if (b == L::CR || b == L::LF || b == L::NL) return LineBreak::Mandatory;
  if (a == L::BK || a == L::CR || a == L::LF || a == L::NL) return LineBreak::None;  // LB6
  if (a == L::SP || a == L::ZW) return LineBreak::None;                              // LB7
  if (ClassBeforeSpaces(units, position) == L::ZW) return LineBreak::Allowed;        // LB8
  if (b == L::ZWJ) return LineBreak::None;                                           // LB8a
  if (IsMark(a) && !TakesNoMarks(b)) return LineBreak::None;                         // LB9
  const Piece before = PieceBefore(units, position);
  const L afterClass = IsMark(a) ? L::AL : a;  // LB10
  return Joined(units, position, before, afterClass, after) ? LineBreak::None : LineBreak::Allowed;
}

bool IsAsciiLetterOrDigit(char16_t unit) {
  return (unit >= u'0' && unit <= u'9') || (unit >= u'a' && unit <= u'z') ||
         (unit >= u'A' && unit <= u'Z');
}

template <typename Units>
LineBreak Before(const Units& units, std::size_t position) {
  if (position == 0) return LineBreak::None;                  // LB2
  if (position >= units.size()) return LineBreak::Mandatory;  // LB3
  // What most text asks: between ASCII letters and digits (AL, NU) no rule
  // but LB23, LB25 and LB28 applies, and none allows a break.
  if (IsAsciiLetterOrDigit(units.at(position - 1)) && IsAsciiLetterOrDigit(units.at(position)))
    return LineBreak::None;
  if (InsidePair(units, position)) return LineBreak::None;
  return Rules(units, position);
}

}  // namespace

LineBreak LineBreakBefore(const TextBuffer& text, std::size_t position) {
  return Before(text, position);
}
LineBreak LineBreakBefore(std::u16string_view text, std::size_t position) {
  return Before(UnitsOf{text}, position);
}

bool CanWrapBefore(const TextBuffer& text, std::size_t position) {
  return Before(text, position) != LineBreak::None && IsClusterBoundary(text, position);
}

std::size_t NextWrapPoint(const TextBuffer& text, std::size_t position, std::size_t limit) {
  for (std::size_t at = NextClusterBoundary(text, position); at < limit;
       at = NextClusterBoundary(text, at)) {
    if (Before(text, at) != LineBreak::None) return at;
  }
  return limit;
}

}  // namespace platform::text

// Code points read out of UTF-16 code units, forwards and backwards, from any
// store with size() and at(): a valid surrogate pair is one code point, a
// lone surrogate is a code point of its own (its own value), NUL is NUL.
// The boundary rules read their neighbourhoods through these.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform::text {

// A view's units as a store: at() without a bounds check of its own.
struct UnitsOf {
  std::u16string_view view;
  std::size_t size() const { return view.size(); }
  char16_t at(std::size_t position) const { return view[position]; }
};

struct CodePointAt {
  char32_t value;
  std::size_t start;
  std::size_t end;
};

inline bool IsLead(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
inline bool IsTrail(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The code point that starts at `position` (< size).
template <typename Units>
CodePointAt CodePointFrom(const Units& units, std::size_t position) {
  const char16_t unit = units.at(position);
  if (IsLead(unit) && position + 1 < units.size() && IsTrail(units.at(position + 1))) {
    const char32_t value =
        0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{units.at(position + 1)} - 0xDC00);
    return {value, position, position + 2};
  }
  return {unit, position, position + 1};
}

// The code point that ends at `position` (> 0).
template <typename Units>
CodePointAt CodePointBefore(const Units& units, std::size_t position) {
  if (position >= 2 && IsTrail(units.at(position - 1)) && IsLead(units.at(position - 2)))
    return CodePointFrom(units, position - 2);
  return {units.at(position - 1), position - 1, position};
}

// Whether `position` falls between the halves of a valid pair.
template <typename Units>
bool InsidePair(const Units& units, std::size_t position) {
  return position > 0 && position < units.size() && IsTrail(units.at(position)) &&
         IsLead(units.at(position - 1));
}

}  // namespace platform::text

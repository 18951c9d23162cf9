// Long sample texts for tests and benchmarks: lines of 70 code units, 68
// letters and a CR LF, cut to an exact length.
#pragma once

#include <cstddef>
#include <string>

namespace sample_text {

// `line` again and again, as many whole times as fit in `units`, the rest
// filled with "e".
inline std::u16string Repeated(const std::u16string& line, std::size_t units) {
  std::u16string text;
  text.reserve(units);
  while (text.size() + line.size() <= units) text += line;
  text.append(units - text.size(), u'e');
  return text;
}

inline std::u16string LinesOf(std::size_t units) {
  return Repeated(std::u16string(68, u'w') + u"\r\n", units);
}

}  // namespace sample_text

// Long sample texts for tests and benchmarks: lines of 70 code units, 68
// letters and a CR LF, cut to an exact length.
#pragma once

#include <cstddef>
#include <string>

namespace sample_text {

inline std::u16string LinesOf(std::size_t units) {
  std::u16string line(68, u'w');
  line += u"\r\n";
  std::u16string text;
  text.reserve(units);
  while (text.size() + line.size() <= units) text += line;
  text.append(units - text.size(), u'e');
  return text;
}

}  // namespace sample_text

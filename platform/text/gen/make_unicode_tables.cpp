// Build-time tool: reads five files of the Unicode Character Database and
// writes a C++ source file with the properties of every code point that
// platform/text/unicode_properties.h describes, as its two-stage table:
// blocks of 128 code points that are alike are stored once.
//
//   GraphemeBreakProperty.txt  Grapheme_Cluster_Break (missing: Other)
//   emoji-data.txt             Extended_Pictographic
//   LineBreak.txt              Line_Break (missing: XX), resolved as LB1 says
//   EastAsianWidth.txt         East_Asian_Width F, W and H
//   DerivedGeneralCategory.txt Mn and Mc (for SA), Cn (missing: Cn)
//
// Usage: make_unicode_tables <the five files, in that order> <output.cpp>
#include <array>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "platform/text/unicode_properties.h"

namespace {

using platform::text::GraphemeClass;
using platform::text::LineClass;
namespace encoding = platform::text::unicode_encoding;

constexpr std::size_t kCodePoints = encoding::kLastCodePoint + 1;

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Calls `use(first, last, value)` for each "first..last ; value" line of a
// data file; false if the file cannot be read or a line is malformed.
bool ReadRanges(const char* path,
                const std::function<void(char32_t, char32_t, const std::string&)>& use) {
  std::ifstream in(path);
  if (!in) {
    std::cerr << "make_unicode_tables: cannot read " << path << "\n";
    return false;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    line = Trimmed(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    const auto semicolon = line.find(';');
    if (semicolon == std::string::npos) {
      std::cerr << path << ":" << number << ": no ';'\n";
      return false;
    }
    const std::string range = Trimmed(line.substr(0, semicolon));
    const std::string value =
        Trimmed(line.substr(semicolon + 1, line.find(';', semicolon + 1) - semicolon - 1));
    const auto dots = range.find("..");
    try {
      const unsigned long first = std::stoul(range.substr(0, dots), nullptr, 16);
      const unsigned long last =
          dots == std::string::npos ? first : std::stoul(range.substr(dots + 2), nullptr, 16);
      if (last < first || last > encoding::kLastCodePoint) throw std::out_of_range(range);
      use(static_cast<char32_t>(first), static_cast<char32_t>(last), value);
    } catch (const std::exception&) {
      std::cerr << path << ":" << number << ": bad range '" << range << "'\n";
      return false;
    }
  }
  return true;
}

template <typename Enum, std::size_t N>
bool Lookup(const std::array<const char*, N>& names, const std::string& name, Enum& value) {
  for (std::size_t index = 0; index < N; ++index) {
    if (name == names[index]) {
      value = static_cast<Enum>(index);
      return true;
    }
  }
  return false;
}

// In the order of the enums of unicode_properties.h.
constexpr std::array<const char*, 14> kGraphemeNames = {
    "Other",   "CR",          "LF", "Control", "Extend", "ZWJ", "Regional_Indicator",
    "Prepend", "SpacingMark", "L",  "V",       "T",      "LV",  "LVT"};
constexpr std::array<const char*, 38> kLineNames = {
    "BK", "CR", "LF", "NL", "SP", "ZW", "ZWJ", "CM", "WJ", "GL", "BA", "HY", "BB",
    "B2", "CL", "CP", "EX", "IS", "SY", "OP",  "QU", "NS", "IN", "PR", "PO", "NU",
    "AL", "HL", "ID", "EB", "EM", "CB", "RI",  "JL", "JV", "JT", "H2", "H3"};
static_assert(kGraphemeNames.size() == static_cast<std::size_t>(GraphemeClass::LVT) + 1);
static_assert(kLineNames.size() == static_cast<std::size_t>(LineClass::H3) + 1);

struct Properties {
  std::vector<GraphemeClass> grapheme = std::vector<GraphemeClass>(kCodePoints);
  std::vector<LineClass> line = std::vector<LineClass>(kCodePoints, LineClass::AL);
  std::vector<std::uint16_t> flags = std::vector<std::uint16_t>(kCodePoints, encoding::kUnassigned);
  std::vector<bool> southeastAsian = std::vector<bool>(kCodePoints);
  std::vector<bool> mark = std::vector<bool>(kCodePoints);  // Mn or Mc
};

bool ReadAll(char** paths, Properties& p) {
  bool known = true;
  auto unknown = [&known](const char* path, const std::string& value) {
    std::cerr << path << ": unknown value '" << value << "'\n";
    known = false;
  };
  const bool read =
      ReadRanges(paths[0],
                 [&](char32_t first, char32_t last, const std::string& value) {
                   GraphemeClass grapheme{};
                   if (!Lookup(kGraphemeNames, value, grapheme)) return unknown(paths[0], value);
                   for (char32_t c = first; c <= last; ++c) p.grapheme[c] = grapheme;
                 }) &&
      ReadRanges(paths[1],
                 [&](char32_t first, char32_t last, const std::string& value) {
                   if (value != "Extended_Pictographic") return;
                   for (char32_t c = first; c <= last; ++c) p.flags[c] |= encoding::kPictographic;
                 }) &&
      ReadRanges(paths[2],
                 [&](char32_t first, char32_t last, const std::string& value) {
                   // LB1: the classes the algorithm does not use directly.
                   LineClass line = LineClass::AL;
                   const bool southeastAsian = value == "SA";
                   if (value == "CJ") {
                     line = LineClass::NS;
                   } else if (value != "AI" && value != "SG" && value != "XX" && !southeastAsian &&
                              !Lookup(kLineNames, value, line)) {
                     return unknown(paths[2], value);
                   }
                   for (char32_t c = first; c <= last; ++c) {
                     p.line[c] = line;
                     p.southeastAsian[c] = southeastAsian;
                   }
                 }) &&
      ReadRanges(paths[3],
                 [&](char32_t first, char32_t last, const std::string& value) {
                   if (value != "F" && value != "W" && value != "H") return;
                   for (char32_t c = first; c <= last; ++c) p.flags[c] |= encoding::kEastAsianWide;
                 }) &&
      ReadRanges(paths[4], [&](char32_t first, char32_t last, const std::string& value) {
        for (char32_t c = first; c <= last; ++c) {
          if (value != "Cn") p.flags[c] &= static_cast<std::uint16_t>(~encoding::kUnassigned);
          p.mark[c] = value == "Mn" || value == "Mc";
        }
      });
  if (!read || !known) return false;
  for (std::size_t c = 0; c < kCodePoints; ++c) {
    if (p.southeastAsian[c]) p.line[c] = p.mark[c] ? LineClass::CM : LineClass::AL;
  }
  return true;
}

struct Table {
  std::vector<std::uint16_t> blockOf;
  std::vector<std::uint8_t> indices;
  std::vector<std::uint16_t> values;
};

bool MakeTable(const Properties& p, Table& table) {
  constexpr std::size_t kBlock = std::size_t{1} << encoding::kBlockBits;
  std::map<std::uint16_t, std::uint8_t> valueIndex;
  std::map<std::vector<std::uint8_t>, std::uint16_t> blockIndex;
  for (std::size_t start = 0; start < kCodePoints; start += kBlock) {
    std::vector<std::uint8_t> block(kBlock);
    for (std::size_t offset = 0; offset < kBlock; ++offset) {
      const std::size_t c = start + offset;
      const std::uint16_t value = encoding::Encode(p.line[c], p.grapheme[c], p.flags[c]);
      auto found = valueIndex.find(value);
      if (found == valueIndex.end()) {
        if (table.values.size() > 0xFF) {
          std::cerr << "make_unicode_tables: more than 256 distinct values\n";
          return false;
        }
        found = valueIndex.emplace(value, static_cast<std::uint8_t>(table.values.size())).first;
        table.values.push_back(value);
      }
      block[offset] = found->second;
    }
    auto [at, added] = blockIndex.emplace(block, static_cast<std::uint16_t>(blockIndex.size()));
    if (added) table.indices.insert(table.indices.end(), block.begin(), block.end());
    table.blockOf.push_back(at->second);
  }
  return true;
}

template <typename T>
void WriteArray(std::ostream& out, const char* declaration, const std::vector<T>& values) {
  out << declaration << " = {";
  for (std::size_t index = 0; index < values.size(); ++index) {
    out << (index % 16 == 0 ? "\n    " : " ") << static_cast<unsigned>(values[index]) << ",";
  }
  out << "\n};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::cerr << "usage: make_unicode_tables <GraphemeBreakProperty.txt> <emoji-data.txt> "
                 "<LineBreak.txt> <EastAsianWidth.txt> <DerivedGeneralCategory.txt> "
                 "<output.cpp>\n";
    return 2;
  }
  Properties properties;
  Table table;
  if (!ReadAll(argv + 1, properties) || !MakeTable(properties, table)) return 1;

  std::ofstream out(argv[6]);
  out << "// Generated by make_unicode_tables from the Unicode Character Database. Do not edit.\n"
         "#include \"platform/text/unicode_properties.h\"\n\n"
         "namespace platform::text::detail {\n\n";
  WriteArray(out, "const std::uint16_t kBlockOfCodePoints[]", table.blockOf);
  WriteArray(out, "const std::uint8_t kValueIndices[]", table.indices);
  WriteArray(out, "const std::uint16_t kDistinctValues[]", table.values);
  out << "}  // namespace platform::text::detail\n";
  out.close();
  if (!out) {
    std::cerr << "make_unicode_tables: cannot write " << argv[6] << "\n";
    return 1;
  }
  return 0;
}

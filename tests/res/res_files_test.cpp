// The compiled-in icon, the Windows .ico, and the version data as the header
// and the generated desktop, AppStream and Windows files carry it, checked
// against what res/app_info.cmake says.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "res/app_info.h"
#include "res/icon.h"

namespace {

// Compares the compiled-in icon images, the .ico file and the generated text files with values
// read at run time from the CMake settings. Small readers turn a file into a string, pick one
// setting out of it and put numbers together from bytes, and the tests build on these. A missing
// file or setting does not throw but comes back as an empty string or -1, which the comparisons
// then report. The sizes listed here are in ascending order, and the embedded images are matched
// with them by index.
const std::vector<int> kIconSizes = {16, 20, 24, 32, 40, 48, 64, 72, 96, 128, 256};

std::string ReadFile(const char* path) {
  // Binary mode keeps the bytes as they are, which the icon needs. A file that cannot be opened
  // gives an empty string.
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The value of set(NAME value) or set(NAME "value") in app_info.cmake.
std::string AppInfoValue(const std::string& name) {
  const std::string appInfo = ReadFile(ZURUVAR_APP_INFO);
  std::smatch match;
  // The value runs up to the next quote or closing parenthesis, and the quotes around it are
  // optional. Exactly one space must follow the name. The name goes into the pattern unescaped, so
  // it must hold no special characters.
  const std::regex setting("set\\(" + name + " \"?([^\")]*)\"?\\)");
  return std::regex_search(appInfo, match, setting) ? match[1].str() : std::string();
}

// The header's texts are ASCII; anything else shows as '?' and fails the comparison.
std::string Narrow(const char16_t* text) {
  std::string narrow;
  // Any unit from 0x80 up becomes a question mark, so the length in units is kept.
  for (; *text != 0; ++text) narrow += *text < 0x80 ? static_cast<char>(*text) : '?';
  return narrow;
}

// The four numbers of the version; -1 for any that app_info.cmake lacks.
std::vector<int> VersionNumbers() {
  std::vector<int> numbers;
  std::istringstream version(AppInfoValue("ZURUVAR_VERSION"));
  // Stops after four parts, so a fifth would be ignored. For example "3.1.x" gives 3, 1, -1 and,
  // from the resize below, another -1.
  for (std::string part; numbers.size() < 4 && std::getline(version, part, '.');) {
    // all_of is true for an empty part, so emptiness is tested separately. Otherwise stoi would be
    // called on nothing and throw.
    numbers.push_back(std::all_of(part.begin(), part.end(),
                                  [](unsigned char c) { return std::isdigit(c) != 0; }) &&
                              !part.empty()
                          ? std::stoi(part)
                          : -1);
  }
  numbers.resize(4, -1);
  return numbers;
}

// Written out anew here: the minor number with two digits, the build with four.
std::string VersionText(const std::vector<int>& numbers) {
  char text[32];
  // The third number does not appear in the text: 3, 1, 7, 1 gives "3.01.0001".
  std::snprintf(text, sizeof text, "%d.%02d.%04d", numbers[0], numbers[1], numbers[3]);
  return text;
}

// Starts from the highest byte, which comes last: the bytes 28 01 in hexadecimal give 0x0128, or
// 296. The cast keeps bytes from 0x80 up from turning negative, and at() throws when the data is
// too short.
unsigned LittleEndian(const std::string& bytes, std::size_t at, int count) {
  unsigned value = 0;
  for (int i = count - 1; i >= 0; --i)
    value = value << 8 | static_cast<std::uint8_t>(bytes.at(at + i));
  return value;
}

// PNG stores its numbers with the highest byte first, the other way round from the .ico around it.
unsigned BigEndian32(const std::string& bytes, std::size_t at) {
  unsigned value = 0;
  for (int i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes.at(at + i));
  return value;
}

const std::string kPngSignature = "\x89PNG\r\n\x1a\n";

TEST(IconPngs, DecodeToEverySizeSmallestFirst) {
  const auto& pngs = res::IconPngs();
  // Must stop the test on a mismatch, because the loop uses the same index in both lists.
  ASSERT_EQ(pngs.size(), kIconSizes.size());
  for (std::size_t i = 0; i < pngs.size(); ++i) {
    const int size = kIconSizes[i];
    SCOPED_TRACE(size);
    // Naming the format makes Qt decode the data as PNG instead of guessing, so another image
    // format would fail here.
    const QImage image = QImage::fromData(QByteArray(reinterpret_cast<const char*>(pngs[i].data()),
                                                     static_cast<qsizetype>(pngs[i].size())),
                                          "PNG");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), size);
    EXPECT_EQ(image.height(), size);
    // The rounded corners are see-through, the square above the marks near-black.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(size - 1, size - 1)), 0);
    // The middle column, a sixteenth of the height down: row 1 at size 16 and row 16 at size 256.
    EXPECT_EQ(image.pixel(size / 2, size / 16), qRgb(30, 30, 30));
  }
}

// The .ico's directory, as Windows reads it: every size once, each entry inside
// the file, PNG entries with a matching header, bitmap entries 32 bits deep
// with twice the height (the colour image and its mask).
TEST(WindowsIcon, HoldsOneImageOfEachSize) {
  const std::string ico = ReadFile(ZURUVAR_ICO);
  ASSERT_GE(ico.size(), 6u);
  EXPECT_EQ(LittleEndian(ico, 0, 2), 0u);
  EXPECT_EQ(LittleEndian(ico, 2, 2), 1u);  // an icon, not a cursor
  const unsigned count = LittleEndian(ico, 4, 2);
  ASSERT_EQ(count, kIconSizes.size());
  // The header takes 6 bytes and each directory entry 16, so 11 images need at least 182 bytes.
  // Checked before any entry is read.
  ASSERT_GE(ico.size(), 6 + 16 * count);

  std::set<int> sizes;
  for (unsigned i = 0; i < count; ++i) {
    const std::size_t entry = 6 + 16 * i;
    // The size has a single byte, which cannot hold 256, so the format writes 0 for it.
    const int width = LittleEndian(ico, entry, 1) == 0 ? 256 : LittleEndian(ico, entry, 1);
    const int height = LittleEndian(ico, entry + 1, 1) == 0 ? 256 : LittleEndian(ico, entry + 1, 1);
    const unsigned length = LittleEndian(ico, entry + 8, 4);
    const unsigned offset = LittleEndian(ico, entry + 12, 4);
    SCOPED_TRACE(width);
    EXPECT_EQ(width, height);
    // Added as size_t, so that where it has 64 bits a huge offset and length cannot wrap round and
    // seem to fit.
    ASSERT_LE(std::size_t{offset} + length, ico.size());
    // Forty bytes cover the fields read below in either kind: a whole bitmap header, or a PNG up
    // to its height, which ends at byte 24.
    ASSERT_GE(length, 40u);
    if (ico.compare(offset, kPngSignature.size(), kPngSignature) == 0) {
      // After the 8 bytes of the signature come the first chunk's length and type, 4 bytes each,
      // so the width is at 16 and the height at 20.
      EXPECT_EQ(BigEndian32(ico, offset + 16), static_cast<unsigned>(width));
      EXPECT_EQ(BigEndian32(ico, offset + 20), static_cast<unsigned>(height));
    } else {
      EXPECT_EQ(LittleEndian(ico, offset, 4), 40u);  // BITMAPINFOHEADER
      EXPECT_EQ(LittleEndian(ico, offset + 4, 4), static_cast<unsigned>(width));
      EXPECT_EQ(LittleEndian(ico, offset + 8, 4), 2u * height);
      EXPECT_EQ(LittleEndian(ico, offset + 14, 2), 32u);
    }
    sizes.insert(width);
  }
  // The number of entries was already matched, so a repeated size would leave this set one short.
  EXPECT_EQ(sizes, std::set<int>(kIconSizes.begin(), kIconSizes.end()));
}

TEST(VersionData, HeaderAgreesWithAppInfo) {
  // A number missing from the settings is -1 here and does not match a real version number in the
  // header.
  const std::vector<int> numbers = VersionNumbers();
  EXPECT_EQ(res::kVersionMajor, numbers[0]);
  EXPECT_EQ(res::kVersionMinor, numbers[1]);
  EXPECT_EQ(res::kVersionPatch, numbers[2]);
  EXPECT_EQ(res::kVersionBuild, numbers[3]);
  EXPECT_EQ(Narrow(res::kVersionText), VersionText(numbers));
  EXPECT_EQ(Narrow(res::kTitle), AppInfoValue("ZURUVAR_TITLE"));
  EXPECT_EQ(Narrow(res::kCompany), AppInfoValue("ZURUVAR_COMPANY"));
  EXPECT_EQ(Narrow(res::kComment), AppInfoValue("ZURUVAR_COMMENT"));
}

TEST(VersionData, TextOfThisRelease) {
  // Written as a literal, so it has to be changed by hand with a new version. The comparison with
  // the settings alone would pass even if the wrong version had been entered there.
  EXPECT_EQ(VersionText(VersionNumbers()), "3.01.0001");
  EXPECT_EQ(Narrow(res::kVersionText), "3.01.0001");
}

struct GeneratedFile {
  const char* name;
  const char* path;
  std::vector<std::string> lines;  // each must be one whole line of the file
};

// GoogleTest finds this by its name and argument type and prints the case's name instead of the
// raw bytes of the struct.
void PrintTo(const GeneratedFile& file, std::ostream* out) {
  *out << file.name;
}

std::string LinesOf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

class GeneratedFiles : public testing::TestWithParam<GeneratedFile> {};

TEST_P(GeneratedFiles, CarryTheVersionData) {
  const GeneratedFile& file = GetParam();
  const std::string text = ReadFile(file.path);
  ASSERT_FALSE(text.empty()) << file.path;
  // CMake templates mark their variables with @, so one left over means a variable was not
  // replaced. It also means that no value may itself contain an @.
  EXPECT_EQ(text.find('@'), std::string::npos) << "a placeholder was left in " << file.path;
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    // Drops the indentation, so the expected lines are written without it. A line of blanks finds
    // npos and becomes empty.
    line.erase(0, line.find_first_not_of(' '));
    lines.push_back(line);
  }
  for (const std::string& expected : file.lines) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end())
        << "missing line: " << expected << "\nin " << file.path << ":\n"
        << LinesOf(lines);
  }
}

// Runs while the parameterised tests are being registered, before any test body. A missing setting
// does not stop it but leaves expected lines that should not be found.
std::vector<GeneratedFile> GeneratedFileCases() {
  const std::string title = AppInfoValue("ZURUVAR_TITLE");
  const std::string company = AppInfoValue("ZURUVAR_COMPANY");
  const std::string comment = AppInfoValue("ZURUVAR_COMMENT");
  const std::string description = AppInfoValue("ZURUVAR_DESCRIPTION");
  const std::string version = AppInfoValue("ZURUVAR_VERSION");
  const std::vector<int> n = VersionNumbers();
  const std::string commas = std::to_string(n[0]) + "," + std::to_string(n[1]) + "," +
                             std::to_string(n[2]) + "," + std::to_string(n[3]);
  const std::string text = VersionText(n);
  // The summary is the comment without its final full stops: in "Hola." the last other character
  // is at 3, so 4 are kept. A comment of nothing but stops gives an empty summary, as npos + 1 is
  // 0.
  const std::string summary = comment.substr(0, comment.find_last_not_of('.') + 1);
  return {
      {"desktop_entry",
       ZURUVAR_DESKTOP_ENTRY,
       {"[Desktop Entry]", "Name=" + title, "Comment=" + comment, "Exec=zuruvar", "Icon=zuruvar",
        "Categories=Utility;TextTools;"}},
      {"metainfo",
       ZURUVAR_METAINFO,
       {"<name>" + title + "</name>", "<summary>" + summary + "</summary>",
        "<developer_name>" + company + "</developer_name>",
        "<release version=\"" + version + "\" date=\"" + AppInfoValue("ZURUVAR_RELEASE_DATE") +
            "\"/>"}},
      {"windows_resource",
       ZURUVAR_WINDOWS_RESOURCE,
       {"FILEVERSION " + commas, "PRODUCTVERSION " + commas,
        "VALUE \"CompanyName\", \"" + company + "\"",
        "VALUE \"FileDescription\", \"" + description + "\"",
        "VALUE \"FileVersion\", \"" + text + "\"",
        "VALUE \"InternalName\", \"" + description + "\"",
        "VALUE \"ProductName\", \"" + description + "\"",
        "VALUE \"ProductVersion\", \"" + text + "\"", "VALUE \"Comments\", \"" + comment + "\"",
        "VALUE \"Translation\", " + AppInfoValue("ZURUVAR_WINDOWS_LANGUAGE") + ", " +
            AppInfoValue("ZURUVAR_WINDOWS_CODE_PAGE"),
        std::string("1 ICON \"") + ZURUVAR_ICO + "\""}},
      {"manual_page",
       ZURUVAR_MANUAL_PAGE,
       {".TH ZURUVAR 1 \"" + AppInfoValue("ZURUVAR_RELEASE_DATE") + "\" \"" + title + " " + text +
        "\" \"User Commands\""}},
  };
}

// The case names become part of the test names, where GoogleTest allows just letters, digits and
// underscores, so a new case must be named accordingly.
INSTANTIATE_TEST_SUITE_P(FromAppInfo, GeneratedFiles, testing::ValuesIn(GeneratedFileCases()),
                         [](const testing::TestParamInfo<GeneratedFile>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

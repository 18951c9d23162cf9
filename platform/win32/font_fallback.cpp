// Before windows.h, whose IN macro would empty one of its line break classes.
#include "platform/text/unicode_properties.h"
// after it
#include <algorithm>
#include <cwctype>
#include <set>

#include "platform/text/code_points.h"
#include "platform/win32/font_fallback.h"

namespace platform::backend {

namespace {

// The families Windows ships for what a Latin font lacks, in the order the
// system's own fallback takes them: emoji, symbols, Hebrew, Arabic and the
// combining marks, Chinese, Korean, the Indic scripts, Thai and Lao, the
// African scripts.
constexpr const wchar_t* kWindowsFamilies[] = {
    L"Segoe UI Emoji", L"Segoe UI Symbol", L"Segoe UI", L"Microsoft YaHei",  L"Malgun Gothic",
    L"Nirmala UI",     L"Leelawadee UI",   L"Ebrima",   L"Segoe UI Historic"};

// Clusters remembered before the memory starts again.
constexpr std::size_t kChosenLimit = 4096;
// Searches through every family that may find nothing before only the
// named ones are tried.
constexpr std::size_t kFruitlessLimit = 256;

// Makes the key by which listFaces() compares family names without regard to case; the name as the
// system spells it is what the face keeps.
std::wstring Lower(std::wstring name) {
  for (wchar_t& c : name) c = static_cast<wchar_t>(std::towlower(c));
  return name;
}

int CALLBACK AddFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM into) {
  // "@" families are the vertical forms of East Asian fonts.
  if (font->lfFaceName[0] != L'@')
    reinterpret_cast<std::vector<std::wstring>*>(into)->push_back(font->lfFaceName);
  // Anything but zero goes on with the enumeration.
  return 1;
}

// The families the system links to `face` (each entry "file,family[,...]").
std::vector<std::wstring> LinkedFamilies(const wchar_t* face) {
  std::vector<std::wstring> families;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE,
                    L"Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink", 0,
                    KEY_READ, &key) != ERROR_SUCCESS)
    return families;
  DWORD type = 0;
  DWORD bytes = 0;
  // The first query asks only for the type and the size in bytes; the text is read once the size
  // is known.
  if (RegQueryValueExW(key, face, nullptr, &type, nullptr, &bytes) == ERROR_SUCCESS &&
      type == REG_MULTI_SZ) {
    // One unit more than the value holds, left at zero, so the walk below ends even if the stored
    // list lacks its closing zeros.
    std::wstring entries(bytes / sizeof(wchar_t) + 1, L'\0');
    if (RegQueryValueExW(key, face, nullptr, nullptr, reinterpret_cast<BYTE*>(entries.data()),
                         &bytes) == ERROR_SUCCESS) {
      // The strings lie one after another, each closed by a zero, and an empty one ends the list.
      for (const wchar_t* entry = entries.c_str(); *entry; entry += wcslen(entry) + 1) {
        const std::wstring line(entry);
        const std::size_t comma = line.find(L',');
        if (comma == std::wstring::npos) continue;
        // The text between the first two commas: in "a.ttc,Some Font,128" they are at 5 and 15, so
        // 9 units from 6 on. Without a second comma the count is huge and substr stops at the end
        // of the line.
        families.push_back(line.substr(comma + 1, line.find(L',', comma + 1) - comma - 1));
      }
    }
  }
  RegCloseKey(key);
  return families;
}

// In shape() these take the font's ordinary space glyph where their own is missing, so that they
// don't count as lacking.
bool IsNoBreakSpace(char16_t unit) {
  return unit == 0x00A0 || unit == 0x2007 || unit == 0x202F;
}

// Whether a cluster that starts with `codePoint` may take no room: a mark
// alone, or what shows nothing.
bool MayTakeNoRoom(char32_t codePoint) {
  const text::GraphemeClass kind = text::CodePointProperties(codePoint).grapheme();
  return kind == text::GraphemeClass::Extend || kind == text::GraphemeClass::SpacingMark ||
         kind == text::GraphemeClass::ZWJ || IsDefaultIgnorable(codePoint);
}

// Private use and unassigned code points. faceFor() gives up on them at once, without opening a
// font or remembering the cluster.
bool NothingHasIt(char32_t codePoint) {
  const bool privateUse = (codePoint >= 0xE000 && codePoint <= 0xF8FF) || codePoint >= 0xF0000;
  return privateUse || text::CodePointProperties(codePoint).unassigned();
}

}  // namespace

// A character listed here never counts as missing in lacks(), and shape() gives it the blank glyph
// with no advance where the font lacks it. Both ends of each range belong to it.
bool IsDefaultIgnorable(char32_t c) {
  return c == 0x00AD || c == 0x034F || c == 0x061C || (c >= 0x115F && c <= 0x1160) ||
         (c >= 0x17B4 && c <= 0x17B5) || (c >= 0x180B && c <= 0x180F) ||
         (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2060 && c <= 0x206F) || c == 0x3164 || (c >= 0xFE00 && c <= 0xFE0F) ||
         c == 0xFEFF || c == 0xFFA0 || (c >= 0xFFF0 && c <= 0xFFF8) ||
         (c >= 0x1BCA0 && c <= 0x1BCA3) || (c >= 0x1D173 && c <= 0x1D17A) ||
         (c >= 0xE0000 && c <= 0xE0FFF);
}

// Face 0 stands for the font already selected in the DC. Its `font` stays null, so it is neither
// selected again nor deleted here. `look_` is the pattern for the other faces, which differ from
// it in family and character set only.
FontFallback::FontFallback(HDC dc) : dc_(dc), boxFont_(GetCurrentObject(dc, OBJ_FONT)) {
  GetObjectW(boxFont_, sizeof look_, &look_);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc_, &metrics);
  // At least 1, as shape() measures advances against it: with a height of 20 it accepts -80 to
  // 320.
  em_ = std::max<int>(1, metrics.tmHeight);
  Face box;
  box.family = look_.lfFaceName;
  faces_.push_back(box);
}

FontFallback::~FontFallback() {
  for (Face& face : faces_) {
    if (face.cache) ScriptFreeCache(&face.cache);
    if (face.font) DeleteObject(face.font);
  }
}

// Fills the list once, in the order of trying. Faces are only ever added at the end, so an index
// stays good, but adding can move them in memory: a Face reference must not be held across this
// call.
void FontFallback::listFaces() {
  if (listed_) return;
  listed_ = true;
  std::vector<std::wstring> installed;
  LOGFONTW all{};
  all.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExW(dc_, &all, AddFamily, reinterpret_cast<LPARAM>(&installed), 0);
  std::set<std::wstring> present;
  for (const std::wstring& family : installed) present.insert(Lower(family));
  // Starts with the box's own family, so that it isn't tried a second time under another index.
  std::set<std::wstring> taken{Lower(faces_.front().family)};
  const auto add = [&](const std::wstring& family) {
    const std::wstring key = Lower(family);
    // Skips what isn't installed, for which the system would silently give another font, and what
    // an earlier list already added.
    if (!present.count(key) || !taken.insert(key).second) return;
    Face face;
    face.family = family;
    faces_.push_back(face);
  };
  for (const std::wstring& family : LinkedFamilies(look_.lfFaceName)) add(family);
  for (const wchar_t* family : kWindowsFamilies) add(family);
  // Counts the box's font, the linked families and the Windows ones. With 2 linked and 9 Windows
  // families, all present and different, it is 12, and a short search tries faces 1 to 11.
  named_ = faces_.size();
  for (const std::wstring& family : installed) add(family);
}

std::size_t FontFallback::faces() {
  listFaces();
  return faces_.size();
}

// Makes the font and reads its default and blank glyphs on first use. A failure is remembered in
// `usable`, so a bad font is not tried anew for each cluster.
FontFallback::Face& FontFallback::open(std::size_t index) {
  Face& face = faces_[index];
  if (face.opened) return face;
  face.opened = true;
  if (index > 0) {
    LOGFONTW look = look_;
    wcsncpy(look.lfFaceName, face.family.c_str(), LF_FACESIZE - 1);
    // wcsncpy writes no closing zero when the name fills the space.
    look.lfFaceName[LF_FACESIZE - 1] = L'\0';
    look.lfCharSet = DEFAULT_CHARSET;
    face.font = CreateFontIndirectW(&look);
    if (!face.font) {
      face.usable = false;
      return face;
    }
  }
  // Uniscribe reads the font selected in the DC, so the face's own must be in place until the
  // properties are read.
  const HGDIOBJ old = index > 0 ? SelectObject(dc_, face.font) : nullptr;
  SCRIPT_FONTPROPERTIES properties{};
  properties.cBytes = sizeof properties;
  if (SUCCEEDED(ScriptGetFontProperties(dc_, &face.cache, &properties))) {
    face.missing = properties.wgDefault;
    face.blank = properties.wgBlank;
  } else {
    face.usable = false;
  }
  if (old) SelectObject(dc_, old);
  return face;
}

// Turns the units into glyphs, mends missing no-break spaces, places the glyphs, then blanks the
// ignorable characters. The run is overwritten on the way, so its contents mean nothing after a
// false return.
bool FontFallback::shape(std::u16string_view line, std::size_t first, std::size_t last,
                         const SCRIPT_ANALYSIS& analysis, std::size_t index, ShapedRun& run) {
  Face& face = open(index);
  if (!face.usable || last <= first) return false;
  const auto units = static_cast<int>(last - first);
  run.first = first;
  run.last = last;
  run.face = index;
  run.analysis = analysis;
  run.tab = false;
  run.clusters.assign(units, 0);
  // A first guess, doubled while Uniscribe asks for more room. For 10 units it tries 31, 62 and
  // 124 glyphs, then gives up, as 248 is past the bound of 144.
  int room = units * 3 / 2 + 16;
  int count = 0;
  const HGDIOBJ old = index > 0 ? SelectObject(dc_, face.font) : nullptr;
  HRESULT result = E_OUTOFMEMORY;
  while (result == E_OUTOFMEMORY && room < units * 8 + 64) {
    run.glyphs.assign(room, 0);
    run.attributes.assign(room, SCRIPT_VISATTR{});
    // Works on the run's own copy of the analysis, which the call may change; placing and drawing
    // must use that same copy.
    result = ScriptShape(dc_, &face.cache, reinterpret_cast<const WCHAR*>(line.data() + first),
                         units, room, &run.analysis, run.glyphs.data(), run.clusters.data(),
                         run.attributes.data(), &count);
    room *= 2;
  }
  bool placed = false;
  if (SUCCEEDED(result) && count > 0) {
    run.glyphs.resize(count);
    // The no-break spaces are spaces to see, also where the font's map of
    // them is not used.
    WORD space = 0;
    // Done before placing, so that the space put in gets its own advance.
    for (std::size_t at = first; at < last; ++at) {
      const WORD glyph = run.clusters[at - first];
      if (!IsNoBreakSpace(line[at]) || glyph >= run.glyphs.size() ||
          run.glyphs[glyph] != face.missing)
        continue;
      if (!space) ScriptGetCMap(dc_, &face.cache, L" ", 1, 0, &space);
      run.glyphs[glyph] = space;
    }
    run.attributes.resize(count);
    run.advances.assign(count, 0);
    run.offsets.assign(count, GOFFSET{});
    ABC abc{};
    placed =
        SUCCEEDED(ScriptPlace(dc_, &face.cache, run.glyphs.data(), count, run.attributes.data(),
                              &run.analysis, run.advances.data(), run.offsets.data(), &abc));
    // A font the system lists but cannot place (colour bitmaps it does not
    // scale) gives advances far beyond any glyph.
    for (int advance : run.advances) placed = placed && advance >= -4 * em_ && advance <= 16 * em_;
  }
  // The box's font goes back before either return, since callers rely on finding it in the DC.
  if (old) SelectObject(dc_, old);
  if (!placed) return false;
  // A default-ignorable character the font lacks shows nothing.
  const text::UnitsOf view{line};
  // Goes by code points, as a surrogate pair is one character in two units; a point that reaches
  // past `last` is cut off there.
  for (std::size_t at = first; at < last;) {
    const text::CodePointAt point = text::CodePointFrom(view, at);
    if (IsDefaultIgnorable(point.value)) {
      const WORD glyph = run.clusters[at - first];
      if (glyph < run.glyphs.size() && run.glyphs[glyph] == face.missing) {
        run.glyphs[glyph] = face.blank;
        run.advances[glyph] = 0;
      }
    }
    at = std::min(point.end, last);
  }
  // Added up only now, after the ignorable characters have lost their advances.
  run.width = 0;
  for (int advance : run.advances) run.width += advance;
  return true;
}

bool FontFallback::shapeComposed(std::u16string_view line, std::size_t first, std::size_t last,
                                 const SCRIPT_ANALYSIS& analysis, ShapedRun& run) {
  // A single unit has nothing to compose, and 8 is the size of the buffer.
  if (last - first < 2 || last - first > 8) return false;
  wchar_t composed[8];
  const int length =
      NormalizeString(NormalizationC, reinterpret_cast<const wchar_t*>(line.data() + first),
                      static_cast<int>(last - first), composed, 8);
  // Also turns away a failed call, which returns zero or less, and a result that needs a surrogate
  // pair.
  if (length != 1) return false;
  const std::u16string_view one(reinterpret_cast<const char16_t*>(composed), 1);
  // The character is shaped as a line of its own, so it is checked with positions 0 to 1, before
  // the run is given its place in the real line.
  if (!shape(one, 0, 1, analysis, 0, run) || lacks(run, one, 0, 1)) return false;
  run.first = first;
  run.last = last;
  run.clusters.assign(last - first, 0);
  return true;
}

// [first, last) must lie within the run, whose clusters are counted from the run's own start.
bool FontFallback::lacks(const ShapedRun& run, std::u16string_view line, std::size_t first,
                         std::size_t last) const {
  const Face& face = faces_[run.face];
  const std::size_t units = run.last - run.first;
  const text::UnitsOf view{line};
  for (std::size_t at = first; at < last;) {
    const text::CodePointAt point = text::CodePointFrom(view, at);
    const std::size_t unit = at - run.first;
    at = std::min(point.end, last);
    if (IsDefaultIgnorable(point.value)) continue;
    // The glyphs of the unit's cluster: from its first glyph to the next
    // cluster's (glyphs run backwards in a right-to-left run).
    const std::size_t start = run.clusters[unit];
    // Finds the first unit of the next cluster, or the run's end if there is none.
    std::size_t next = unit;
    while (next < units && run.clusters[next] == start) ++next;
    std::size_t from = start;
    std::size_t to = start + 1;
    // Left to right, clusters 0, 0, 2 over 4 glyphs give the first unit glyphs 0 and 1. Right to
    // left, clusters 3, 3, 1 give it glyphs 2 and 3, as the next cluster's first glyph lies just
    // before its own.
    if (run.analysis.fRTL) {
      from = next < units ? run.clusters[next] + 1u : 0u;
    } else {
      to = next < units ? run.clusters[next] : run.glyphs.size();
    }
    for (std::size_t glyph = from; glyph < to && glyph < run.glyphs.size(); ++glyph)
      if (run.glyphs[glyph] == face.missing) return true;
  }
  return false;
}

std::optional<std::size_t> FontFallback::faceFor(std::u16string_view cluster,
                                                 const SCRIPT_ANALYSIS& analysis) {
  if (cluster.empty()) return std::nullopt;
  const char32_t first = text::CodePointFrom(text::UnitsOf{cluster}, 0).value;
  if (NothingHasIt(first)) return std::nullopt;
  // A font that has the glyph but gives it no room would show nothing.
  const bool mayTakeNoRoom = MayTakeNoRoom(first);
  // The script leads the key, since the same text may be shaped differently under another one.
  std::u16string key(1, static_cast<char16_t>(analysis.eScript));
  key.append(cluster);
  if (const auto found = chosen_.find(key); found != chosen_.end()) {
    if (found->second < 0) return std::nullopt;
    return static_cast<std::size_t>(found->second);
  }
  // Must come before any shape() call here, which holds a reference into the list.
  listFaces();
  if (chosen_.size() >= kChosenLimit) chosen_.clear();
  // Once 256 full searches have found nothing, later ones stop at the named families, so a
  // character that only another font has may then go unfound.
  const std::size_t end = fruitless_ < kFruitlessLimit ? faces_.size() : named_;
  ShapedRun run;
  for (std::size_t index = 1; index < end; ++index) {
    // Shaping can succeed with default glyphs in the run, so lacks() has to agree before the face
    // is taken.
    if (shape(cluster, 0, cluster.size(), analysis, index, run) &&
        !lacks(run, cluster, 0, cluster.size()) && (run.width > 0 || mayTakeNoRoom)) {
      chosen_.emplace(std::move(key), static_cast<int>(index));
      return index;
    }
  }
  // Only searches that went past the named families count towards the bound.
  if (end > named_) ++fruitless_;
  // The failure is remembered too, so the same cluster isn't searched for again until the memory
  // is cleared.
  chosen_.emplace(std::move(key), -1);
  return std::nullopt;
}

// Takes the glyphs, advances, offsets and analysis just as shape() left them. They belong together
// and to this face, as glyph numbers mean nothing in another font.
void FontFallback::draw(const ShapedRun& run, int x, int y) {
  Face& face = open(run.face);
  const HGDIOBJ old = run.face > 0 ? SelectObject(dc_, face.font) : nullptr;
  ScriptTextOut(dc_, &face.cache, x, y, 0, nullptr, &run.analysis, nullptr, 0, run.glyphs.data(),
                static_cast<int>(run.glyphs.size()), run.advances.data(), nullptr,
                run.offsets.data());
  if (old) SelectObject(dc_, old);
}

}  // namespace platform::backend

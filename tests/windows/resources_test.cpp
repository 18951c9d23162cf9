// The resources of the built Zuruvar.exe, read back from the file itself
// with the system's own calls: the version data as res/app_info.cmake gives
// it (its strings in the block its Translation value names), the icon as the first icon group with
// its eleven images, and the manifest (common controls 6, per-monitor DPI, no UTF-8 code page).
#include <gtest/gtest.h>
#include <windows.h>

#include <cwchar>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// With -1 as the length, MultiByteToWideChar counts the terminating NUL too, so the text is one
// unit too long until the last resize drops it: "abc" gives a size of 4 and ends as 3 units. Left
// in, the NUL would make every comparison with a string read from the resources fail.
std::wstring Wide(const char* utf8) {
  const int size = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
  std::wstring text(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8, -1, text.data(), size);
  text.resize(text.size() - 1);
  return text;
}

// Converted once, at the first call, and kept until the process ends, so the c_str() pointers its
// callers pass on stay valid.
const std::wstring& ExePath() {
  static const std::wstring path = Wide(ZURUVAR_EXE);
  return path;
}

// Empty stands for both failures, no version resource and one that can't be read. VerQueryValueW
// hands out pointers into this buffer, so it must outlive whatever is looked up in it.
std::vector<BYTE> VersionData() {
  const DWORD size = GetFileVersionInfoSizeW(ExePath().c_str(), nullptr);
  std::vector<BYTE> data(size);
  if (size == 0 || !GetFileVersionInfoW(ExePath().c_str(), 0, size, data.data())) data.clear();
  return data;
}

// Laid out as the Translation value stores each pair, the language first, because FirstTranslation
// reads the bytes straight into it. Swapping the fields would swap the halves of the block name.
struct Translation {
  WORD language;
  WORD codePage;
};

// The file's first language and code page, as a reader of its strings finds
// them, or none.
std::optional<Translation> FirstTranslation(std::vector<BYTE>& data) {
  void* value = nullptr;
  UINT length = 0;
  // The length is in bytes here. The value is an array of pairs, so a longer one is fine and its
  // first pair is taken.
  if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", &value, &length) ||
      length < sizeof(Translation))
    return std::nullopt;
  return *static_cast<const Translation*>(value);
}

// A string of the block named by the language and code page, in the way
// readers name it: four hexadecimal digits each.
std::wstring VersionString(std::vector<BYTE>& data, const Translation& translation,
                           const wchar_t* name) {
  // Eight digits and the NUL: language 0x0409 with code page 1200 (0x04B0) gives "040904B0".
  wchar_t block[9];
  swprintf(block, 9, L"%04X%04X", translation.language, translation.codePage);
  void* value = nullptr;
  UINT length = 0;
  const std::wstring path = std::wstring(L"\\StringFileInfo\\") + block + L"\\" + name;
  // A missing string comes back as a visible marker, so a failed comparison shows that it was
  // absent.
  if (!VerQueryValueW(data.data(), path.c_str(), &value, &length) || length == 0) return L"<none>";
  return std::wstring(static_cast<const wchar_t*>(value));  // NUL-terminated
}

// Maps the executable as data for the length of a test: none of its code runs and its imports are
// not loaded.
struct Module {
  Module()
      : handle(LoadLibraryExW(ExePath().c_str(), nullptr,
                              LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
  ~Module() {
    if (handle) FreeLibrary(handle);
  }
  // Copies the resource's bytes by their size, embedded zeros included, so the result stays valid
  // after the module is freed. Empty when there is no such resource.
  std::string resource(const wchar_t* type, const wchar_t* name) const {
    const HRSRC found = FindResourceW(handle, name, type);
    if (!found) return {};
    const HGLOBAL loaded = LoadResource(handle, found);
    const auto* bytes = static_cast<const char*>(LockResource(loaded));
    return bytes ? std::string(bytes, SizeofResource(handle, found)) : std::string();
  }
  // Null when the file could not be opened. Each test asserts on it first, since FindResourceW
  // takes a null module to mean the running process and would search the test program itself.
  HMODULE handle;
};

// Counts into the int whose address the caller passes; returning TRUE keeps the enumeration going.
BOOL CALLBACK CountName(HMODULE, LPCWSTR, LPWSTR, LONG_PTR count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

TEST(WindowsResources, VersionDataIsTheProgramsOwn) {
  std::vector<BYTE> data = VersionData();
  ASSERT_FALSE(data.empty()) << "no version resource";
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  // Each half packs two 16-bit numbers, the first in the high word: 1 and 2 make 0x00010002. The
  // shift binds tighter than the |.
  EXPECT_EQ(fixed->dwFileVersionMS, DWORD{ZURUVAR_MAJOR} << 16 | ZURUVAR_MINOR);
  EXPECT_EQ(fixed->dwFileVersionLS, DWORD{ZURUVAR_PATCH} << 16 | ZURUVAR_BUILD);
  EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
  EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
  EXPECT_EQ(fixed->dwFileType, DWORD{VFT_APP});

  const std::optional<Translation> translation = FirstTranslation(data);
  ASSERT_TRUE(translation) << "no Translation value";
  EXPECT_EQ(translation->language, ZURUVAR_WINDOWS_LANGUAGE);
  EXPECT_EQ(translation->codePage, ZURUVAR_WINDOWS_CODE_PAGE);

  struct Field {
    const wchar_t* name;
    std::wstring value;
  };
  const Field fields[] = {
      {L"CompanyName", Wide(ZURUVAR_COMPANY)},
      {L"FileDescription", Wide(ZURUVAR_DESCRIPTION)},
      {L"FileVersion", Wide(ZURUVAR_VERSION_TEXT)},
      {L"InternalName", Wide(ZURUVAR_DESCRIPTION)},
      {L"ProductName", Wide(ZURUVAR_DESCRIPTION)},
      {L"ProductVersion", Wide(ZURUVAR_VERSION_TEXT)},
      {L"OriginalFilename", Wide(ZURUVAR_WINDOWS_EXECUTABLE ".exe")},
      {L"Comments", Wide(ZURUVAR_COMMENT)},
  };
  // A mismatch doesn't end the loop, so one run reports every wrong string. The name is narrowed
  // unit by unit for the message, which works because these names are ASCII.
  for (const Field& field : fields)
    EXPECT_EQ(VersionString(data, *translation, field.name), field.value)
        << std::string(field.name, field.name + wcslen(field.name));
}

#pragma pack(push, 2)
// The packing makes an entry 14 bytes, as in the resource. With default alignment the DWORD would
// pad it to 16, and every entry after the first would be read from the wrong place.
struct GroupEntry {
  BYTE width, height, colours, reserved;
  WORD planes, bitCount;
  DWORD bytes;
  WORD id;
};
// Six bytes, with the entries following at once.
struct GroupHeader {
  WORD reserved, type, count;
};
#pragma pack(pop)

TEST(WindowsResources, TheFirstIconHasElevenImages) {
  Module exe;
  ASSERT_TRUE(exe.handle) << "cannot open the executable";
  const std::string group = exe.resource(RT_GROUP_ICON, MAKEINTRESOURCEW(1));
  ASSERT_GE(group.size(), sizeof(GroupHeader));
  const auto* header = reinterpret_cast<const GroupHeader*>(group.data());
  ASSERT_EQ(header->count, 11);
  // For eleven images that is 6 + 11 * 14 = 160 bytes, checked before the entries are read.
  ASSERT_GE(group.size(), sizeof(GroupHeader) + header->count * sizeof(GroupEntry));
  const auto* entries = reinterpret_cast<const GroupEntry*>(group.data() + sizeof(GroupHeader));
  std::set<int> sizes;
  // A width is a single byte, so 256 is stored as 0. As the count is already known to be 11,
  // matching a set of eleven sizes also rules out duplicates, in whatever order the images come.
  for (int i = 0; i < header->count; ++i) sizes.insert(entries[i].width ? entries[i].width : 256);
  EXPECT_EQ(sizes, (std::set<int>{16, 20, 24, 32, 40, 48, 64, 72, 96, 128, 256}));
  int groups = 0;
  EnumResourceNamesW(exe.handle, RT_GROUP_ICON, CountName, reinterpret_cast<LONG_PTR>(&groups));
  EXPECT_EQ(groups, 1);
}

TEST(WindowsResources, OneManifestWithCommonControlsSixAndNoUtf8CodePage) {
  Module exe;
  ASSERT_TRUE(exe.handle) << "cannot open the executable";
  int manifests = 0;
  EnumResourceNamesW(exe.handle, RT_MANIFEST, CountName, reinterpret_cast<LONG_PTR>(&manifests));
  EXPECT_EQ(manifests, 1);
  const std::string manifest = exe.resource(RT_MANIFEST, MAKEINTRESOURCEW(1));
  EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
            std::string::npos);
  EXPECT_NE(manifest.find(">PerMonitorV2<"), std::string::npos);
  EXPECT_EQ(manifest.find("<activeCodePage"), std::string::npos);
  EXPECT_NE(manifest.find("<requestedExecutionLevel level=\"asInvoker\""), std::string::npos);
  // Windows 7's and Windows 10's identifiers, the first and the last named.
  EXPECT_NE(manifest.find("{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"), std::string::npos);
  EXPECT_NE(manifest.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"), std::string::npos);
}

// The innermost of three nested callbacks: types, then names, then languages. The set's address
// passes through all of them as the last argument.
BOOL CALLBACK CollectLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR found) {
  reinterpret_cast<std::set<WORD>*>(found)->insert(language);
  return TRUE;
}

// The type and name may be integer identifiers in pointer form, so they are handed on and never
// read as text.
BOOL CALLBACK CollectLanguages(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR found) {
  EnumResourceLanguagesW(module, type, name, CollectLanguage, found);
  return TRUE;
}

BOOL CALLBACK CollectEveryLanguage(HMODULE module, LPWSTR type, LONG_PTR found) {
  EnumResourceNamesW(module, type, CollectLanguages, found);
  return TRUE;
}

TEST(WindowsResources, EveryResourceIsInTheVersionBlocksLanguage) {
  Module exe;
  ASSERT_TRUE(exe.handle) << "cannot open the executable";
  std::set<WORD> languages;
  EnumResourceTypesW(exe.handle, CollectEveryLanguage, reinterpret_cast<LONG_PTR>(&languages));
  // One resource in another language adds a second element and fails this; the set doesn't tell
  // which resource it was.
  EXPECT_EQ(languages, std::set<WORD>{ZURUVAR_WINDOWS_LANGUAGE});
}

// The linker writes the oldest system twice: as the system the program is
// for, and as the version of the Windows subsystem it needs, which the
// loader checks.
TEST(WindowsResources, TheHeaderNamesTheOldestWindowsThatRunsIt) {
  // Binary mode keeps the bytes as they are, so that offsets in the headers hold. A file that
  // can't be opened gives no bytes and fails the first size check.
  std::ifstream file(ExePath().c_str(), std::ios::binary);
  // The parentheses around the first iterator keep the line from being parsed as a function
  // declaration.
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_GE(bytes.size(), sizeof(IMAGE_DOS_HEADER));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(bytes.data());
  // e_lfanew is the file offset of the NT headers; their whole 64-bit form must fit before the
  // cast below reads them.
  ASSERT_GE(bytes.size(), static_cast<std::size_t>(dos->e_lfanew) + sizeof(IMAGE_NT_HEADERS64));
  const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS64*>(bytes.data() + dos->e_lfanew);
  const IMAGE_OPTIONAL_HEADER64& optional = headers->OptionalHeader;
  EXPECT_EQ(optional.MajorOperatingSystemVersion, ZURUVAR_WINDOWS_MINIMUM_MAJOR);
  EXPECT_EQ(optional.MinorOperatingSystemVersion, ZURUVAR_WINDOWS_MINIMUM_MINOR);
  EXPECT_EQ(optional.MajorSubsystemVersion, ZURUVAR_WINDOWS_MINIMUM_MAJOR);
  EXPECT_EQ(optional.MinorSubsystemVersion, ZURUVAR_WINDOWS_MINIMUM_MINOR);
  EXPECT_EQ(optional.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);
  EXPECT_EQ(headers->FileHeader.TimeDateStamp, 0u) << "a link time makes every build differ";
}

}  // namespace

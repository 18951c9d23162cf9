// Uniscribe's string functions beside DirectWrite, the two text stacks the
// Windows text box could shape with, and the box's own line shaper
// (Uniscribe's items with its font fallback chain), run under Wine (or
// Windows) by hand: the time to shape and draw a screen of lines of mixed
// scripts, the time to shape and draw one line again (what a key costs), and
// a picture of what each draws (uniscribe.bmp, directwrite.bmp, box.bmp in
// the current folder).
//   wine build/windows/bench/windows/shaping_measure.exe
#include <windows.h>
// after windows.h, which they need
#include <dwrite.h>
#include <usp10.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/text/text_buffer.h"
#include "platform/text/text_layout.h"
#include "platform/win32/text_line_shaper.h"

namespace {

// With 30 lines of 24 pixels the three pictures and the drawing surfaces are all 800 by 720.
constexpr int kWidth = 800;
constexpr int kLineHeight = 24;
// 14.25 × 96 / 72 = 19. GDI takes it negated, as the height of the characters without the internal
// leading, and DirectWrite takes it as it is, since its units are 1/96 inch, so both stacks draw
// at the same size.
constexpr int kPixels = 19;  // Calibri 14.25 pt at 96 DPI
constexpr int kRepeats = 20;

const std::vector<std::wstring>& Lines() {
  static const std::vector<std::wstring> samples = {
      L"Hola mundo, la canci\u00F3n a\u00F1eja: AVATAR Wave To, 10\u00A0km",
      L"\u05E2\u05D1\u05E8\u05D9\u05EA \u05E9\u05DC\u05D5\u05DD abc, "
      L"\u0627\u0644\u0633\u0644\u0627\u0645 \u0639\u0644\u064A\u0643\u0645",
      L"\u0939\u093F\u0928\u094D\u0926\u0940 \u092D\u093E\u0937\u093E "
      L"\u0915\u094D\u0937\u0947\u0924\u094D\u0930\u0940\u092F \u0936\u092C\u094D\u0926",
      L"\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22 \u4E2D\u6587\u65E5\u672C\u8A9E "
      L"\uD55C\uAD6D\uC5B4",
      L"\U0001F468\u200D\U0001F469\u200D\U0001F467 \U0001F1EA\U0001F1F8 \U0001F44D\U0001F3FD "
      L"e\u0301 n\u0303 a\u200Db\u00ADc\u200Ed",
  };
  static std::vector<std::wstring> lines;
  if (lines.empty())
    for (int i = 0; i < 30; ++i) lines.push_back(samples[i % samples.size()]);
  return lines;
}

// Sorts the times and takes the one at index 10 of 20, the upper of the two middle ones, so a slow
// first run with cold caches does not move the result. The work is really done 20 times: whatever
// it draws or counts up stays changed afterwards.
double MedianMs(const std::function<void()>& run) {
  std::vector<double> times;
  for (int i = 0; i < kRepeats; ++i) {
    const auto start = std::chrono::steady_clock::now();
    run();
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

void SaveBitmap(HDC dc, HBITMAP bitmap, int width, int height, const char* path) {
  BITMAPINFO info{};
  // The negative height asks for rows from the top down, and the same header goes into the file,
  // so the rows need no turning over.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  // Rows of a bitmap are padded to a multiple of 4 bytes: 800 pixels take 2400 as they are, while
  // 801 would take 2403 and be padded to 2404.
  const int stride = (width * 3 + 3) & ~3;
  std::vector<BYTE> pixels(static_cast<std::size_t>(stride) * height);
  GetDIBits(dc, bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS);
  BITMAPFILEHEADER file{0x4D42, 0, 0, 0, sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
  // The pixels follow the two headers, 14 + 40 = 54 bytes, so an 800 by 720 picture makes a file
  // of 54 + 1,728,000 bytes.
  file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
  if (FILE* out = std::fopen(path, "wb")) {
    std::fwrite(&file, sizeof file, 1, out);
    std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out);
    std::fwrite(pixels.data(), 1, pixels.size(), out);
    std::fclose(out);
  }
}

// One line through Uniscribe, as the text box draws it.
void UniscribeLine(HDC dc, const std::wstring& line, int y) {
  SCRIPT_STRING_ANALYSIS analysis = nullptr;
  const int length = static_cast<int>(line.size());
  // The glyph room is the size Uniscribe suggests, for example 76 glyphs for 40 units, and -1 says
  // that the text is Unicode. A line that fails to be analysed is left out without a word, but its
  // time still counts.
  if (SUCCEEDED(ScriptStringAnalyse(dc, line.data(), length, length * 3 / 2 + 16, -1,
                                    SSA_GLYPHS | SSA_FALLBACK | SSA_LINK, 0, nullptr, nullptr,
                                    nullptr, nullptr, nullptr, &analysis))) {
    ScriptStringOut(analysis, 0, y, 0, nullptr, 0, 0, FALSE);
    // The analysis belongs to the caller, and each call makes a new one, so shaping is paid for
    // every time a line is drawn.
    ScriptStringFree(&analysis);
  }
}

// Draws DirectWrite's glyph runs into a GDI bitmap render target.
class GdiRenderer : public IDWriteTextRenderer {
 public:
  GdiRenderer(IDWriteBitmapRenderTarget* target, IDWriteRenderingParams* params)
      : target_(target), params_(params) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    // The three interfaces form a single line of inheritance, so one pointer serves for any of
    // them.
    if (id == __uuidof(IUnknown) || id == __uuidof(IDWritePixelSnapping) ||
        id == __uuidof(IDWriteTextRenderer)) {
      *object = this;
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // The renderer lives on the stack of main, so the count is not kept and nothing is deleted at a
  // release. It must outlive each Draw that is given it.
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  // Snapping stays on, so the layout places baselines on whole pixels. For that it asks for the
  // transform and the pixels per unit, which come from the target so that they agree with where
  // the glyphs land.
  HRESULT STDMETHODCALLTYPE IsPixelSnappingDisabled(void*, BOOL* disabled) override {
    *disabled = FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetCurrentTransform(void*, DWRITE_MATRIX* transform) override {
    return target_->GetCurrentTransform(transform);
  }
  HRESULT STDMETHODCALLTYPE GetPixelsPerDip(void*, FLOAT* pixels) override {
    *pixels = target_->GetPixelsPerDip();
    return S_OK;
  }
  // The point given is the start of the baseline, not the top of the line. The text is blended
  // over what the target already holds, so the caller has to paint the background first.
  HRESULT STDMETHODCALLTYPE DrawGlyphRun(void*, FLOAT x, FLOAT y, DWRITE_MEASURING_MODE mode,
                                         const DWRITE_GLYPH_RUN* run,
                                         const DWRITE_GLYPH_RUN_DESCRIPTION*, IUnknown*) override {
    return target_->DrawGlyphRun(x, y, mode, run, params_, RGB(0, 0, 0), nullptr);
  }
  // The layouts made in main ask for no underline, strikethrough or inline object, so these three
  // only report success.
  HRESULT STDMETHODCALLTYPE DrawUnderline(void*, FLOAT, FLOAT, const DWRITE_UNDERLINE*,
                                          IUnknown*) override {
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DrawStrikethrough(void*, FLOAT, FLOAT, const DWRITE_STRIKETHROUGH*,
                                              IUnknown*) override {
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DrawInlineObject(void*, FLOAT, FLOAT, IDWriteInlineObject*, BOOL, BOOL,
                                             IUnknown*) override {
    return S_OK;
  }

 private:
  // Borrowed from main, with no reference taken.
  IDWriteBitmapRenderTarget* target_;
  IDWriteRenderingParams* params_;
};

}  // namespace

int main() {
  const std::vector<std::wstring>& lines = Lines();
  const int height = kLineHeight * static_cast<int>(lines.size());

  // Uniscribe into a memory DC.
  const HDC screen = GetDC(nullptr);
  const HDC dc = CreateCompatibleDC(screen);
  // Made compatible with the screen, not with the memory DC: a new memory DC holds a bitmap of one
  // monochrome pixel, and a bitmap compatible with that would have no colour.
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, kWidth, height);
  SelectObject(dc, bitmap);
  const HFONT font = CreateFontW(-kPixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                 0, 0, CLEARTYPE_QUALITY, 0, L"Calibri");
  SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  const RECT all{0, 0, kWidth, height};
  auto uniscribeScreen = [&] {
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    for (std::size_t i = 0; i < lines.size(); ++i)
      UniscribeLine(dc, lines[i], static_cast<int>(i) * kLineHeight);
  };
  const double uniscribeScreenMs = MedianMs(uniscribeScreen);
  // The line is drawn over itself with no clearing, so this time leaves out the fill that the
  // screen's time includes.
  const double uniscribeLineMs = MedianMs([&] { UniscribeLine(dc, lines[1], 0); });
  // Clears away the line drawn 20 times at the top, whose smoothed edges have grown darker, before
  // the picture is taken.
  uniscribeScreen();
  SaveBitmap(dc, bitmap, kWidth, height, "uniscribe.bmp");

  // The box's shaper: its first screen, made anew each time (its fonts
  // listed and each cluster's font looked for again); then, with its fonts
  // known, screens and a line new to its cache (a character changed), as
  // after a key.
  namespace text = platform::text;
  // The buffer and the layout are new for each line and count in its time. The shaper and the
  // advances come from the caller, so what they have learnt carries over from line to line, or
  // not, as the caller chooses.
  auto boxLine = [&](platform::backend::TextLineShaper& shaper, text::Advances& advances,
                     const std::wstring& line, int y) {
    text::TextBuffer buffer;
    buffer.insert(0,
                  std::u16string_view(reinterpret_cast<const char16_t*>(line.data()), line.size()));
    text::TextLayout layout(buffer, advances);
    const text::LinePaint paint{0,     static_cast<double>(y), kLineHeight, kWidth, 0, 0,
                                false, std::nullopt,           {},          0};
    shaper.draw({buffer, layout, 0, 0, buffer.size()}, advances, paint);
  };
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  // Measured from the font selected in the DC, so it has to come after the font is selected.
  const int tabStop = 8 * metrics.tmAveCharWidth;
  auto boxScreen = [&] {
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // Made inside the timed work, so each of the 20 runs pays again for finding the fonts.
    platform::backend::TextLineShaper shaper(dc, tabStop);
    text::Advances advances(shaper, tabStop);
    for (std::size_t i = 0; i < lines.size(); ++i)
      boxLine(shaper, advances, lines[i], static_cast<int>(i) * kLineHeight);
  };
  const double boxScreenMs = MedianMs(boxScreen);
  double boxLineMs = 0;
  double boxNewScreenMs = 0;
  {
    // Once its fonts are known: a screen of lines new to the cache, and one.
    platform::backend::TextLineShaper shaper(dc, tabStop);
    text::Advances advances(shaper, tabStop);
    // Takes the place of the last unit of a line. The 20 timed screens use a to t, and the single
    // line goes on from u, so it does not meet a text that the screens have already left in the
    // cache.
    wchar_t changed = L'a';
    // Untimed, to let the shaper find its fonts. All the lines land on the top row, which the next
    // fill clears.
    for (std::size_t i = 0; i < lines.size(); ++i) boxLine(shaper, advances, lines[i], 0);
    boxNewScreenMs = MedianMs([&] {
      FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      for (std::size_t i = 0; i < lines.size(); ++i) {
        std::wstring line = lines[i];
        line.back() = changed;
        boxLine(shaper, advances, line, static_cast<int>(i) * kLineHeight);
      }
      ++changed;
    });
    boxLineMs = MedianMs([&] {
      std::wstring line = lines[1];
      line.back() = changed++;
      boxLine(shaper, advances, line, 0);
    });
  }
  // Draws the unchanged lines again, so that box.bmp shows the same text as the other two
  // pictures.
  boxScreen();
  SaveBitmap(dc, bitmap, kWidth, height, "box.bmp");

  // DirectWrite into a GDI bitmap render target.
  IDWriteFactory* factory = nullptr;
  IDWriteGdiInterop* interop = nullptr;
  IDWriteBitmapRenderTarget* target = nullptr;
  IDWriteRenderingParams* params = nullptr;
  IDWriteTextFormat* format = nullptr;
  // The calls run in order and stop at the first failure, so each one uses only pointers that
  // earlier ones have filled. A failure ends the run before the table is printed, with
  // uniscribe.bmp and box.bmp already saved.
  if (FAILED(DWriteCreateFactory(DWRITE_FACTORY_TYPE_SHARED, __uuidof(IDWriteFactory),
                                 reinterpret_cast<IUnknown**>(&factory))) ||
      FAILED(factory->GetGdiInterop(&interop)) ||
      FAILED(interop->CreateBitmapRenderTarget(screen, kWidth, height, &target)) ||
      FAILED(factory->CreateRenderingParams(&params)) ||
      FAILED(factory->CreateTextFormat(L"Calibri", nullptr, DWRITE_FONT_WEIGHT_NORMAL,
                                       DWRITE_FONT_STYLE_NORMAL, DWRITE_FONT_STRETCH_NORMAL,
                                       kPixels, L"es-es", &format))) {
    std::printf("DirectWrite: not available\n");
    return 1;
  }
  GdiRenderer renderer(target, params);
  const HDC targetDc = target->GetMemoryDC();
  // The layout is 10000 units wide, far more than the 800 of the target, because layouts wrap by
  // default and a second row would fall on the next line. It is made and released at each call, so
  // shaping is part of the time.
  auto directWriteLine = [&](const std::wstring& line, int y) {
    IDWriteTextLayout* layout = nullptr;
    if (SUCCEEDED(factory->CreateTextLayout(line.data(), static_cast<UINT32>(line.size()), format,
                                            10000, kLineHeight, &layout))) {
      layout->Draw(nullptr, &renderer, 0, static_cast<FLOAT>(y));
      layout->Release();
    }
  };
  auto directWriteScreen = [&] {
    FillRect(targetDc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    for (std::size_t i = 0; i < lines.size(); ++i)
      directWriteLine(lines[i], static_cast<int>(i) * kLineHeight);
  };
  const double directWriteScreenMs = MedianMs(directWriteScreen);
  const double directWriteLineMs = MedianMs([&] { directWriteLine(lines[1], 0); });
  directWriteScreen();
  // The target made its own bitmap, so the bitmap is asked of the DC it is selected in.
  SaveBitmap(targetDc, static_cast<HBITMAP>(GetCurrentObject(targetDc, OBJ_BITMAP)), kWidth, height,
             "directwrite.bmp");

  std::printf("%zu lines of mixed scripts, medians of %d, ms\n", lines.size(), kRepeats);
  std::printf("| stack | a screen shaped and drawn | one line shaped and drawn |\n");
  std::printf("|---|---|---|\n");
  std::printf("| Uniscribe (ScriptStringAnalyse, SSA_FALLBACK) | %.2f | %.3f |\n",
              uniscribeScreenMs, uniscribeLineMs);
  std::printf("| DirectWrite (IDWriteTextLayout, GDI render target) | %.2f | %.3f |\n",
              directWriteScreenMs, directWriteLineMs);
  // The row shows the screen timed with the fonts already known, as a key would find it. The first
  // screen, which also pays for finding the fonts, is printed apart, below the table.
  std::printf("| the box's shaper (ScriptShape per run, its fallback chain) | %.2f | %.3f |\n",
              boxNewScreenMs, boxLineMs);
  std::printf(
      "the box's shaper, its first screen (its fonts listed, each cluster's font looked "
      "for): %.2f\n",
      boxScreenMs);
  return 0;
}

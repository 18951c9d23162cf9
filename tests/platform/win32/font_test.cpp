// The fonts a label's font names resolve to under this prefix: the
// metric-compatible stand-ins. Wine answers GetTextFaceW with the name asked
// for when it replaces a font, so the face is read from the font itself
// (its outline metrics).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/win32/gdi.h"

namespace {

class LabelForm : public platform::Form {
 public:
  LabelForm() {
    setClientSize(6000, 3000);
    lbl.Move(300, 300, 1500, 450);
    lbl.setCaption(u"Limpiar");
  }
  platform::Label lbl{*this};
};

struct Face {
  std::wstring asked;   // what GetTextFaceW says
  std::wstring actual;  // the face of the font file in use
};

Face FaceOf(const platform::Label& label, HWND window) {
  const HDC dc = GetDC(window);
  const HGDIOBJ old =
      SelectObject(dc, platform::backend::FontFor(label.Font(), GetDpiForWindow(window)));
  Face face;
  wchar_t name[LF_FACESIZE] = {};
  if (GetTextFaceW(dc, LF_FACESIZE, name) > 0) face.asked = name;
  const UINT size = GetOutlineTextMetricsW(dc, 0, nullptr);
  if (size > 0) {
    std::vector<char> metrics(size);
    auto* outline = reinterpret_cast<OUTLINETEXTMETRICW*>(metrics.data());
    if (GetOutlineTextMetricsW(dc, size, outline) == size) {
      face.actual = reinterpret_cast<const wchar_t*>(
          metrics.data() + reinterpret_cast<std::uintptr_t>(outline->otmpFaceName));
    }
  }
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return face;
}

TEST(Win32Fonts, LabelFontsResolveToTheirMetricCompatibleStandIns) {
  LabelForm form;
  form.Show();
  const HWND window = reinterpret_cast<HWND>(form.hWnd());
  struct Case {
    const char* name;
    platform::FontSpec font;
    const wchar_t* asked;
    const wchar_t* actual;
  };
  const Case cases[] = {
      {"Calibri", {u"Calibri", 14.25f, false}, L"Calibri", L"Carlito"},
      {"bold Calibri", {u"Calibri", 12.0f, true}, L"Calibri", L"Carlito Bold"},
      {"Arial", {u"Arial", 9.75f, false}, L"Liberation Sans", L"Liberation Sans"},
  };
  for (const Case& c : cases) {
    form.lbl.setFont(c.font);
    const Face face = FaceOf(form.lbl, window);
    EXPECT_EQ(face.asked, c.asked) << c.name;
    EXPECT_EQ(face.actual, c.actual) << c.name;
  }
}

}  // namespace

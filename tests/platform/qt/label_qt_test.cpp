// Labels, as only the Qt backend can be looked at: the fonts fontconfig
// resolves the windows' font names to, the QLabel's own word wrap, and a
// tooltip the form's widget has.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QLabel>

#include "form_fixture.h"
#include "platform/application.h"
#include "platform/form.h"
#include "platform/label.h"
#include "qt/driver_qt.h"

namespace {

// Sizes are in twips, fifteen to a pixel: the client area is 400 by 200 pixels and the label 100
// by 30, placed at 20, 20.
class LabelForm : public platform::Form {
 public:
  LabelForm() {
    setClientSize(6000, 3000);
    lbl.Move(300, 300, 1500, 450);
    lbl.setCaption(u"Limpiar");
  }
  platform::Label lbl{*this};
};

class LabelQtTest : public driver::ShownForm<LabelForm> {
 protected:
  platform::Label& lbl = form.lbl;
};

// QFontInfo reports the font that was really matched, whereas the label's own Font() must still
// give back the name that was asked for. A Calibri label therefore reads "Carlito" from the widget
// and "Calibri" from the label.
TEST_F(LabelQtTest, FontsResolveToTheirMetricCompatibleStandIns) {
  struct Case {
    const char* name;
    platform::FontSpec font;
    const char* family;
  };
  const Case cases[] = {
      {"Calibri", {u"Calibri", 14.25f, false}, "Carlito"},
      {"bold Calibri", {u"Calibri", 12.0f, true}, "Carlito"},
      {"Arial", {u"Arial", 9.75f, false}, "Liberation Sans"},
  };
  for (const Case& c : cases) {
    lbl.setFont(c.font);
    const QFontInfo info(driver::qt::WidgetOf(lbl)->font());
    EXPECT_EQ(info.family().toStdString(), c.family) << c.name;
    EXPECT_EQ(info.bold(), c.font.bold) << c.name;
    EXPECT_NEAR(info.pointSizeF(), c.font.points, 0.5) << c.name;
    EXPECT_EQ(lbl.Font(), c.font) << c.name;
  }
}

TEST_F(LabelQtTest, AutoSizeOffIsTheLabelsWordWrapOneDigitPerLineInTheRuler) {
  lbl.setFont({u"Calibri", 14.25f, false});
  lbl.setAutoSize(false);
  // 255 twips are 17 pixels, narrower than the 19 pixels of a 14.25 point font at 96 dpi, so two
  // digits with a blank between them cannot share a line.
  lbl.Move(0, 0, 255, 3000);
  lbl.setCaption(u"1 2 3 4 5 6 ");
  auto* widget = static_cast<QLabel*>(driver::qt::WidgetOf(lbl));
  const int lineHeight = widget->fontMetrics().lineSpacing();
  EXPECT_TRUE(widget->wordWrap());
  // Six digits need six lines; the 2 pixels are slack for rounding.
  EXPECT_GE(widget->heightForWidth(widget->width()), 6 * lineHeight - 2);
}

TEST_F(LabelQtTest, NoTooltipShowsNoneEvenWhenTheFormsWidgetHasOne) {
  // Qt passes a tooltip event on to the parent when a widget has no tooltip text, so without this
  // text on the form an empty label would show nothing either way.
  driver::qt::WidgetOf(form)->setToolTip(QStringLiteral("de la ventana"));
  lbl.setToolTipText(u" Borrar todo el texto. ");
  EXPECT_EQ(driver::ToolTipShown(lbl), u" Borrar todo el texto. ");
  lbl.setToolTipText(u"");
  EXPECT_EQ(driver::ToolTipShown(lbl), u"");
}

}  // namespace

// Labels: mouse events in their order, captions that wrap or size the label,
// painting of the back, and the tooltip.
#include "platform/label.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCoreApplication>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "gui_test.h"
#include "platform/application.h"
#include "platform/form.h"

namespace {

using platform::Back;
using platform::MouseButton;
using platform::rgb;

class LabelForm : public platform::Form {
 public:
  LabelForm() {
    setClientSize(6000, 3000);
    setBackColor(rgb(0, 0, 255));
    lbl.Move(300, 300, 1500, 450);
    lbl.setCaption(u"Limpiar");
    lbl.onMouseDown = [this](const platform::MouseEvent& e) { events += "D" + Button(e); };
    lbl.onMouseUp = [this](const platform::MouseEvent& e) { events += "U" + Button(e); };
    lbl.onClick = [this] { events += "C"; };
  }
  static std::string Button(const platform::MouseEvent& e) {
    return e.button == MouseButton::Left ? "l" : e.button == MouseButton::Right ? "r" : "m";
  }
  platform::Label lbl{*this};
  std::string events;
};

class LabelTest : public testing::Test {
 protected:
  void SetUp() override { form.Show(); }
  void TearDown() override {
    form.Unload();
    EXPECT_TRUE(testsupport::waitForUnloadedForms());
  }
  LabelForm& form = platform::NewForm<LabelForm>();
  platform::Label& lbl = form.lbl;
};

TEST_F(LabelTest, PressAndReleaseRaiseDownUpThenClick) {
  struct Case {
    const char* name;
    std::function<void(platform::Label&)> act;
    std::string events;
  };
  const Case cases[] = {
      {"left click", [](auto& l) { testsupport::click(l); }, "DlUlC"},
      {"right click: no Click", [](auto& l) { testsupport::click(l, MouseButton::Right); }, "DrUr"},
      {"middle click", [](auto& l) { testsupport::click(l, MouseButton::Middle); }, "DmUm"},
      {"press alone", [](auto& l) { testsupport::press(l); }, "Dl"},
      {"double click: the second press raises nothing",
       [](auto& l) { testsupport::doubleClick(l); }, "DlUlC"},
  };
  for (const Case& c : cases) {
    form.events.clear();
    c.act(lbl);
    EXPECT_EQ(form.events, c.events) << c.name;
    if (c.events == "Dl") testsupport::release(lbl);
  }
}

TEST_F(LabelTest, MouseEventCarriesPositionInTwipsAndShiftKeys) {
  platform::MouseEvent seen;
  lbl.onMouseDown = [&](const platform::MouseEvent& e) { seen = e; };
  QWidget* widget = testsupport::widgetOf(lbl);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 4), widget->mapToGlobal(QPointF(10, 4)),
                    Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
  QCoreApplication::sendEvent(widget, &press);
  EXPECT_EQ(seen.x, 150);
  EXPECT_EQ(seen.y, 60);
  EXPECT_EQ(seen.shift, platform::kShift | platform::kCtrl);
  testsupport::release(lbl);
}

TEST_F(LabelTest, AutoSizeTakesTheCaptionsSizeAndOffKeepsTheSetOne) {
  lbl.setAutoSize(true);
  lbl.setCaption(u"un texto bastante largo");
  const float wide = lbl.Width();
  EXPECT_GT(wide, 1500);
  EXPECT_EQ(testsupport::widgetOf(lbl)->width() * 15, wide);
  lbl.setCaption(u"x");
  EXPECT_LT(lbl.Width(), wide);
  lbl.setAutoSize(false);
  lbl.setWidth(1234.5f);
  lbl.setCaption(u"un texto bastante largo");
  EXPECT_EQ(lbl.Width(), 1234.5f);
}

TEST_F(LabelTest, AutoSizeOffWrapsAtBlanksOneDigitPerLineInANarrowLabel) {
  // The ruler beside the text: 255 twips wide, one digit between blanks.
  lbl.setFont({u"Calibri", 14.25f, false});
  lbl.setAutoSize(false);
  lbl.Move(0, 0, 255, 3000);
  lbl.setCaption(u"1 2 3 4 5 6 ");
  auto* widget = static_cast<QLabel*>(testsupport::widgetOf(lbl));
  const int lineHeight = widget->fontMetrics().lineSpacing();
  EXPECT_TRUE(widget->wordWrap());
  EXPECT_GE(widget->heightForWidth(widget->width()), 6 * lineHeight - 2);
}

TEST_F(LabelTest, OpaqueBackPaintsBackColorAndTransparentShowsTheForm) {
  lbl.setCaption(u"");
  lbl.setBackColor(rgb(255, 0, 0));
  const QRect at = testsupport::rectInForm(lbl);
  lbl.setBackStyle(Back::Opaque);
  EXPECT_EQ(testsupport::pixelAt(form, at.x() + 2, at.y() + 2), qRgb(255, 0, 0));
  lbl.setBackStyle(Back::Transparent);
  EXPECT_EQ(testsupport::pixelAt(form, at.x() + 2, at.y() + 2), qRgb(0, 0, 255));
}

// The columns where the caption's ink lies, as a share of the label's width.
std::pair<double, double> InkSpan(const LabelForm& form, const platform::Label& label) {
  const QRect at = testsupport::rectInForm(label);
  const QImage shown = testsupport::screenshot(form).copy(at);
  int first = shown.width();
  int last = -1;
  for (int x = 0; x < shown.width(); ++x)
    for (int y = 0; y < shown.height(); ++y)
      if (qGray(shown.pixel(x, y)) < 128) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
  return {double(first) / shown.width(), double(last) / shown.width()};
}

TEST_F(LabelTest, AlignmentPlacesTheCaptionAndSingleBorderFramesIt) {
  lbl.setBackStyle(Back::Opaque);
  lbl.setBackColor(rgb(255, 255, 255));
  lbl.setForeColor(rgb(0, 0, 0));
  lbl.setCaption(u"ab");
  struct Case {
    const char* name;
    platform::Align align;
    double from, to;  // where the ink must lie
  };
  const Case cases[] = {
      {"left", platform::Align::Left, 0.0, 0.35},
      {"centre", platform::Align::Center, 0.3, 0.7},
      {"right", platform::Align::Right, 0.65, 1.0},
  };
  for (const Case& c : cases) {
    lbl.setAlignment(c.align);
    const auto [first, last] = InkSpan(form, lbl);
    EXPECT_GE(first, c.from) << c.name;
    EXPECT_LE(last, c.to) << c.name;
  }
  const QRect at = testsupport::rectInForm(lbl);
  EXPECT_EQ(testsupport::pixelAt(form, at.x(), at.center().y()), qRgb(255, 255, 255));
  lbl.setBorderStyle(platform::Border::Single);
  EXPECT_EQ(testsupport::pixelAt(form, at.x(), at.center().y()), qRgb(0, 0, 0));
  EXPECT_EQ(testsupport::pixelAt(form, at.center().x(), at.bottom()), qRgb(0, 0, 0));
}

TEST_F(LabelTest, ToolTipShowsItsTextAndAnEmptyOneShowsNoneNotEvenItsContainers) {
  testsupport::widgetOf(form)->setToolTip(QStringLiteral("de la ventana"));
  lbl.setToolTipText(u" Borrar todo el texto. ");
  EXPECT_EQ(lbl.ToolTipText(), u" Borrar todo el texto. ");
  EXPECT_EQ(testsupport::toolTipShown(lbl), u" Borrar todo el texto. ");
  lbl.setToolTipText(u"");
  EXPECT_EQ(testsupport::toolTipShown(lbl), u"");
}

TEST_F(LabelTest, FontsResolveToTheirMetricCompatibleStandIns) {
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
    const QFontInfo info(testsupport::widgetOf(lbl)->font());
    EXPECT_EQ(info.family().toStdString(), c.family) << c.name;
    EXPECT_EQ(info.bold(), c.font.bold) << c.name;
    EXPECT_NEAR(info.pointSizeF(), c.font.points, 0.5) << c.name;
    EXPECT_EQ(lbl.Font(), c.font) << c.name;
  }
}

// What a screen reader finds: the caption as the name; a label with a Click
// handler is a button whose press action clicks it.
TEST_F(LabelTest, ScreenReadersSeeCaptionsAndClickableLabelsAsButtons) {
  platform::Label plain(form);
  plain.setCaption(u"CARACTERES");
  QAccessibleInterface* text = QAccessible::queryAccessibleInterface(testsupport::widgetOf(plain));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(QAccessible::Name).toStdString(), "CARACTERES");
  EXPECT_NE(text->role(), QAccessible::Button);

  QAccessibleInterface* button = QAccessible::queryAccessibleInterface(testsupport::widgetOf(lbl));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->role(), QAccessible::Button);
  EXPECT_EQ(button->text(QAccessible::Name).toStdString(), "Limpiar");
  ASSERT_NE(button->actionInterface(), nullptr);
  form.events.clear();
  button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(form.events, "C");
}

}  // namespace

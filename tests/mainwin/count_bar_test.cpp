// The count bar as the user sees it: what a new window shows, the colour and
// "X" of each length band with the busy notice shown by the edit and hidden by
// the count, and the character count's label growing for long counts and
// shrinking back, with every pair re-spaced and the bar re-centred.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>

#include "form_fixture.h"
#include "mainwin/frm_estand.h"
#include "platform/types.h"
#include "sample_text.h"
#include "window_driver.h"

namespace {

using mainwin::frmEstand;
using platform::Color;
using platform::rgb;
using platform::Twips;
using window_driver::OpenWindow;
using window_driver::WaitForCount;

constexpr Color kNearWhite = rgb(250, 250, 250);
constexpr Color kLightYellow = rgb(250, 250, 150);
constexpr Color kLightRed = rgb(250, 150, 150);

// Left of lblSign(0), lblCont(1), lblSign(1), ... lblSign(5) for a count of at
// most five digits, with the bar's design widths.
constexpr std::array<Twips, 11> kPlacedLefts{735,  2190, 2925, 3900, 4635, 5850,
                                             6585, 7800, 8535, 9870, 10605};

class CountBarTest : public driver::FormsTest {};

// The eleven placed labels, in placing order.
std::array<Twips, 11> PlacedLefts(const frmEstand& window) {
  std::array<Twips, 11> lefts{};
  for (int i = 0; i < 6; ++i) {
    lefts.at(2 * i) = window.lblSign(i).Left();
    if (i < 5) lefts.at(2 * i + 1) = window.lblCont(i + 1).Left();
  }
  return lefts;
}

std::u16string Decimal(int number) {
  const std::string digits = std::to_string(number);
  return std::u16string(digits.begin(), digits.end());
}

// Where the bar of `width` stands centred in the top bar, then 120 to the
// left, but never left of the top bar's left edge.
Twips CentredLeft(const frmEstand& window, Twips width) {
  return std::max(0.0f, window.frmeTCont.Width() / 2 - width / 2 - 120);
}

void ExpectBarColour(const frmEstand& window, Color colour) {
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(window.lblCont(i).ForeColor(), colour) << "lblCont(" << i << ")";
    EXPECT_EQ(window.lblSign(i).ForeColor(), colour) << "lblSign(" << i << ")";
  }
}

TEST_F(CountBarTest, NewWindowShowsTheCountsOfAnEmptyTextAndCountsTwice) {
  const frmEstand& window = OpenWindow();

  const std::array<std::u16string, 6> values{u"0", u"0", u"0", u"0", u"0", u"1"};
  const std::array<std::u16string, 6> captions{u"CARACTERES", u"LETRAS",   u"NÚMEROS",
                                               u"ESPACIOS",   u"PALABRAS", u"RENGLÓN"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(window.lblCont(i).Caption(), values.at(i));
    EXPECT_EQ(window.lblSign(i).Caption(), captions.at(i));
  }
  ExpectBarColour(window, kNearWhite);
  EXPECT_FALSE(window.lblContar.Visible());
  EXPECT_EQ(window.Caption(), u"ZURUVAR | Nuevo");

  EXPECT_EQ(PlacedLefts(window), kPlacedLefts);
  EXPECT_EQ(window.lblCont(0).Width(), 615);
  EXPECT_EQ(window.frmeSCont.Width(), 12015);
  EXPECT_EQ(window.frmeSCont.Left(), CentredLeft(window, 12015));

  // Once on Load and once on the first tick, which then switched the timer off.
  EXPECT_EQ(window.refreshCount(), 2);
  EXPECT_FALSE(window.tmrCont.Enabled());
}

struct Band {
  const char* name;
  int length;
  Color colour;
  bool detailed;      // counts shown, rather than "X"
  bool noticeOnEdit;  // "CONTANDO..." shown between the edit and its count
};

void PrintTo(const Band& row, std::ostream* out) {
  *out << row.name;
}

class BandTest : public CountBarTest, public ::testing::WithParamInterface<Band> {};

TEST_P(BandTest, ColourValuesAndNoticeFollowTheLength) {
  const Band& band = GetParam();
  frmEstand& window = OpenWindow();

  window.txtCont.setText(std::u16string(band.length, u'a'));
  EXPECT_EQ(window.lblContar.Visible(), band.noticeOnEdit) << "right after the edit";
  ASSERT_TRUE(WaitForCount(window));

  EXPECT_FALSE(window.lblContar.Visible()) << "after the count";
  ExpectBarColour(window, band.colour);
  const std::u16string length = Decimal(band.length);
  EXPECT_EQ(window.lblCont(0).Caption(), length);
  // 'a' repeated: that many letters, no digit, no space, one word, one line.
  const std::array<std::u16string, 6> detailed{length, length, u"0", u"0", u"1", u"1"};
  for (int i = 1; i < 6; ++i) {
    EXPECT_EQ(window.lblCont(i).Caption(), band.detailed ? detailed.at(i) : u"X");
  }
  EXPECT_EQ(window.lblSign(5).Caption(), band.detailed ? u"RENGLÓN" : u"RENGLONES");
}

INSTANTIATE_TEST_SUITE_P(Bands, BandTest,
                         ::testing::Values(Band{"Plain2000", 2000, kNearWhite, true, false},
                                           Band{"Yellow2001", 2001, kLightYellow, true, true},
                                           Band{"Yellow10000", 10000, kLightYellow, true, true},
                                           Band{"Red10001", 10001, kLightRed, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// One window through a sequence of lengths: each refresh starts from the base
// widths, so the bar grows by 120 per digit beyond five and shrinks back.
TEST_F(CountBarTest, CharacterCountGrowsForLongCountsAndShrinksBack) {
  struct Step {
    int length;
    Twips growth;
  };
  const std::array<Step, 5> steps{{
      {99999, 0},
      {100000, 120},
      {1000000, 240},
      {12, 0},
      {100000, 120},
  }};
  frmEstand& window = OpenWindow();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.length);
    const std::u16string text = sample_text::LinesOf(step.length);
    window.txtCont.setText(text);
    ASSERT_TRUE(WaitForCount(window));
    EXPECT_TRUE(window_driver::ShowsText(window, text));

    EXPECT_EQ(window.lblCont(0).Width(), 615 + step.growth);
    EXPECT_EQ(window.frmeSCont.Width(), 12015 + step.growth);
    std::array<Twips, 11> expected = kPlacedLefts;
    for (Twips& left : expected) left += step.growth;
    EXPECT_EQ(PlacedLefts(window), expected);
    EXPECT_EQ(window.frmeSCont.Left(), CentredLeft(window, 12015 + step.growth));
  }
}

}  // namespace

// A seeded random sequence of user actions over several main windows: typing,
// pasting, deleting, resizing, minimising and the three toolbar buttons,
// opening and closing windows. A model keeps the text every window should
// hold; after each step every open window must hold exactly that text, with
// the title and the bar the counting rules give it. ZURUVAR_SEED picks
// another sequence; the seed in use is printed with every failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "mainwin/frm_estand.h"
#include "tests/support/driver.h"
#include "window_driver.h"

namespace {

using mainwin::frmEstand;
using window_driver::MainWindows;

constexpr int kSteps = 300;
constexpr std::size_t kMostWindows = 6;

// Pieces of text a user might type: letters with and without accents, digits,
// blanks, a no-break space, an astral character (a surrogate pair) and a
// Return, which the box holds as CR LF.
const std::vector<std::u16string> kTypedPieces = {
    u"a", u"Z",  u"ñ",      u"Ñ", u"é", u"Á",          u"ü",  u"ß",    u"7",   u"0",
    u" ", u"  ", u"\u00A0", u".", u"¿", u"\U0001F600", u"\r", u"hola", u"2024"};

// Pasted pieces add what typing cannot: tabs, NUL, lone CR and lone LF.
const std::vector<std::u16string> kPastedPieces = {
    u"\t", u"\r\n", u"\r", u"\n", u"x y", std::u16string(1, u'\0'), u"Mañana 9"};

// Every line break the box receives is held as CR LF.
std::u16string AsHeld(std::u16string_view text) {
  std::u16string held;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' || text[i] == u'\n') {
      held += u"\r\n";
      if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else {
      held += text[i];
    }
  }
  return held;
}

// What a paste of `text` puts in the box: what the clipboard carries of it
// (on Windows the text before its first NUL, CF_UNICODETEXT), so that the
// sequence of actions stays the same on every backend and a paste holding a
// NUL is still checked.
std::u16string AsPasted(std::u16string_view text) {
  return std::u16string(driver::ClipboardCarries(text));
}

// What one Backspace at the end removes: a whole line break, a whole
// surrogate pair, or one code unit.
void RemoveLastCharacter(std::u16string& text) {
  if (text.empty()) return;
  const bool pair =
      text.size() >= 2 && ((text.back() == u'\n' && text[text.size() - 2] == u'\r') ||
                           (text.back() >= 0xDC00 && text.back() <= 0xDFFF &&
                            text[text.size() - 2] >= 0xD800 && text[text.size() - 2] <= 0xDBFF));
  text.resize(text.size() - (pair ? 2 : 1));
}

struct Open {
  frmEstand* window;
  std::u16string text;  // what it should hold
};

class RandomActions {
 public:
  explicit RandomActions(unsigned seed) : random_(seed) {
    open_.push_back({&window_driver::OpenWindow(), u""});
  }

  // One random action on a random window; returns what it did.
  std::string Step() {
    Open& target = open_[Below(open_.size())];
    frmEstand& window = *target.window;
    switch (Below(9)) {
      case 0:
      case 1: {
        const std::u16string typed = Compose(kTypedPieces, 1 + Below(8));
        AtTheEnd(window);
        driver::TypeText(window.txtCont, typed);
        target.text += AsHeld(typed);
        return "type " + driver::Describe(typed);
      }
      case 2: {
        std::u16string pasted = Compose(kPastedPieces, 1 + Below(5));
        if (Below(8) == 0) pasted += std::u16string(1500 + Below(10000), u'w');
        AtTheEnd(window);
        driver::Paste(window.txtCont, pasted);
        target.text += AsHeld(AsPasted(pasted));
        return "paste " + std::to_string(pasted.size()) + " units";
      }
      case 3: {
        const int presses = 1 + Below(4);
        AtTheEnd(window);
        for (int i = 0; i < presses; ++i) {
          driver::TypeKey(window.txtCont, driver::Key::BackSpace);
          RemoveLastCharacter(target.text);
        }
        return "backspace x" + std::to_string(presses);
      }
      case 4:
        return Resize(window);
      case 5:
        driver::Click(window.lblButton(1));
        target.text.clear();
        return "Limpiar";
      case 6:
        if (open_.size() >= kMostWindows) return "nothing";
        driver::Click(window.lblButton(0));
        open_.push_back({MainWindows().back(), u""});
        return "+";
      case 7: {
        window_driver::ModalBoxCloser closer;
        driver::Click(window.lblButton(2));
        return "Acerca, closed " + std::to_string(closer.closed());
      }
      case 8:
        if (open_.size() < 2) return "nothing";
        window.Unload();
        open_.erase(std::find_if(open_.begin(), open_.end(),
                                 [&](const Open& o) { return o.window == &window; }));
        driver::WaitUntil([&] { return MainWindows().size() == open_.size(); });
        return "close";
      default:
        return "nothing";
    }
  }

  // Every open window against the model.
  ::testing::AssertionResult AllAgree() {
    if (MainWindows().size() != open_.size()) {
      return ::testing::AssertionFailure()
             << MainWindows().size() << " windows open, expected " << open_.size();
    }
    for (std::size_t i = 0; i < open_.size(); ++i) {
      if (!window_driver::WaitForCount(*open_[i].window)) {
        return ::testing::AssertionFailure() << "window " << i << " never counted";
      }
      ::testing::AssertionResult agrees = window_driver::ShowsText(*open_[i].window, open_[i].text);
      if (!agrees) return agrees << " (window " << i << ")";
    }
    return ::testing::AssertionSuccess();
  }

 private:
  int Below(std::size_t bound) {
    return static_cast<int>(std::uniform_int_distribution<std::size_t>(0, bound - 1)(random_));
  }

  std::u16string Compose(const std::vector<std::u16string>& pieces, int count) {
    std::u16string text;
    for (int i = 0; i < count; ++i) text += pieces[Below(pieces.size())];
    return text;
  }

  static void AtTheEnd(frmEstand& window) {
    driver::TypeKey(window.txtCont, driver::Key::End, platform::ShiftMask::Ctrl);
  }

  // Tiny, ordinary or huge (in whole pixels), or minimised and restored.
  std::string Resize(frmEstand& window) {
    struct Range {
      int fewest;
      int most;
    };
    constexpr Range kPixels[] = {{1, 100}, {200, 1300}, {1500, 2500}};
    const int kind = Below(4);
    if (kind == 3) {
      window.setWindowState(platform::State::Minimized);
      driver::RunEventsFor(5);
      window.setWindowState(platform::State::Normal);
      return "minimise and restore";
    }
    const Range range = kPixels[kind];
    const auto pixels = [&] { return range.fewest + Below(range.most - range.fewest + 1); };
    const platform::Twips width = 15.0f * pixels();
    const platform::Twips height = 15.0f * pixels();
    window.setWidth(width);
    window.setHeight(height);
    return "resize to " + std::to_string(width) + " x " + std::to_string(height);
  }

  std::mt19937 random_;
  std::vector<Open> open_;
};

unsigned SeedInUse() {
  const char* seed = std::getenv("ZURUVAR_SEED");
  return seed != nullptr ? static_cast<unsigned>(std::strtoul(seed, nullptr, 10)) : 5150u;
}

TEST(RandomActionsTest, EveryWindowHoldsWhatItsActionsLeftCountedAndTitled) {
  const unsigned seed = SeedInUse();
  SCOPED_TRACE("ZURUVAR_SEED=" + std::to_string(seed));
  RandomActions actions(seed);
  for (int step = 0; step < kSteps; ++step) {
    const std::string action = actions.Step();
    ASSERT_TRUE(actions.AllAgree()) << "after step " << step << ": " << action;
  }
  window_driver::CloseAllWindows();
}

}  // namespace

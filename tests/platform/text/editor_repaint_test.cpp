// What the editor asks its surface to repaint: after an edit, a move of the
// cursor or of the selection, only the rows that show something else, and
// never fewer. A recording surface of ten pixels a unit, twenty-pixel lines
// and twenty rows in view (a twenty-first partly shown) keeps what each row
// last painted, so that every step is checked against a paint of everything.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/text/editor.h"

namespace {

using platform::text::Command;
using platform::text::Editor;
using platform::text::EditorKey;
using platform::text::Modifiers;

constexpr double kUnit = 10;
constexpr double kLine = 20;
constexpr std::size_t kRows = 20;

// Everything a row's paint depends on, as one string.
std::string Signature(const platform::text::ScreenLine& line,
                      const platform::text::LinePaint& paint) {
  std::string text;
  for (std::size_t at = line.start; at < line.end; ++at) text += char(line.text.at(at));
  // Positions from the line's start: a line moved along by an edit above
  // it paints the same.
  return text + "|" + std::to_string(paint.left) + "|" +
         std::to_string(paint.selectionStart - line.start) + "-" +
         std::to_string(paint.selectionEnd - line.start) + (paint.breakSelected ? "+" : "") + "|" +
         (paint.caret ? std::to_string(*paint.caret - line.start) : "") + "|" +
         std::string(paint.preedit.begin(), paint.preedit.end()) +
         (paint.preedit.empty() ? "" : std::to_string(paint.preeditCursor));
}

class RecordingSurface : public platform::text::EditorSurface {
 public:
  void paintLine(const platform::text::ScreenLine& line,
                 const platform::text::LinePaint& paint) override {
    painted[static_cast<std::size_t>(paint.top / kLine)] = Signature(line, paint);
  }
  void invalidate() override { all = true; }
  void invalidateRows(std::size_t first, std::size_t last) override {
    for (std::size_t row = first; row <= last; ++row) rows.insert(row);
  }
  void placeCaret(const platform::text::Rect&, bool) override {}
  void setScrollBars(const platform::text::ScrollBars&) override {}
  std::optional<std::u16string> clipboardText() override { return clipboard; }
  bool clipboardHasText() override { return clipboard.has_value(); }
  void setClipboardText(std::u16string_view text) override { clipboard = std::u16string(text); }
  void setIdleLayout(bool) override {}
  void setAutoScroll(bool) override {}
  void beep() override {}

  void forget() {
    all = false;
    rows.clear();
  }

  std::map<std::size_t, std::string> painted;  // row to signature
  bool all = false;
  std::set<std::size_t> rows;
  std::optional<std::u16string> clipboard;
};

// Forty lines "linea 00" to "linea 39"; the box 200 pixels wide.
std::u16string Lines() {
  std::u16string text;
  for (int line = 0; line < 40; ++line) {
    if (line) text += u'\n';
    text += u"linea ";
    text += char16_t(u'0' + line / 10);
    text += char16_t(u'0' + line % 10);
  }
  return text;
}

class EditorRepaintTest : public testing::Test {
 protected:
  EditorRepaintTest() {
    platform::text::EditorFont font;
    font.measure = [](std::u16string_view units) { return kUnit * units.size(); };
    font.lineHeight = kLine;
    editor.setFont(font);
    editor.setViewSize(200, kRows * kLine + kLine / 2);
    editor.setAll(Lines());
  }

  // What every row shows now, painted whole.
  std::map<std::size_t, std::string> screen() {
    surface.painted.clear();
    editor.paint(0, (kRows + 1) * kLine);
    return surface.painted;
  }

  // Runs a step; the rows it asked to repaint (all of them for invalidate()),
  // after checking that they hold every row whose paint changed.
  std::set<std::size_t> repainted(const std::function<void()>& step) {
    const std::map<std::size_t, std::string> before = screen();
    surface.forget();
    step();
    const bool all = surface.all;
    const std::set<std::size_t> rows = surface.rows;
    const std::map<std::size_t, std::string> after = screen();
    std::set<std::size_t> every;
    for (std::size_t row = 0; row <= kRows; ++row) every.insert(row);
    if (all) return every;
    for (std::size_t row = 0; row <= kRows; ++row) {
      const auto was = before.find(row);
      const auto now = after.find(row);
      const bool same = was == before.end() ? now == after.end()
                                            : now != after.end() && was->second == now->second;
      EXPECT_TRUE(same || rows.count(row))
          << "row " << row << " left stale: " << (was == before.end() ? "" : was->second) << " -> "
          << (now == after.end() ? "" : now->second);
    }
    return rows;
  }

  // The cursor at `column` of text line `line` (all of it in view).
  void putCursor(std::size_t line, std::size_t column) {
    editor.setCursorPosition(line * 9 + column);
  }

  RecordingSurface surface;
  Editor editor{surface};
};

std::set<std::size_t> From(std::size_t first, std::size_t last = kRows) {
  std::set<std::size_t> rows;
  for (std::size_t row = first; row <= last; ++row) rows.insert(row);
  return rows;
}

struct RepaintCase {
  const char* name;
  std::size_t line;  // where the cursor is put first
  std::size_t column;
  std::function<void(Editor&)> step;
  std::set<std::size_t> rows;
};

TEST_F(EditorRepaintTest, AStepRepaintsTheRowsItChangedAndNoOthers) {
  const auto key = [](EditorKey key, Modifiers modifiers = Modifiers::None) {
    return [=](Editor& editor) { editor.key(key, modifiers); };
  };
  const RepaintCase cases[] = {
      {"a letter typed on the third line", 2, 8, [](Editor& e) { e.typeText(u"x"); }, {2}},
      {"a letter typed at a line's start", 2, 0, [](Editor& e) { e.typeText(u"x"); }, {2}},
      {"BackSpace inside a line", 2, 5, key(EditorKey::Backspace), {2}},
      {"Delete inside a line", 2, 5, key(EditorKey::Delete), {2}},
      {"a break typed: every line below moves", 2, 5, key(EditorKey::Return), From(2)},
      {"BackSpace joins two lines", 3, 0, key(EditorKey::Backspace), From(2)},
      {"Delete at a line's end joins two lines", 2, 8, key(EditorKey::Delete), From(2)},
      {"Right moves the caret along its row", 2, 3, key(EditorKey::Right), {2}},
      {"Down moves the caret to the next row", 2, 3, key(EditorKey::Down), {2, 3}},
      {"Shift+Down selects to the next row", 2, 3, key(EditorKey::Down, Modifiers::Shift), {2, 3}},
      {"the cursor put far away",
       2,
       3,
       [](Editor& e) { e.setCursorPosition(15 * 9 + 2); },
       {2, 15}},
      {"a letter typed at the text's end", 39, 8, [](Editor& e) { e.typeText(u"x"); }, {19}},
      {"Select All", 2, 3, [](Editor& e) { e.perform(Command::SelectAll); }, From(0)},
  };
  for (const RepaintCase& c : cases) {
    SCOPED_TRACE(c.name);
    editor.setAll(Lines());
    editor.scrollTo(0);
    putCursor(c.line, c.column);
    EXPECT_EQ(repainted([&] { c.step(editor); }), c.rows);
  }
}

TEST_F(EditorRepaintTest, AWrappedLineThatGainsARowRepaintsEveryRowBelow) {
  // "linea 02" and ten letters: 18 units of the 19 a row holds.
  putCursor(2, 8);
  editor.typeText(u"abcdefghij");
  // Within the row, only the row.
  EXPECT_EQ(repainted([&] { editor.typeText(u"y"); }), From(2, 2));
  // One more wraps the word: a row more, and every row below moves down.
  EXPECT_EQ(repainted([&] { editor.typeText(u"x"); }), From(2));
  // Taken back, the row goes again and every row below moves up.
  EXPECT_EQ(repainted([&] { editor.key(EditorKey::Backspace, Modifiers::None); }), From(2));
}

TEST_F(EditorRepaintTest, NoRowIsLeftStaleThroughMixedSteps) {
  // Each step checked against a paint of everything (in repainted).
  putCursor(5, 4);
  const std::function<void()> steps[] = {
      [&] { editor.typeText(u"hola "); },
      [&] { editor.key(EditorKey::Return, Modifiers::None); },
      [&] { editor.key(EditorKey::Up, Modifiers::Shift); },
      [&] { editor.key(EditorKey::Left, Modifiers::Shift); },
      [&] { editor.typeText(u"reemplazo largo que envuelve la linea"); },
      [&] { editor.perform(Command::Undo); },
      [&] { editor.perform(Command::Redo); },
      [&] { editor.key(EditorKey::Home, Modifiers::Shift); },
      [&] { editor.perform(Command::Cut); },
      [&] { editor.key(EditorKey::Down, Modifiers::None); },
      [&] { editor.perform(Command::Paste); },
      [&] { editor.compose(0, 0, u"", u"ga", 1); },
      [&] { editor.compose(0, 0, u"", u"gan", 3); },
      [&] { editor.compose(0, 0, u"한", u"", 0); },
      [&] { editor.key(EditorKey::Backspace, Modifiers::Control); },
      [&] { editor.replace(0, 30, u"x"); },
      [&] { editor.setCursorPosition(3); },
      [&] { editor.key(EditorKey::Delete, Modifiers::None); },
      [&] { editor.dragOver(50, 5 * kLine + 5); },
      [&] { editor.dragOver(50, 9 * kLine + 5); },
      [&] { editor.dragLeave(); },
      [&] { editor.scrollBy(3); },
      [&] { editor.typeText(u"z"); },
      [&] { editor.perform(Command::SelectAll); },
      [&] { editor.key(EditorKey::Backspace, Modifiers::None); },
      [&] { editor.typeText(u"a"); },
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    repainted(steps[i]);
  }
}

}  // namespace

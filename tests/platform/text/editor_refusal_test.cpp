// The editor when memory runs out: a paste whose clipboard read throws
// std::bad_alloc, and edits whose own allocations fail (failing_allocation.h),
// each beep once and leave the text as it was; the editor goes on editing
// after them.
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "failing_allocation.h"
#include "platform/text/editor.h"

namespace {

using platform::text::Command;

// A surface whose clipboard holds a long text, or cannot be read for memory.
class Surface : public platform::text::EditorSurface {
 public:
  void paintLine(const platform::text::ScreenLine&, const platform::text::LinePaint&) override {}
  void invalidate() override {}
  void placeCaret(const platform::text::Rect&, bool) override {}
  void setScrollBars(const platform::text::ScrollBars&) override {}
  std::optional<std::u16string> clipboardText() override {
    if (readFails) throw std::bad_alloc();
    return clipboard;
  }
  bool clipboardHasText() override { return true; }
  void setClipboardText(std::u16string_view) override {}
  void setIdleLayout(bool) override {}
  void setAutoScroll(bool) override {}
  void beep() override { ++beeps; }

  std::u16string clipboard = std::u16string(5000, u'x');
  bool readFails = false;
  int beeps = 0;
};

class EditorRefusalTest : public testing::Test {
 protected:
  EditorRefusalTest() {
    platform::text::EditorFont font;
    font.measure = [](std::u16string_view units) { return 10.0 * units.size(); };
    font.lineHeight = 20;
    editor.setFont(font);
    editor.setViewSize(200, 100);
    editor.typeText(u"hola mundo");
    editor.select(5, 10);
  }
  std::u16string text() const {
    const auto& store = editor.editing().text();
    return store.slice(0, store.size());
  }

  Surface surface;
  platform::text::Editor editor{surface};
};

TEST_F(EditorRefusalTest, AClipboardThatCannotBeReadBeepsAndPastesNothing) {
  surface.readFails = true;
  editor.perform(Command::Paste);
  EXPECT_EQ(surface.beeps, 1);
  EXPECT_EQ(text(), u"hola mundo");
  EXPECT_EQ(editor.editing().selectionStart(), 5u);
  surface.readFails = false;
  editor.typeText(u"gente");
  EXPECT_EQ(text(), u"hola gente");
}

// Each allocation of a paste in turn fails (the clipboard's copy, the edit's
// own memory, what the layout and the clients need after it) until one
// paste makes them all.
TEST_F(EditorRefusalTest, APasteWithoutItsMemoryBeepsAndChangesNothing) {
  const std::u16string pasted = u"hola " + surface.clipboard;
  int failures = 0;
  for (long failing = 0; failing < 1000; ++failing) {
    bool failed = false;
    {
      const driver::FailingAllocation failure(failing);
      editor.perform(Command::Paste);
      failed = failure.happened();
    }
    if (!failed) break;
    ++failures;
    // Memory that runs out after the edit was made leaves it made.
    if (text() == pasted) break;
    ASSERT_EQ(text(), u"hola mundo") << "allocation " << failing;
    ASSERT_EQ(surface.beeps, failures) << "allocation " << failing;
  }
  EXPECT_GT(failures, 0);
  EXPECT_EQ(text(), pasted);
}

}  // namespace

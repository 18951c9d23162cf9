// Pasting what another X client holds on the CLIPBOARD: its UTF-8 bytes as
// they are (a leading U+FEFF and NULs kept, bytes that are not UTF-8 one
// U+FFFD each), an empty text that is no edit, and an owner that never
// answers: one request per paste, and a right-click menu built without
// asking it anything.
#include <gtest/gtest.h>

#include <QMenu>
#include <string>
#include <vector>

#include "describe.h"
#include "driver.h"
#include "platform/application.h"
#include "platform/form.h"
#include "platform/qt/text_view.h"
#include "platform/text_box.h"
#include "qt/driver_qt.h"
#include "x_clipboard_owner.h"

namespace {

using driver::Describe;
using driver::Key;
using driver::XClipboardOwner;

class ClipboardForm : public platform::Form {
 public:
  ClipboardForm() {
    setClientSize(4500, 3000);
    txt.Move(0, 0, 4500, 3000);
    txt.setMultiLine(true);
  }
  platform::TextBox txt{*this};
};

class ClipboardX11Test : public testing::Test {
 protected:
  void SetUp() override {
    form.Show();
    form.txt.SetFocus();
    ASSERT_TRUE(driver::WaitUntil([&] { return form.txt.HasFocus(); }, 5000));
  }
  void TearDown() override {
    form.Unload();
    EXPECT_TRUE(driver::WaitForUnloadedForms());
  }
  void pasteKey() { driver::TypeKey(form.txt, Key::V, platform::ShiftMask::Ctrl); }
  ClipboardForm& form = platform::NewForm<ClipboardForm>();
};

struct BytesCase {
  const char* name;
  std::string bytes;
  std::u16string pasted;
};

TEST_F(ClipboardX11Test, AnotherClientsUtf8ArrivesAsItLeft) {
  using namespace std::string_literals;
  const std::vector<BytesCase> cases = {
      {"a trailing NUL", "ab\0"s, u"ab\0"s},
      {"a leading byte order mark",
       "\xEF\xBB\xBF"
       "ab",
       u"\uFEFFab"},
      {"bytes that are not UTF-8", "a\xFF\xE2\x82z", u"a\uFFFD\uFFFDz"},
      {"a pair", "\xF0\x9F\x98\x80", u"\U0001F600"},
  };
  for (const BytesCase& c : cases) {
    form.txt.setText(u"");
    XClipboardOwner owner(c.bytes, XClipboardOwner::Answers::Always);
    pasteKey();
    EXPECT_EQ(form.txt.Text(), c.pasted) << c.name << ": " << Describe(form.txt.Text());
  }
}

TEST_F(ClipboardX11Test, AnEmptyClipboardTextIsNoEdit) {
  driver::TypeText(form.txt, u"ab");
  driver::TypeKey(form.txt, Key::Z, platform::ShiftMask::Ctrl);
  XClipboardOwner owner("", XClipboardOwner::Answers::Always);
  pasteKey();
  // The redo is still there, so nothing was edited.
  driver::TypeKey(form.txt, Key::Y, platform::ShiftMask::Ctrl);
  EXPECT_EQ(form.txt.Text(), u"ab");
  driver::TypeKey(form.txt, Key::A, platform::ShiftMask::Ctrl);
  pasteKey();
  EXPECT_EQ(form.txt.Text(), u"ab") << "the selection was deleted";
}

TEST_F(ClipboardX11Test, AnOwnerThatNeverAnswersIsAskedOncePerPasteAndNotForTheMenu) {
  driver::TypeText(form.txt, u"ab");
  XClipboardOwner owner("never sent", XClipboardOwner::Answers::Never);
  auto& view = *qobject_cast<platform::backend::TextView*>(driver::qt::WidgetOf(form.txt));
  delete view.createContextMenu();
  EXPECT_EQ(owner.requests(), 0) << "the menu asked the clipboard's owner";
  pasteKey();
  EXPECT_EQ(owner.requests(), 1);
  EXPECT_EQ(form.txt.Text(), u"ab");
  // Known to hold nothing now, until the clipboard changes hands.
  QMenu* menu = view.createContextMenu();
  EXPECT_EQ(owner.requests(), 1) << "the menu asked the clipboard's owner";
  bool pasteEnabled = true;
  for (QAction* action : menu->actions())
    if (action->text().contains(QLatin1String("Paste")) || action->text().contains("Pegar"))
      pasteEnabled = action->isEnabled();
  delete menu;
  EXPECT_FALSE(pasteEnabled) << "Paste is enabled for a clipboard known to give no text";
}

}  // namespace

// The Win32 driver's own paths that the contract tests do not reach yet:
// characters beyond a key of their own typed as Unicode keys, breaks typed as
// one Return each, and the screen reader's view of the text box (our own
// view, which describes itself as editable text: platform/win32/
// text_view_accessible.cpp; a wrong role here is the driver's or the view's).
#include <gtest/gtest.h>

#include <string>

#include "driver.h"
#include "form_fixture.h"
#include "platform/application.h"
#include "platform/form.h"
#include "platform/text_box.h"

namespace {

class BoxForm : public platform::Form {
 public:
  BoxForm() {
    setClientSize(6000, 3000);
    box.Move(0, 0, 6000, 3000);
  }
  platform::TextBox box{*this};
};

class Win32DriverTest : public driver::ShownForm<BoxForm> {
 protected:
};

TEST_F(Win32DriverTest, TypedTextArrivesAsTyped) {
  struct Case {
    const char* name;
    std::u16string typed;
    std::u16string text;
  };
  const Case cases[] = {
      {"capitals and digits", u"Hola 2012", u"Hola 2012"},
      {"accents and NBSP", u"ñandú\u00A0ü", u"ñandú\u00A0ü"},
      {"a surrogate pair", u"a\U0001F600b", u"a\U0001F600b"},
      {"CR LF is one Return", u"a\r\nb", u"a\r\nb"},
      {"a lone LF is a Return", u"a\nb", u"a\r\nb"},
      {"two CRs are two Returns", u"a\r\rb", u"a\r\n\r\nb"},
  };
  for (const Case& c : cases) {
    form.box.setText(u"");
    driver::TypeText(form.box, c.typed);
    EXPECT_EQ(form.box.Text(), c.text) << c.name;
  }
}

TEST_F(Win32DriverTest, AScreenReaderFindsTheTextBoxAsEditableTextWithNoPress) {
  EXPECT_EQ(driver::AccessibleRole(form.box), driver::Role::EditableText);
  EXPECT_FALSE(driver::PressAsScreenReader(form.box));
}

}  // namespace

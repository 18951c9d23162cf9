// An editable text. Text is UTF-16 code units exactly as typed or pasted, with
// one exception: every line break (Return, Shift+Return, or a pasted or set CR
// LF, lone CR or lone LF) is held and read back as CR LF.
//
// onChange is raised after every edit by the user and after every setText by
// code, also when the new text equals the old one.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/control.h"

namespace platform {

class TextBox : public Control {
 public:
  explicit TextBox(Container& parent);
  ~TextBox() override;

  std::u16string Text() const;  // copies the whole text
  void setText(std::u16string_view text);
  // Cheap at any length: neither copies the whole text.
  std::size_t TextLength() const;
  std::u16string FirstLine() const;  // the text before its first CR, or all of it
  // At most maxUnits code units from the start of the first line; cheap at any length.
  std::u16string FirstLine(std::size_t maxUnits) const;

  Color BackColor() const;
  void setBackColor(Color color);
  Color ForeColor() const;
  void setForeColor(Color color);
  Border BorderStyle() const;  // None or Single
  void setBorderStyle(Border border);
  bool MultiLine() const;  // multi-line boxes wrap long lines unless they scroll sideways
  void setMultiLine(bool multiLine);
  Scroll ScrollBars() const;
  void setScrollBars(Scroll bars);
  FontSpec Font() const;
  void setFont(const FontSpec& font);

  void SetFocus();
  bool HasFocus() const;

  std::function<void()> onChange = [] {};
};

}  // namespace platform

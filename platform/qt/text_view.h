// The widget behind a TextBox: a scroll area over the toolkit-neutral editor
// (platform/text/editor.h), which decides what every key, click and menu
// entry does, what scrolls and what each visible line paints. This class
// translates Qt's events into the editor's calls and is the editor's surface:
// it measures and draws lines, blinks the caret, keeps the scroll bars, and
// reaches the clipboards (the desktop's selection too) and drag and drop.
//
// Lines are shaped, measured and drawn by one TextLineShaper (QTextLayout),
// which the editor's layout also asks, so what is hit-tested is what is
// drawn (text_line_shaper.cpp).
#pragma once

#include <QAbstractScrollArea>
#include <QTimer>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/qt/text_line_shaper.h"
#include "platform/text/editor.h"

class QMenu;

namespace platform::backend {

class TextView : public QAbstractScrollArea, private text::EditorSurface {
  Q_OBJECT

 public:
  explicit TextView(QWidget* parent);
  ~TextView() override;

  text::Editor& editor() { return editor_; }
  const text::TextEditing& editing() const { return editor_.editing(); }
  text::TextLayout& layout() { return editor_.layout(); }

  // The whole text, as an edit that can be undone.
  void setAll(std::u16string_view text) { editor_.setAll(text); }
  void setWrapping(bool wrapping) { editor_.setWrapping(wrapping); }
  void setMultiLine(bool multiLine) { editor_.setMultiLine(multiLine); }
  // Zero hides the cursor (for looking at the text alone).
  void setCursorWidth(int width);

  double lineHeight() const { return editor_.lineHeight(); }
  // The font's ascent and descent: the caret's and a character's height.
  double glyphHeight() const { return glyphHeight_; }
  // Puts the cursor (no selection) and scrolls to it.
  void setCursorPosition(std::size_t position) { editor_.setCursorPosition(position); }
  // The view's rectangle of the cursor, as input methods ask for it.
  QRect cursorRect();
  void ensureCursorVisible() { editor_.ensureCursorVisible(); }

  void copy() { editor_.perform(text::Command::Copy); }
  void cut() { editor_.perform(text::Command::Cut); }
  void paste() { editor_.perform(text::Command::Paste); }
  void undo() { editor_.perform(text::Command::Undo); }
  void redo() { editor_.perform(text::Command::Redo); }
  void deleteSelection() { editor_.perform(text::Command::DeleteSelection); }
  void selectAll() { editor_.perform(text::Command::SelectAll); }
  // The right-click menu, made afresh for the current state; the caller owns it.
  QMenu* createContextMenu();

  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

  // What the desktop's selection (X11's PRIMARY) holds while the view owns
  // it: the last selection, kept when it is only collapsed (a click), given
  // up when the text changes.
  std::u16string desktopSelection() const;

  // After every change of the text, by the user or by setAll.
  std::function<void()> onEdited = [] {};

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  class Listener;

  // text::EditorSurface
  void paintLine(const text::ScreenLine& line, const text::LinePaint& paint) override;
  void invalidate() override;
  void invalidateRows(std::size_t first, std::size_t last) override;
  void placeCaret(const text::Rect& caret, bool shown) override;
  void setScrollBars(const text::ScrollBars& bars) override;
  std::optional<std::u16string> clipboardText() override;
  bool clipboardHasText() override;
  void setClipboardText(std::u16string_view text) override;
  void claimSelection() override;
  std::optional<std::u16string> selectionText() override;
  text::DropEffect dragText(std::u16string_view text) override;
  void setIdleLayout(bool running) override;
  void setAutoScroll(bool running) override;
  void beep() override;

  void rebuildMetrics();
  void updateViewSize();
  void restartBlink();
  text::Press pressOf(const QMouseEvent& event, int clicks) const;

  std::unique_ptr<TextLineShaper> shaper_;  // before the editor, whose layout asks it
  text::Editor editor_{*this};
  std::unique_ptr<Listener> listener_;
  QPainter* painter_ = nullptr;  // while painting
  double ascent_ = 0;
  double glyphHeight_ = 1;
  int cursorWidth_ = 1;
  bool cursorShown_ = false;
  QRect caret_;
  bool caretOnScreen_ = false;
  bool settingBars_ = false;
  std::pair<std::size_t, std::size_t> offered_{
      0, 0};  // see desktopSelection  // the editor sets the bars: their signals are its own
  QTimer blink_;
  QTimer idleLayout_;
  QTimer autoScroll_;
};

}  // namespace platform::backend

// The widget behind a TextBox: a scroll area that shows the screen lines of a
// text laid out by platform/text, paints only those in view, and turns keys,
// the mouse, input methods and the clipboard into edits of it. The text, its
// cursor, undo and wrapping are the toolkit-neutral core's; this class paints
// and listens.
//
// Painting measures and draws with the same font and no shaping between
// glyphs, so each glyph stands where the layout's advance widths put it.
#pragma once

#include <QAbstractScrollArea>
#include <QTimer>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string_view>

#include "platform/text/advances.h"
#include "platform/text/text_editing.h"
#include "platform/text/text_layout.h"

class QMenu;

namespace platform::backend {

class TextView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit TextView(QWidget* parent);
  ~TextView() override;

  const text::TextEditing& editing() const { return editing_; }
  text::TextLayout& layout() { return *layout_; }

  // The whole text, as an edit that can be undone.
  void setAll(std::u16string_view text);
  void setWrapping(bool wrapping);
  // Zero hides the cursor (for looking at the text alone).
  void setCursorWidth(int width);

  double lineHeight() const { return lineHeight_; }
  // Puts the cursor (no selection) and scrolls to it.
  void setCursorPosition(std::size_t position);
  // The view's rectangle of the cursor, as input methods ask for it.
  QRect cursorRect();
  // Scrolls as little as needed to show the cursor.
  void ensureCursorVisible();

  void copy();
  void cut();
  void paste();
  void undo();
  void redo();
  void deleteSelection();
  void selectAll();
  // The right-click menu, made afresh for the current state; the caller owns it.
  QMenu* createContextMenu();

  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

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

 private:
  friend class TextViewAccessible;

  // Runs an editing command. One refused for want of memory beeps, and so
  // does memory that runs out while a paste is read or the view follows the
  // edit: those failures are caught here, and every text stays as it is.
  template <typename Command>
  void edit(Command command) {
    try {
      if (command() == text::EditOutcome::Refused) refuse();
    } catch (const std::bad_alloc&) {
      refuse();
    } catch (const std::length_error&) {
      refuse();
    }
  }
  void refuse();

  void rebuildMetrics();
  void afterChange(const text::Change& change);
  void afterCursorMove();
  void updateScrollRange();
  void continueLayout();
  void restartBlink();
  bool handleShortcut(QKeyEvent* event);
  bool handleMovement(QKeyEvent* event);
  void moveCursor(std::size_t position, bool extend);
  void moveByLines(std::ptrdiff_t lines, bool extend);
  std::size_t positionAtPoint(const QPointF& point);
  void autoScroll();
  int visibleLines() const;
  int topLine() const;
  void paintLine(QPainter& painter, std::size_t line, double y);

  text::TextEditing editing_;
  std::unique_ptr<text::Advances> advances_;
  std::unique_ptr<text::TextLayout> layout_;
  bool wrapping_ = true;
  double lineHeight_ = 1;
  double ascent_ = 0;
  double glyphHeight_ = 1;  // ascent and descent: the cursor's height
  int cursorWidth_ = 1;
  bool cursorShown_ = false;
  double goalX_ = -1;  // where up and down aim, while they repeat
  bool selecting_ = false;
  QString preedit_;
  QTimer blink_;
  QTimer idleLayout_;
  QTimer autoScroll_;
};

}  // namespace platform::backend

// Editor: setup, the keyboard's commands, typing and the clipboard. The view
// (scrolling, painting, the caret) is in editor_view.cpp, the mouse and
// dragging in editor_mouse.cpp.
#include "platform/text/editor.h"

#include <algorithm>
#include <cstdlib>

#include "platform/text/cursor_moves.h"

namespace platform::text {

// The layout is the first to hear of a change: everything after it asks
// for screen lines.
class Editor::LayoutClient : public EditorClient {
 public:
  explicit LayoutClient(Editor& editor) : editor_(editor) {}
  void textChanged(const Change& change) override {
    editor_.layout_->update(change.position, change.removed.size(), change.inserted);
  }

 private:
  Editor& editor_;
};

// The layout's client is pushed before addClient can be called, which keeps it at the front of
// clients_, where afterChange expects it. The callback captures this, so the editor must stay at
// one address.
Editor::Editor(EditorSurface& surface)
    : surface_(surface), layoutClient_(std::make_unique<LayoutClient>(*this)) {
  editing_.onChange = [this](const Change& change) { afterChange(change); };
  clients_.push_back(layoutClient_.get());
  rebuildLayout();
}

// Defined here because unique_ptr needs the complete LayoutClient to destroy it, and the header
// only declares that class.
Editor::~Editor() = default;

void Editor::rebuildLayout() {
  // Without a measure every code unit counts as 8 pixels, so five units are 40 wide and the layout
  // works before setFont is called.
  Advances::Measure measure =
      font_.measure ? font_.measure : [](std::u16string_view units) { return 8.0 * units.size(); };
  // The old layout was built over *advances_, so it has to go before the next assignment destroys
  // that object.
  layout_.reset();
  advances_ = font_.shaper ? std::make_unique<Advances>(*font_.shaper, font_.tabStop)
                           : std::make_unique<Advances>(std::move(measure), font_.tabStop);
  layout_ = std::make_unique<TextLayout>(editing_.text(), *advances_);
  layout_->setWidth(textWidth());
}

void Editor::setFont(EditorFont font) {
  font_ = std::move(font);
  repaintAll_ = true;
  font_.lineHeight = std::max(1.0, font_.lineHeight);
  rebuildLayout();
  // The furthest x was measured in the old font and means nothing in the new one.
  widest_ = 0;
  ensureCursorVisible();
  afterCursorMove();
}

void Editor::setViewSize(double width, double height) {
  if (width == viewWidth_ && height == viewHeight_) return;
  viewWidth_ = width;
  viewHeight_ = height;
  repaintAll_ = true;
  layout_->setWidth(textWidth());
  clampScroll();
  ensureCursorVisible();
  afterCursorMove();
}

void Editor::setWrapping(bool wrapping) {
  if (wrapping == wrapping_) return;
  wrapping_ = wrapping;
  repaintAll_ = true;
  scrollX_ = 0;
  layout_->setWidth(textWidth());
  clampScroll();
  afterCursorMove();
}

void Editor::setMultiLine(bool multiLine) {
  if (multiLine == multiLine_) return;
  multiLine_ = multiLine;
  repaintAll_ = true;
  scrollX_ = 0;
  layout_->setWidth(textWidth());
  clampScroll();
  afterCursorMove();
}

// Gives the width to wrap at, or zero for no wrapping: wrapping off, a single-line box, or a view
// at most one pixel wide. A wrapped view of 200 pixels gives 199.
double Editor::textWidth() const {
  // A view with no room shows nothing: laying it out a unit a line would
  // only cost time and memory.
  return wrapping_ && multiLine_ && viewWidth_ > 1 ? viewWidth_ - 1 : 0.0;
}

void Editor::addClient(EditorClient& client) {
  clients_.push_back(&client);
}

void Editor::removeClient(EditorClient& client) {
  // Takes out every entry for this client, so one added twice is gone after one call. The list
  // holds plain pointers and owns none of them.
  std::erase(clients_, &client);
}

// Order matters here: the layout takes in the change first, then the scroll position and cursor
// are settled on the new lines, and only then do the other clients hear of it, so they can ask for
// up-to-date screen lines. Their selectionChanged follows textChanged.
void Editor::afterChange(const Change& change) {
  // A copy: a client may add or remove clients, or edit again.
  const std::vector<EditorClient*> clients = clients_;
  shiftShownRows(change);
  clients.front()->textChanged(change);
  clampScroll();
  ensureCursorVisible();
  for (std::size_t i = 1; i < clients.size(); ++i) clients[i]->textChanged(change);
  afterCursorMove();
}

void Editor::afterCursorMove() {
  // Any cursor move forgets the x that Up and Down aim at; moveByLines puts it back after calling
  // this.
  goalX_ = -1;
  ensureCursorVisible();
  placeCaret();
  repaintChanged();
  if (editing_.hasSelection()) surface_.claimSelection();
  const std::vector<EditorClient*> clients = clients_;
  for (EditorClient* client : clients) client->selectionChanged();
}

// False means the key was not taken and is left to the toolkit.
bool Editor::key(EditorKey key, Modifiers modifiers) {
  const std::optional<KeyBinding> binding = BindingFor(key, modifiers);
  if (!binding) return false;
  // A single-line box leaves Return and Tab to the window, as QLineEdit and
  // a single-line edit control do.
  const bool typesLayout =
      binding->command == Command::InsertBreak || binding->command == Command::InsertTab;
  if (typesLayout && !multiLine_) return false;
  perform(binding->command, binding->extend);
  return true;
}

// With [3, 7) selected and no extending, CharLeft gives 3 and CharRight gives 7, wherever in the
// selection the cursor is. Commands not listed give the cursor's own place.
std::size_t Editor::cursorTarget(Command command, bool extend) {
  // Left and Right with a selection go to its edge, as the references do.
  const bool collapse = editing_.hasSelection() && !extend;
  if (collapse && command == Command::CharLeft) return editing_.selectionStart();
  if (collapse && command == Command::CharRight) return editing_.selectionEnd();
  const auto step = [&](CursorKey key, bool control) {
    // Zero page lines will do, since none of the keys passed here moves by screen lines.
    return StepFor(key, control, editing_, *layout_, 0).position;
  };
  switch (command) {
    case Command::CharLeft:
      return step(CursorKey::Left, false);
    case Command::CharRight:
      return step(CursorKey::Right, false);
    case Command::WordLeft:
      return step(CursorKey::Left, true);
    case Command::WordRight:
      return step(CursorKey::Right, true);
    case Command::LineStart:
      return step(CursorKey::Home, false);
    case Command::LineEnd:
      return step(CursorKey::End, false);
    case Command::TextStart:
      return 0;
    case Command::TextEnd:
      return editing_.text().size();
    default:
      return editing_.cursor();
  }
}

void Editor::perform(Command command, bool extend) {
  // Signed, because PageUp negates it; an unsigned count would wrap to a huge number.
  const auto page = static_cast<std::ptrdiff_t>(visibleLines());
  switch (command) {
    case Command::LineUp:
      return moveByLines(-1, extend);
    case Command::LineDown:
      return moveByLines(1, extend);
    case Command::PageUp:
      return moveByLines(-page, extend);
    case Command::PageDown:
      return moveByLines(page, extend);
    case Command::DeleteBack:
      return edit([this] { return editing_.deleteBackward(); });
    case Command::DeleteForward:
      return edit([this] { return editing_.deleteForward(); });
    case Command::DeleteWordBack:
      return edit([this] { return editing_.deleteWordBackward(); });
    case Command::DeleteWordForward:
      return edit([this] { return editing_.deleteWordForward(); });
    case Command::DeleteSelection:
      return edit([this] { return editing_.removeSelection(); });
    case Command::InsertBreak:
      return edit([this] { return editing_.type(u"\n"); });
    case Command::InsertTab:
      return edit([this] { return editing_.type(u"\t"); });
    case Command::Cut:
      // What could not be put on the clipboard stays in the box.
      if (!copy()) return;
      return edit([this] { return editing_.removeSelection(); });
    case Command::Copy:
      copy();
      return;
    case Command::Paste:
      return paste();
    case Command::Undo:
      return edit([this] { return editing_.undo(); });
    case Command::Redo:
      return edit([this] { return editing_.redo(); });
    case Command::SelectAll:
      editing_.selectAll();
      return afterCursorMove();
    case Command::Nothing:
      return;
    default:
      return moveTo(cursorTarget(command, extend), extend);
  }
}

void Editor::moveTo(std::size_t position, bool extend) {
  editing_.setCursor(position, extend);
  afterCursorMove();
}

void Editor::setCursorPosition(std::size_t position) {
  moveTo(position, false);
}

void Editor::setAll(std::u16string_view text) {
  edit([&] { return editing_.setAll(text); });
}

void Editor::replace(std::size_t start, std::size_t end, std::u16string_view text) {
  editing_.select(start, end);
  // Empty text takes the removal path because pasting nothing counts as no edit and would leave
  // the range in place.
  edit([&] { return text.empty() ? editing_.removeSelection() : editing_.paste(text); });
}

// Units below 0x20 and 0x7F are dropped, so "a", tab, "b" types "ab"; perform inserts breaks and
// tabs without this filter. The filtering runs inside edit so that running out of memory there
// beeps too.
void Editor::typeText(std::u16string_view text) {
  edit([&] {
    std::u16string typed;
    typed.reserve(text.size());
    for (const char16_t unit : text)
      if (unit >= 0x20 && unit != 0x7F) typed += unit;
    return typed.empty() ? EditOutcome::Nothing : editing_.type(typed);
  });
}

void Editor::compose(std::ptrdiff_t from, std::size_t replace, std::u16string_view commit,
                     std::u16string_view preedit, std::size_t preeditCursor) {
  // With the cursor at 10, from -3 and replace 3 select [7, 10), which the commit then types over.
  // When both are zero the selection is left as it was.
  if (replace > 0 || from != 0) {
    const auto cursor = static_cast<std::ptrdiff_t>(editing_.cursor());
    const auto size = static_cast<std::ptrdiff_t>(editing_.text().size());
    const auto start = std::clamp<std::ptrdiff_t>(cursor + from, 0, size);
    const auto end = std::clamp<std::ptrdiff_t>(start + std::ptrdiff_t(replace), 0, size);
    editing_.select(static_cast<std::size_t>(start), static_cast<std::size_t>(end));
  }
  if (!commit.empty() || replace > 0) edit([&] { return editing_.type(commit); });
  // Set after the commit, so the caret and rows below are worked out with the new preedit at the
  // cursor's new place. A preedit cursor of 5 in three units becomes 3.
  preedit_.assign(preedit);
  preeditCursor_ = std::min(preeditCursor, preedit_.size());
  placeCaret();
  repaintChanged();
}

bool Editor::copy() {
  if (!editing_.hasSelection()) return false;
  bool copied = false;
  edit([&] {
    surface_.setClipboardText(editing_.selectedText());
    copied = true;
    return EditOutcome::Nothing;
  });
  return copied;
}

void Editor::paste() {
  // An empty clipboard text is no edit (paste says so).
  edit([this] {
    const std::optional<std::u16string> text = surface_.clipboardText();
    return text ? editing_.paste(*text) : EditOutcome::Nothing;
  });
}

// Scrolling comes before afterCursorMove, so that its check for a visible cursor works on the view
// already moved.
void Editor::moveByLines(std::ptrdiff_t lines, bool extend) {
  const LineMove move = MoveByLines(editing_, *layout_, lines, goalX_);
  editing_.setCursor(move.position, extend);
  // A page's move takes the view with it, as far as the text goes.
  if (std::abs(lines) > 1) scrollBy(lines);
  afterCursorMove();
  // Must come last, since afterCursorMove resets the goal to -1. Going down from x 120 through a
  // line only 40 wide keeps aiming at 120, so the next long line is entered near 120 again.
  goalX_ = move.goalX;
}

}  // namespace platform::text

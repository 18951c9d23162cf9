/*
 * Answers screen readers' questions about a TextView and sends them events when its text, cursor
 * or selection changes. A factory, installed once, gives Qt a TextViewAccessible for a view. That
 * object keeps no copy of the text: each question reads the view's store and layout as they are at
 * that moment, and each request to edit or select goes through the view to its editor. Offsets
 * arrive as ints from outside, so they are brought into the text's range before they reach the
 * store. The notifying functions go the other way, from the view's listener out to Qt.
 */
#include "platform/qt/text_view_accessible.h"

#include <QAccessibleEditableTextInterface>
#include <QAccessibleWidget>
#include <QScrollBar>
#include <algorithm>

#include "platform/qt/text_view.h"
#include "platform/text/line_breaks.h"
#include "platform/text/sentences.h"

namespace platform::backend {

namespace {

// An insertion or removal is told with at most this many of its units, and a
// paragraph read with at most this many either side of the offset: no screen
// reader reads out more, and a huge text is not copied for it.
constexpr std::size_t kToldUnits = 1 << 16;

// Copies the units, so the result may outlive a local string they were sliced into.
QString ToQ(std::u16string_view units) {
  return QString(reinterpret_cast<const QChar*>(units.data()),
                 static_cast<qsizetype>(units.size()));
}

}  // namespace

class TextViewAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
 public:
  explicit TextViewAccessible(TextView* view)
      : QAccessibleWidget(view, QAccessible::EditableText) {}

  // Each base has its own address within the object, so the pointer is cast to the asked interface
  // before it turns into void*; returning plain `this` would hand Qt the wrong table of functions.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
      return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
  }

  // QAccessibleTextInterface
  void selection(int index, int* start, int* end) const override {
    // The editor has one selection, number 0. Another index, or no selection, is answered with the
    // empty range 0 to 0.
    const bool any = index == 0 && editing().hasSelection();
    *start = any ? static_cast<int>(editing().selectionStart()) : 0;
    *end = any ? static_cast<int>(editing().selectionEnd()) : 0;
  }
  int selectionCount() const override { return editing().hasSelection() ? 1 : 0; }
  // With a single selection to hold, adding one replaces the one there is.
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  // Setting the cursor where it already stands collapses the selection and leaves the position
  // alone.
  void removeSelection(int) override { view().setCursorPosition(editing().cursor()); }
  void setSelection(int, int start, int end) override {
    view().editor().select(clamped(start), clamped(end));
  }
  int cursorPosition() const override { return static_cast<int>(editing().cursor()); }
  void setCursorPosition(int position) override { view().setCursorPosition(clamped(position)); }
  // A reversed range reads as empty: 5 to 2 becomes from 5, to 5. The slice copies just the units
  // asked for.
  QString text(int start, int end) const override {
    const std::size_t from = clamped(start);
    const std::size_t to = std::max(from, clamped(end));
    const std::u16string units = editing().text().slice(from, to - from);
    return ToQ(units);
  }
  // Name, description and the like stay the widget's; this overload stands beside the one for
  // ranges because a `text` declared here hides those of the bases.
  QString text(QAccessible::Text kind) const override { return QAccessibleWidget::text(kind); }
  int characterCount() const override { return static_cast<int>(editing().text().size()); }
  // The character's own box: its advance, as tall as the font's glyphs.
  QRect characterRect(int offset) const override {
    text::Editor& editor = view().editor();
    text::TextLayout& layout = view().layout();
    const std::size_t at = clamped(offset);
    const std::size_t line = layout.lineOf(at);
    const double x = layout.xOf(line, at) - editor.scrollX();
    // A line break and the end of the text have no glyph to measure, so they get a box one pixel
    // wide. Other characters reach to where the next item starts.
    const double right = at < editing().text().size() && editing().text().at(at) != text::kBreak
                             ? layout.xOf(line, editing().nextItem(at)) - editor.scrollX()
                             : x + 1;
    const double y =
        (static_cast<double>(line) - static_cast<double>(editor.topLine())) * view().lineHeight();
    const QRect local = QRectF(x, y, std::max(1.0, right - x), view().glyphHeight()).toRect();
    return QRect(view().viewport()->mapToGlobal(local.topLeft()), local.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    const QPoint local = view().viewport()->mapFromGlobal(point);
    const auto line =
        view().verticalScrollBar()->value() + static_cast<int>(local.y() / view().lineHeight());
    // The sign is tested first, as a negative line cast to size_t would become a huge one.
    if (line < 0 || !view().layout().hasLine(static_cast<std::size_t>(line))) return -1;
    return static_cast<int>(view().layout().positionAt(static_cast<std::size_t>(line), local.x()));
  }
  void scrollToSubstring(int start, int) override { setCursorPosition(start); }
  // One run of one font and colours: the whole text.
  QString attributes(int offset, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    // The offset just past the last character still counts as in the run, for a cursor at the end;
    // beyond it the range is -1 to -1.
    if (offset < 0 || offset > *end) {
      *start = *end = -1;
      return QString();
    }
    const QFont font = view().font();
    const auto rgb = [](const QColor& color) {
      return QStringLiteral("rgb(%1,%2,%3)").arg(color.red()).arg(color.green()).arg(color.blue());
    };
    return QStringLiteral(
               "font-family:\"%1\";font-size:%2pt;font-weight:%3;font-style:%4;"
               "color:%5;background-color:%6;")
        .arg(font.family())
        .arg(font.pointSizeF())
        .arg(font.bold() ? 700 : 400)
        .arg(font.italic() ? QStringLiteral("italic") : QStringLiteral("normal"))
        .arg(rgb(view().palette().color(QPalette::Text)))
        .arg(rgb(view().palette().color(QPalette::Base)));
  }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                       int* end) const override {
    const auto [from, to] = rangeAt(clamped(offset), boundary);
    *start = static_cast<int>(from);
    *end = static_cast<int>(to);
    return text(*start, *end);
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                           int* end) const override {
    // The unit before this range belongs to the previous one, so the range around it is the
    // answer. By characters, offset 5 starts its range at 5 and the answer is the one around 4.
    // The test for 0 keeps the unsigned subtraction from wrapping.
    const std::size_t from = rangeAt(clamped(offset), boundary).first;
    return textAtOffset(static_cast<int>(from > 0 ? from - 1 : 0), boundary, start, end);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                          int* end) const override {
    // A range's end is the first offset past it: by characters, offset 5 between single units
    // gives 5 to 6, and the answer is the range around 6.
    return textAtOffset(static_cast<int>(rangeAt(clamped(offset), boundary).second), boundary,
                        start, end);
  }

  // QAccessibleEditableTextInterface
  void deleteText(int start, int end) override { replaceText(start, end, QString()); }
  void insertText(int offset, const QString& units) override { replaceText(offset, offset, units); }
  // All three edits end here: deleting puts in an empty string, inserting replaces an empty range.
  // The editor gets a view of the caller's string, not a copy.
  void replaceText(int start, int end, const QString& units) override {
    view().editor().replace(clamped(start), clamped(end),
                            std::u16string_view(reinterpret_cast<const char16_t*>(units.utf16()),
                                                static_cast<std::size_t>(units.size())));
  }

 private:
  // The cast holds because the factory below makes this interface for TextViews alone.
  TextView& view() const { return *static_cast<TextView*>(widget()); }
  const text::TextEditing& editing() const { return view().editing(); }
  // In a text of 10 units, -3 becomes 0 and 100 becomes 10. The lower bound comes before the cast,
  // which would turn a negative into a huge offset.
  std::size_t clamped(int offset) const {
    return std::min(static_cast<std::size_t>(std::max(0, offset)), editing().text().size());
  }

  // The range of one kind around `at`: a character, a word, a screen line, or
  // the line of text (for sentences and paragraphs too).
  std::pair<std::size_t, std::size_t> rangeAt(std::size_t at,
                                              QAccessible::TextBoundaryType boundary) const {
    const text::TextBuffer& units = editing().text();
    text::TextLayout& layout = view().layout();
    switch (boundary) {
      case QAccessible::CharBoundary:
        return {at, editing().nextItem(at)};
      case QAccessible::WordBoundary:
        return editing().wordAround(at);
      case QAccessible::LineBoundary: {
        const std::size_t line = layout.lineOf(at);
        return {layout.lineStart(line), layout.lineEnd(line)};
      }
      case QAccessible::SentenceBoundary:
        return text::SentenceAround(units, at, kToldUnits);
      case QAccessible::NoBoundary:
        return {0, units.size()};
      default: {
        // At most kToldUnits either side: a paragraph of megabytes is not read out whole.
        const std::size_t earliest = at > kToldUnits ? at - kToldUnits : 0;
        // Both ends walk outward from `at` to the nearest breaks. In "ab", LF, "cd", LF, offset 4
        // goes back to 3 and on to the break at 5, which is then taken in: 3 to 6. A break thus
        // belongs to the paragraph it ends.
        std::size_t from = at;
        while (from > earliest && units.at(from - 1) != text::kBreak) --from;
        std::size_t to = at;
        const std::size_t latest = std::min(units.size(), at + kToldUnits);
        while (to < latest && units.at(to) != text::kBreak) ++to;
        if (to < units.size() && units.at(to) == text::kBreak) ++to;  // with its break
        return {from, to};
      }
    }
  }
};

void InstallTextViewAccessibility() {
  // Every TextView's constructor calls this; the static's initializer runs once, so the factory is
  // not added again for each view.
  static const bool installed = [] {
    QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
      // Null tells Qt that this factory has nothing for the object, and it goes on to its others.
      if (auto* view = qobject_cast<TextView*>(object)) return new TextViewAccessible(view);
      return nullptr;
    });
    return true;
  }();
  (void)installed;
}

// Must run after the edit and before the next one: the removed units come with the change, but the
// inserted ones are read back from the store at its position. A replacement is told as a removal,
// then an insertion.
void NotifyTextChange(TextView& view, const text::Change& change) {
  if (!QAccessible::isActive()) return;
  const auto position = static_cast<int>(change.position);
  if (!change.removed.empty()) {
    const std::u16string_view removed = change.removed.substr(0, kToldUnits);
    QAccessibleTextRemoveEvent event(&view, position, ToQ(removed));
    QAccessible::updateAccessibility(&event);
  }
  if (change.inserted > 0) {
    // An insertion of 100000 units is told by its first 65536.
    const std::size_t told = std::min(change.inserted, kToldUnits);
    const std::u16string units = view.editing().text().slice(change.position, told);
    QAccessibleTextInsertEvent event(&view, position, ToQ(units));
    QAccessible::updateAccessibility(&event);
  }
}

void NotifyCursorMove(TextView& view) {
  if (!QAccessible::isActive()) return;
  QAccessibleTextCursorEvent event(&view, static_cast<int>(view.editing().cursor()));
  QAccessible::updateAccessibility(&event);
}

void NotifySelectionChange(TextView& view) {
  if (!QAccessible::isActive()) return;
  const text::TextEditing& editing = view.editing();
  // No selection is told as -1 to -1, unlike the 0 to 0 that selection() answers.
  const int start = editing.hasSelection() ? static_cast<int>(editing.selectionStart()) : -1;
  const int end = editing.hasSelection() ? static_cast<int>(editing.selectionEnd()) : -1;
  QAccessibleTextSelectionEvent event(&view, start, end);
  QAccessible::updateAccessibility(&event);
}

}  // namespace platform::backend

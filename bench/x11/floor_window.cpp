/*
 * Builds and shows a top-level widget with one plain text edit in it, and tells from the
 * document's character count whether a text has arrived. Expect sets the count that HoldsExpected
 * compares with; the text itself is not compared.
 */
#include "floor_window.h"

#include <QFont>
#include <QTextDocument>

namespace xbench {

// The box is a Qt child of window_, which deletes it, so boxWidget_ is a plain pointer.
FloorWindow::FloorWindow(const FloorDesign& design)
    : window_(std::make_unique<QWidget>()),
      boxWidget_(new QPlainTextEdit(window_.get())),
      box_(design.box) {
  window_->setWindowTitle(QStringLiteral("floor"));
  window_->resize(design.clientWidth, design.clientHeight);
  boxWidget_->setGeometry(box_.x, box_.y, box_.width, box_.height);
  boxWidget_->setFrameShape(QFrame::NoFrame);
  boxWidget_->setWordWrapMode(QTextOption::WrapAnywhere);
  boxWidget_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  boxWidget_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QFont font(design.fontFamily);
  font.setPointSizeF(design.fontPoints);
  boxWidget_->setFont(font);
  boxWidget_->setFocus();
  window_->show();
}

std::uintptr_t FloorWindow::Window() const {
  return static_cast<std::uintptr_t>(window_->winId());
}

void FloorWindow::SetText(std::u16string_view text) {
  boxWidget_->setPlainText(
      QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size())));
}

bool FloorWindow::HasFocus() const {
  return boxWidget_->hasFocus();
}

// The document keeps one separator for each CR LF and one more at its end.
void FloorWindow::Expect(std::size_t units, std::size_t lineBreaks) {
  // "ab", CR LF, "cd" is 6 units with 1 break: 6 - 1 + 1 = 6, four letters and two separators. An
  // empty text gives 1.
  expectedCharacters_ = static_cast<int>(units - lineBreaks + 1);
}

bool FloorWindow::HoldsExpected() const {
  return boxWidget_->document()->characterCount() == expectedCharacters_;
}

}  // namespace xbench

// TextBox on Qt: a TextView (text_view.h) over the layer's text store; the
// box's reading of the text is the layer's (platform/core/text_box_core.h).
#include <QScrollBar>

#include "platform/core/runtime_core.h"
#include "platform/core/text_box_core.h"
#include "platform/qt/form_peer.h"
#include "platform/qt/palette.h"
#include "platform/qt/scroll_bar_style.h"
#include "platform/qt/text_view.h"

namespace platform::backend {

namespace {

class TextBoxPeer : public TextBoxCore, public Peer {
 public:
  TextBoxPeer(TextBox& owner, Container& parent)
      : Peer(&FormOf(parent), new TextView(ContainerWidget(parent))) {
    view().setFrameShape(QFrame::NoFrame);
    // QWidget::setStyle takes no ownership, so both bars can share the one instance, which has to
    // outlive them.
    view().verticalScrollBar()->setStyle(&TheScrollBarStyle());
    view().horizontalScrollBar()->setStyle(&TheScrollBarStyle());
    FormPeer& form = FormOf(parent);
    // Both captures are references: owner and form must live as long as the view can report edits.
    // onChange is read at each edit, so a handler set later is the one that runs.
    view().onEdited = [&owner, &form] { Raise(form, [&owner] { owner.onChange(); }); };
    // TextBoxCore is the first base, so its colours and font are already constructed when these
    // calls read them.
    applyTextBox(Change::Colors);
    applyTextBox(Change::Font);
  }

  // The cast holds because the constructor gives Peer a TextView; widget_ is a QPointer, null once
  // the widget is destroyed, so call this only while it lives.
  TextView& view() const { return static_cast<TextView&>(*widget_); }

  void applyTextBox(Change what) override {
    switch (what) {
      case Change::Colors:
        SetPaletteColor(view(), QPalette::Base, back);
        SetPaletteColor(view(), QPalette::Text, fore);
        return;
      case Change::Border:
        view().setFrameShape(border == Border::None ? QFrame::NoFrame : QFrame::Box);
        view().setFrameShadow(QFrame::Plain);
        view().setLineWidth(1);
        return;
      case Change::Wrapping:
        view().setMultiLine(multiLine);
        // Wrapping and a horizontal bar exclude each other: with horizontalBar() true, lines run
        // on unwrapped and that bar is always on.
        view().setWrapping(!horizontalBar());
        view().setVerticalScrollBarPolicy(verticalBar() ? Qt::ScrollBarAlwaysOn
                                                        : Qt::ScrollBarAlwaysOff);
        view().setHorizontalScrollBarPolicy(horizontalBar() ? Qt::ScrollBarAlwaysOn
                                                            : Qt::ScrollBarAlwaysOff);
        return;
      case Change::Font:
        view().setFont(ToQFont(font));
        return;
    }
  }

  // The view's own text, not a copy, so the layer reads what the user has just typed.
  const text::TextBuffer& store() const override { return view().editing().text(); }
  void setAll(std::u16string_view text) override { view().setAll(text); }
  void takeFocus() override {
    // Focus set in an inactive window takes effect only once that window is active, hence the
    // activation request.
    view().activateWindow();
    view().setFocus(Qt::OtherFocusReason);
  }
  bool hasFocus() const override { return view().hasFocus(); }
};

}  // namespace

PeerPtr MakeTextBoxPeer(TextBox& owner, Container& parent) {
  return MakePeer<TextBoxPeer>(owner, parent);
}

}  // namespace platform::backend

// Label on Qt: a QLabel showing plain text. The mouse it hears goes to the
// layer's LabelCore, which raises the events.
//
// Screen readers see a label's caption as its name. A label that acts as a
// button (label_core.h) presents itself as a button with a press action,
// which raises Click; any other as static text.
#include <QAccessibleWidget>
#include <QLabel>
#include <QMouseEvent>

#include "platform/core/label_core.h"
#include "platform/qt/form_peer.h"
#include "platform/qt/palette.h"

namespace platform::backend {

namespace {

// Q_OBJECT gives the class a name of its own, which the accessibility
// factories are asked about before QLabel's.
class LabelWidget : public QLabel {
  Q_OBJECT

 public:
  LabelWidget(QWidget* parent, LabelCore& label) : QLabel(parent), label_(label) {
    setTextFormat(Qt::PlainText);
    setIndent(0);
    setMargin(0);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }

  LabelCore& label() const { return label_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    event->accept();
    label_.mousePressed(ToMouseEvent(*event));
  }

  void mouseDoubleClickEvent(QMouseEvent* event) override {
    event->accept();
    label_.mouseDoubleClicked();
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    event->accept();
    const bool clicks =
        event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    label_.mouseReleased(ToMouseEvent(*event), clicks);
  }

 private:
  static MouseEvent ToMouseEvent(const QMouseEvent& event) {
    MouseEvent mouse;
    switch (event.button()) {
      case Qt::RightButton:
        mouse.button = MouseButton::Right;
        break;
      case Qt::MiddleButton:
        mouse.button = MouseButton::Middle;
        break;
      default:
        mouse.button = MouseButton::Left;
        break;
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    mouse.shift = (modifiers & Qt::ShiftModifier ? ShiftMask::Shift : ShiftMask::None) |
                  (modifiers & Qt::ControlModifier ? ShiftMask::Ctrl : ShiftMask::None) |
                  (modifiers & Qt::AltModifier ? ShiftMask::Alt : ShiftMask::None);
    const QPointF at = event.position();
    mouse.x = static_cast<Twips>(at.x() * kTwipsPerPixel);
    mouse.y = static_cast<Twips>(at.y() * kTwipsPerPixel);
    return mouse;
  }

  LabelCore& label_;
};

// Qt may ask for a widget's interface while it is being made, before its
// window has made it a button, and keeps the answer: so the role is worked
// out each time it is asked for.
class LabelAccessible : public QAccessibleWidget {
 public:
  explicit LabelAccessible(LabelWidget* label)
      : QAccessibleWidget(label, QAccessible::StaticText) {}

  QAccessible::Role role() const override {
    return label().isButton() ? QAccessible::Button : QAccessible::StaticText;
  }
  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return ToQString(label().caption);
    return QAccessibleWidget::text(kind);
  }
  QStringList actionNames() const override {
    return label().isButton() ? QStringList{pressAction()} : QStringList{};
  }
  void doAction(const QString& name) override {
    if (name == pressAction()) label().pressAsButton();
  }

 private:
  LabelCore& label() const { return static_cast<LabelWidget*>(widget())->label(); }
};

QAccessibleInterface* LabelFactory(const QString&, QObject* object) {
  auto* label = dynamic_cast<LabelWidget*>(object);
  return label ? new LabelAccessible(label) : nullptr;
}

Qt::Alignment ToQtAlignment(Align align) {
  switch (align) {
    case Align::Right:
      return Qt::AlignRight | Qt::AlignTop;
    case Align::Center:
      return Qt::AlignHCenter | Qt::AlignTop;
    default:
      return Qt::AlignLeft | Qt::AlignTop;
  }
}

class LabelPeer : public LabelCore, public Peer {
 public:
  LabelPeer(Label& owner, Container& parent)
      : LabelCore(owner, FormOf(parent)),
        Peer(&FormOf(parent), new LabelWidget(ContainerWidget(parent), *this)) {
    static const bool factoryInstalled = [] {
      QAccessible::installFactory(LabelFactory);
      return true;
    }();
    static_cast<void>(factoryInstalled);
    applyLabel(Change::Colors);
    applyLabel(Change::Font);
  }

  QLabel& label() const { return static_cast<QLabel&>(*widget_); }

  void applyLabel(Change what) override {
    switch (what) {
      case Change::Caption:
        label().setText(ToQString(caption));
        return;
      case Change::Colors:
        SetPaletteColor(label(), QPalette::WindowText, fore);
        SetPaletteColor(label(), QPalette::Window, back);
        return;
      case Change::BackStyle:
        label().setAutoFillBackground(style == Back::Opaque);
        label().update();
        return;
      case Change::Border:
        // A plain box is drawn in the text's colour, as SingleBorderColor
        // (platform/core/label_look.h) has it.
        label().setFrameShape(border == Border::None ? QFrame::NoFrame : QFrame::Box);
        label().setFrameShadow(QFrame::Plain);
        label().setLineWidth(1);
        return;
      case Change::Alignment:
        label().setAlignment(ToQtAlignment(align));
        return;
      case Change::AutoSize:
        label().setWordWrap(!autoSize);
        return;
      case Change::Font:
        label().setFont(ToQFont(font));
        return;
    }
  }

  void fitToCaption() override {
    if (!autoSize) return;
    label().adjustSize();
    width = ToTwips(label().width());
    height = ToTwips(label().height());
  }
};

}  // namespace

PeerPtr MakeLabelPeer(Label& owner, Container& parent) {
  return MakePeer<LabelPeer>(owner, parent);
}

}  // namespace platform::backend

#include "label.moc"

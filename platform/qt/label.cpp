// Label on Qt: a QLabel showing plain text. A press and its release raise
// MouseDown and MouseUp for any button, then Click for the left button when
// released over the label; the second press of a double click and its
// release raise nothing.
//
// Screen readers see a label's caption as its name. A label whose window gave
// it a Click handler presents itself as a button with a press action, which
// raises Click; any other as static text.
#include "platform/label.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QMouseEvent>
#include <typeinfo>

#include "platform/core/peer_access.h"
#include "platform/qt/form_peer.h"
#include "platform/qt/palette.h"
#include "platform/qt/runtime.h"

namespace platform {

using backend::ToTwips;

namespace {

// Q_OBJECT gives the class a name of its own, which the accessibility
// factories are asked about before QLabel's.
class LabelWidget : public QLabel {
  Q_OBJECT

 public:
  LabelWidget(QWidget* parent, Label& owner, backend::FormPeer& form)
      : QLabel(parent), owner_(owner), form_(form) {
    setTextFormat(Qt::PlainText);
    setIndent(0);
    setMargin(0);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }

  Back style = Back::Transparent;
  Border border = Border::None;
  Align align = Align::Left;
  bool autoSize = false;
  FontSpec fontSpec;
  std::u16string caption;

  // True once the window has given the label a Click handler of its own.
  bool actsAsButton() const {
    return defaultClick_ && owner_.onClick.target_type() != *defaultClick_;
  }
  // Called once the label's handlers hold their defaults.
  void rememberDefaultClick() { defaultClick_ = &owner_.onClick.target_type(); }
  void raiseClick() {
    backend::Raise(form_, [this] { owner_.onClick(); });
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    event->accept();
    const MouseEvent mouse = ToMouseEvent(*event);
    backend::Raise(form_, [&] { owner_.onMouseDown(mouse); });
  }

  void mouseDoubleClickEvent(QMouseEvent* event) override {
    event->accept();
    swallowRelease_ = true;
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    event->accept();
    if (swallowRelease_) {
      swallowRelease_ = false;
      return;
    }
    const MouseEvent mouse = ToMouseEvent(*event);
    const bool click =
        event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    backend::Raise(form_, [&] { owner_.onMouseUp(mouse); });
    if (click) raiseClick();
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
    mouse.shift = (modifiers & Qt::ShiftModifier ? kShift : 0) |
                  (modifiers & Qt::ControlModifier ? kCtrl : 0) |
                  (modifiers & Qt::AltModifier ? kAlt : 0);
    const QPointF at = event.position();
    mouse.x = static_cast<Twips>(at.x() * backend::kTwipsPerPixel);
    mouse.y = static_cast<Twips>(at.y() * backend::kTwipsPerPixel);
    return mouse;
  }

  Label& owner_;
  backend::FormPeer& form_;
  const std::type_info* defaultClick_ = nullptr;
  bool swallowRelease_ = false;
};

// Qt may ask for a widget's interface while it is being made, before its
// window has connected its handlers, and keeps the answer: so the role is
// worked out each time it is asked for.
class LabelAccessible : public QAccessibleWidget {
 public:
  explicit LabelAccessible(LabelWidget* label)
      : QAccessibleWidget(label, QAccessible::StaticText) {}

  QAccessible::Role role() const override {
    return label().actsAsButton() ? QAccessible::Button : QAccessible::StaticText;
  }
  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return label().text();
    return QAccessibleWidget::text(kind);
  }
  QStringList actionNames() const override {
    return label().actsAsButton() ? QStringList{pressAction()} : QStringList{};
  }
  void doAction(const QString& name) override {
    if (name == pressAction() && label().actsAsButton()) label().raiseClick();
  }

 private:
  LabelWidget& label() const { return *static_cast<LabelWidget*>(widget()); }
};

QAccessibleInterface* LabelFactory(const QString&, QObject* object) {
  auto* label = dynamic_cast<LabelWidget*>(object);
  return label ? new LabelAccessible(label) : nullptr;
}

LabelWidget& WidgetOf(const Label& label) {
  return static_cast<LabelWidget&>(*backend::PeerAccess::of(label).widget());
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

// Takes the size of the caption on one line, as the layer's geometry too.
void FitToCaption(Label& label) {
  LabelWidget& widget = WidgetOf(label);
  if (!widget.autoSize) return;
  widget.adjustSize();
  backend::Peer& peer = backend::PeerAccess::of(label);
  peer.width = ToTwips(widget.width());
  peer.height = ToTwips(widget.height());
}

std::unique_ptr<backend::Peer> MakeLabelPeer(Container& parent, Label& owner) {
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(LabelFactory);
    return true;
  }();
  static_cast<void>(factoryInstalled);
  backend::FormPeer& form = backend::FormOf(parent);
  auto* widget = new LabelWidget(backend::ContainerWidget(parent), owner, form);
  widget->setFont(backend::ToQFont(widget->fontSpec));
  return std::make_unique<backend::Peer>(widget, &form);
}

}  // namespace

Label::Label(Container& parent) : Control(parent, MakeLabelPeer(parent, *this)) {
  WidgetOf(*this).rememberDefaultClick();
}

Label::~Label() = default;

std::u16string Label::Caption() const {
  return WidgetOf(*this).caption;
}
void Label::setCaption(std::u16string_view caption) {
  LabelWidget& widget = WidgetOf(*this);
  widget.caption.assign(caption);
  widget.setText(backend::ToQString(caption));
  FitToCaption(*this);
}

Color Label::ForeColor() const {
  return backend::PaletteColor(WidgetOf(*this), QPalette::WindowText);
}
void Label::setForeColor(Color color) {
  backend::SetPaletteColor(WidgetOf(*this), QPalette::WindowText, color);
}

Color Label::BackColor() const {
  return backend::PaletteColor(WidgetOf(*this), QPalette::Window);
}
void Label::setBackColor(Color color) {
  backend::SetPaletteColor(WidgetOf(*this), QPalette::Window, color);
}

Back Label::BackStyle() const {
  return WidgetOf(*this).style;
}
void Label::setBackStyle(Back style) {
  LabelWidget& widget = WidgetOf(*this);
  widget.style = style;
  widget.setAutoFillBackground(style == Back::Opaque);
  widget.update();
}

Border Label::BorderStyle() const {
  return WidgetOf(*this).border;
}
void Label::setBorderStyle(Border border) {
  LabelWidget& widget = WidgetOf(*this);
  widget.border = border;
  // A plain box is drawn in the text's colour, as SingleBorderColor
  // (platform/core/label_look.h) has it.
  widget.setFrameShape(border == Border::None ? QFrame::NoFrame : QFrame::Box);
  widget.setFrameShadow(QFrame::Plain);
  widget.setLineWidth(1);
  FitToCaption(*this);
}

Align Label::Alignment() const {
  return WidgetOf(*this).align;
}
void Label::setAlignment(Align alignment) {
  WidgetOf(*this).align = alignment;
  WidgetOf(*this).setAlignment(ToQtAlignment(alignment));
}

bool Label::AutoSize() const {
  return WidgetOf(*this).autoSize;
}
void Label::setAutoSize(bool autoSize) {
  LabelWidget& widget = WidgetOf(*this);
  widget.autoSize = autoSize;
  widget.setWordWrap(!autoSize);
  FitToCaption(*this);
}

FontSpec Label::Font() const {
  return WidgetOf(*this).fontSpec;
}
void Label::setFont(const FontSpec& font) {
  LabelWidget& widget = WidgetOf(*this);
  widget.fontSpec = font;
  widget.setFont(backend::ToQFont(font));
  FitToCaption(*this);
}

}  // namespace platform

#include "label.moc"

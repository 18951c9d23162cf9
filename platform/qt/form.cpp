// Form on Qt: a top-level QWidget. Its outer size is the client size plus the
// nominal frame (none when borderless), never the frame the window manager
// draws: that one comes late and differs from one manager to the next. Its
// position is the real frame's.
#include "platform/form.h"

#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

#include "platform/application.h"
#include "platform/core/peer_access.h"
#include "platform/qt/convert.h"
#include "platform/qt/form_peer.h"
#include "platform/qt/palette.h"
#include "platform/qt/runtime.h"
#include "platform/qt/screen_fit.h"
#include "platform/qt/x11_hints.h"

namespace platform {

using backend::FormPeer;
using backend::ToTwips;

namespace {

FormPeer& PeerOf(const Form& form) {
  // The cast holds because MakeFormPeer gives a form a FormPeer.
  return static_cast<FormPeer&>(backend::PeerAccess::Of(form));
}

}  // namespace

Twips Form::Left() const {
  return ToTwips(PeerOf(*this).window()->frameGeometry().x());
}
Twips Form::Top() const {
  return ToTwips(PeerOf(*this).window()->frameGeometry().y());
}

State Form::WindowState() const {
  const Qt::WindowStates states = PeerOf(*this).window()->windowState();
  // Qt can set both flags at once: a maximized window that was then minimized counts as minimized.
  if (states & Qt::WindowMinimized) return State::Minimized;
  if (states & Qt::WindowMaximized) return State::Maximized;
  return State::Normal;
}

void Form::setWindowState(State state) {
  QWidget* window = PeerOf(*this).window();
  // Both flags are cleared first, so Normal needs no case of its own; other state bits, such as
  // full screen, stay.
  Qt::WindowStates states = window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
  if (state == State::Minimized) states |= Qt::WindowMinimized;
  if (state == State::Maximized) states |= Qt::WindowMaximized;
  window->setWindowState(states);
}

WindowHandle Form::hWnd() const {
  // winId() makes the native window if there is none yet.
  return static_cast<WindowHandle>(PeerOf(*this).window()->winId());
}

}  // namespace platform

namespace platform::backend {

PeerPtr MakeFormPeer(Form& owner) {
  return MakePeer<FormPeer>(owner);
}

FormPeer::FormPeer(Form& form) : owner(form) {
  widget_ = new FormWindow(*this);
  form_ = this;
  // Closing must leave the widget alive: Peer's destructor deletes it.
  widget_->setAttribute(Qt::WA_DeleteOnClose, false);
  if (!App().icon.empty()) widget_->setWindowIcon(ToQIcon(App().icon));
  widget_->setWindowTitle(QString());
  back = PaletteColor(*widget_, QPalette::Window);
  applyStyles();
}

FormPeer::~FormPeer() = default;

void FormPeer::applyBack() {
  SetPaletteColor(*widget_, QPalette::Window, back);
  widget_->setAutoFillBackground(true);
}

// The client size, and the nominal frame around it.
AxisNow FormPeer::axisNow(Axis axis) const {
  const bool width = axis == Axis::Width;
  const int client = width ? widget_->width() : widget_->height();
  const Twips nominal = width ? frame().width : frame().height;
  const int framePixels = width ? this->framePixels().width() : this->framePixels().height();
  // With a sizable frame of 240 twips, a client 200 pixels wide gives 216 pixels and 3240 twips
  // outside, 200 pixels and 3000 twips inside.
  return {client + framePixels, client, ToTwips(client) + nominal, ToTwips(client), nominal};
}

void FormPeer::resizeClient(Twips width, Twips height) {
  // The twips asked for are kept beside their pixels: 1000 twips round to 67 pixels, which alone
  // would read back as 1005. Both are stored before resize(), whose event can run the form's code
  // at once.
  widthSet = {width, ToPixels(width), true};
  heightSet = {height, ToPixels(height), true};
  widget_->resize(widthSet.pixels, heightSet.pixels);
}

void FormPeer::resizeOuter(Axis axis, Twips size) {
  const bool width = axis == Axis::Width;
  // An outer width of 3240 twips leaves 3000, or 200 pixels; one of 100 is less than the frame and
  // leaves a client of 0, recorded as 16 pixels outside.
  const int client = ToPixels(std::max(0.0f, size - (width ? frame().width : frame().height)));
  if (width) {
    widthSet = {size, client + framePixels().width(), false};
    widget_->resize(client, widget_->height());
  } else {
    heightSet = {size, client + framePixels().height(), false};
    widget_->resize(widget_->width(), client);
  }
}

void FormPeer::showWindow() {
  QWidget* w = window();
  if (!w->isVisible()) {
    // Fitting and the taskbar hint come before show(), while the window is still hidden;
    // everShown, set by the first show event, keeps a later show from moving the form again.
    if (!everShown) fitOnScreen();
    if (!showInTaskbar && !SkipTaskbarOnX11(*w)) applyToolFallback();
  }
  w->show();
}

void FormPeer::hideUnloaded() {
  // Dialogs still open under the window end as cancelled before it is hidden.
  for (QDialog* dialog : window()->findChildren<QDialog*>()) dialog->reject();
  window()->hide();
}

void FormPeer::applyStyles() {
  Qt::WindowFlags flags = Qt::Window;
  if (toolFallback) flags = Qt::Tool;
  if (border == Border::None) flags |= Qt::FramelessWindowHint;
  // setWindowFlags() hides a visible window, so it has to be shown again.
  const bool wasVisible = widget_->isVisible();
  widget_->setWindowFlags(flags);
  if (wasVisible) widget_->show();
}

FrameSize FormPeer::frame() const {
  return border == Border::None ? FrameSize{0, 0} : kNominalFrame;
}

// The nominal frame comes to 16 by 39 pixels.
QSize FormPeer::framePixels() const {
  return QSize(ToPixels(frame().width), ToPixels(frame().height));
}

namespace {

QRect AvailableArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // With no screen the rectangle is empty, and both callers then leave the window alone.
  return screen ? screen->availableGeometry() : QRect();
}

}  // namespace

void FormPeer::fitOnScreen() {
  const QRect area = AvailableArea();
  if (area.isEmpty()) return;
  QWidget* w = window();
  // Not framed yet: the nominal frame stands for the one to come.
  const QSize outer = w->size() + framePixels();
  const QRect place = FitInArea(area, outer);
  // resize() takes the client size, so the frame comes off again: a place 1000 pixels high leaves
  // 961. The floor of 1 keeps the size from reaching zero or below.
  if (place.size() != outer) w->resize((place.size() - framePixels()).expandedTo(QSize(1, 1)));
  if (startPosition != StartPosition::CenterScreen) return;
  w->move(place.topLeft());
  // A window that had to be shrunk is not centred a second time.
  centreAgainWhenFramed = place.size() == outer;
}

void FormPeer::centreFramed() {
  // Cleared first, because the resize and move below can bring another moveEvent, which would call
  // this again.
  centreAgainWhenFramed = false;
  const QRect area = AvailableArea();
  if (area.isEmpty()) return;
  QWidget* w = window();
  const QRect place = FitInArea(area, w->frameGeometry().size());
  // A frame larger than the nominal one may no longer fit.
  if (place.size() != w->frameGeometry().size())
    w->resize((place.size() - (w->frameGeometry().size() - w->size())).expandedTo(QSize(1, 1)));
  w->move(place.topLeft());
}

void FormPeer::applyIcon() {
  window()->setWindowIcon(ToQIcon(icon));
}

// QWidget reads "[*]" in a title as the place of a modified mark; doubling it
// shows it as typed.
void FormPeer::sendTitle(std::u16string_view shown) {
  QString title = ToQString(shown);
  title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
  window()->setWindowTitle(title);
}

void FormPeer::applyToolFallback() {
  // Platforms with no taskbar need nothing.
  const QString platform = QGuiApplication::platformName();
  // Once set, the fallback stays, and later calls do nothing.
  if (toolFallback || platform == u"offscreen" || platform == u"minimal") return;
  toolFallback = true;
  applyStyles();
}

void FormPeer::raiseResize() {
  Raise(*this, [this] { owner.onResize(); });
}

void FormPeer::userClosed() {
  owner.Unload();
}

void FormWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Sizes set before the first show raise nothing, since everShown is still false; this one call
  // reports them. The flag is set before raising, so that a resize made by the form's own handler
  // is reported too.
  if (peer_.everShown) return;
  peer_.everShown = true;
  peer_.raiseResize();
}

void FormWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // The two rectangles differ only once the frame is known, so a borderless window never gets the
  // second centring.
  if (peer_.centreAgainWhenFramed && frameGeometry() != geometry()) peer_.centreFramed();
}

void FormWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (peer_.everShown && isVisible()) peer_.raiseResize();
}

void FormWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || !peer_.everShown) return;
  const auto* change = static_cast<QWindowStateChangeEvent*>(event);
  const bool wasMinimized = change->oldState() & Qt::WindowMinimized;
  // Only minimizing and restoring from it count here; a change between normal and maximized is
  // reported by resizeEvent when the size changes.
  if (wasMinimized != isMinimized()) peer_.raiseResize();
}

void FormWindow::closeEvent(QCloseEvent* event) {
  // The form goes with its window; the widget itself is destroyed with the
  // form, later.
  event->accept();
  peer_.userClosed();
}

}  // namespace platform::backend

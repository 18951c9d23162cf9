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
#include "platform/qt/runtime.h"
#include "platform/qt/screen_fit.h"
#include "platform/qt/x11_hints.h"

namespace platform {

using backend::FormPeer;
using backend::ToPixels;
using backend::ToTwips;

namespace {

FormPeer& PeerOf(const Form& form) {
  return static_cast<FormPeer&>(backend::PeerAccess::of(form));
}

// One axis of the window now: its client size, and the nominal frame around it.
backend::AxisNow WidthNow(const FormPeer& peer) {
  const int client = peer.window()->width();
  return {client + peer.framePixels().width(), client, ToTwips(client) + peer.frame().width,
          ToTwips(client), peer.frame().width};
}
backend::AxisNow HeightNow(const FormPeer& peer) {
  const int client = peer.window()->height();
  return {client + peer.framePixels().height(), client, ToTwips(client) + peer.frame().height,
          ToTwips(client), peer.frame().height};
}

}  // namespace

Color Form::BackColor() const {
  const QColor color = PeerOf(*this).window()->palette().color(QPalette::Window);
  return rgb(color.red(), color.green(), color.blue());
}

void Form::setBackColor(Color color) {
  QWidget* window = PeerOf(*this).window();
  QPalette palette = window->palette();
  palette.setColor(QPalette::Window, backend::ToQColor(color));
  window->setPalette(palette);
  window->setAutoFillBackground(true);
}

Border Form::BorderStyle() const {
  return PeerOf(*this).border;
}
void Form::setBorderStyle(Border border) {
  PeerOf(*this).border = border;
  PeerOf(*this).applyStyles();
}

void Form::setClientSize(Twips width, Twips height) {
  backend::CheckSize(width, "ClientWidth");
  backend::CheckSize(height, "ClientHeight");
  FormPeer& peer = PeerOf(*this);
  peer.widthSet = {width, ToPixels(width), true};
  peer.heightSet = {height, ToPixels(height), true};
  peer.window()->resize(peer.widthSet.pixels, peer.heightSet.pixels);
}

Twips Form::Left() const {
  return ToTwips(PeerOf(*this).window()->frameGeometry().x());
}
Twips Form::Top() const {
  return ToTwips(PeerOf(*this).window()->frameGeometry().y());
}

Twips Form::Width() const {
  const FormPeer& peer = PeerOf(*this);
  return backend::ReadBack(peer.widthSet, WidthNow(peer), true);
}

Twips Form::Height() const {
  const FormPeer& peer = PeerOf(*this);
  return backend::ReadBack(peer.heightSet, HeightNow(peer), true);
}

void Form::setWidth(Twips width) {
  backend::CheckSize(width, "Width");
  FormPeer& peer = PeerOf(*this);
  const int client = ToPixels(std::max(0.0f, width - peer.frame().width));
  peer.widthSet = {width, client + peer.framePixels().width(), false};
  peer.window()->resize(client, peer.window()->height());
}

void Form::setHeight(Twips height) {
  backend::CheckSize(height, "Height");
  FormPeer& peer = PeerOf(*this);
  const int client = ToPixels(std::max(0.0f, height - peer.frame().height));
  peer.heightSet = {height, client + peer.framePixels().height(), false};
  peer.window()->resize(peer.window()->width(), client);
}

Twips Form::ClientWidth() const {
  const FormPeer& peer = PeerOf(*this);
  return backend::ReadBack(peer.widthSet, WidthNow(peer), false);
}

Twips Form::ClientHeight() const {
  const FormPeer& peer = PeerOf(*this);
  return backend::ReadBack(peer.heightSet, HeightNow(peer), false);
}

State Form::WindowState() const {
  const Qt::WindowStates states = PeerOf(*this).window()->windowState();
  if (states & Qt::WindowMinimized) return State::Minimized;
  if (states & Qt::WindowMaximized) return State::Maximized;
  return State::Normal;
}

void Form::setWindowState(State state) {
  QWidget* window = PeerOf(*this).window();
  Qt::WindowStates states = window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
  if (state == State::Minimized) states |= Qt::WindowMinimized;
  if (state == State::Maximized) states |= Qt::WindowMaximized;
  window->setWindowState(states);
}

WindowHandle Form::hWnd() const {
  return static_cast<WindowHandle>(PeerOf(*this).window()->winId());
}

void Form::Show() {
  FormPeer& peer = PeerOf(*this);
  if (!peer.loadForShow(*this)) return;
  QWidget* window = peer.window();
  if (!window->isVisible()) {
    if (!peer.everShown) peer.fitOnScreen();
    if (!peer.showInTaskbar && !backend::SkipTaskbarOnX11(*window)) peer.applyToolFallback();
  }
  window->show();
}

void Form::Unload() {
  FormPeer& peer = PeerOf(*this);
  if (!peer.markUnloaded()) return;
  for (QDialog* dialog : peer.window()->findChildren<QDialog*>()) dialog->reject();
  peer.window()->hide();
  backend::RetireForm(*this);  // may destroy nothing yet: see runtime.h
}

}  // namespace platform

namespace platform::backend {

PeerPtr MakeFormPeer(Form& owner) {
  return MakePeer<FormPeer>(owner);
}

FormPeer::FormPeer(Form& form) : owner(form) {
  if (!TheRuntime().app) throw Error("a Form needs the Application first");
  widget_ = new FormWindow(*this);
  form_ = this;
  widget_->setAttribute(Qt::WA_DeleteOnClose, false);
  if (!App().icon.empty()) widget_->setWindowIcon(ToQIcon(App().icon));
  widget_->setWindowTitle(QString());
  applyStyles();
}

FormPeer::~FormPeer() = default;

void FormPeer::applyStyles() {
  Qt::WindowFlags flags = Qt::Window;
  if (toolFallback) flags = Qt::Tool;
  if (border == Border::None) flags |= Qt::FramelessWindowHint;
  const bool wasVisible = widget_->isVisible();
  widget_->setWindowFlags(flags);
  if (wasVisible) widget_->show();
}

FrameSize FormPeer::frame() const {
  return border == Border::None ? FrameSize{0, 0} : kNominalFrame;
}

QSize FormPeer::framePixels() const {
  return QSize(ToPixels(frame().width), ToPixels(frame().height));
}

namespace {

QRect AvailableArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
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
  if (place.size() != outer) w->resize((place.size() - framePixels()).expandedTo(QSize(1, 1)));
  if (startPosition != StartPosition::CenterScreen) return;
  w->move(place.topLeft());
  centreAgainWhenFramed = place.size() == outer;
}

void FormPeer::centreFramed() {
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
  if (peer_.everShown) return;
  peer_.everShown = true;
  peer_.raiseResize();
}

void FormWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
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
  if (wasMinimized != isMinimized()) peer_.raiseResize();
}

void FormWindow::closeEvent(QCloseEvent* event) {
  // The form goes with its window; the widget itself is destroyed with the
  // form, later.
  event->accept();
  peer_.userClosed();
}

}  // namespace platform::backend

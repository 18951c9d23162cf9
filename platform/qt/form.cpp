// Form on Qt: a top-level QWidget. Outer sizes are its frame geometry, which
// the window manager decides; they equal the client size where there is none.
#include "platform/form.h"

#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

#include "platform/application.h"
#include "platform/qt/convert.h"
#include "platform/qt/form_peer.h"
#include "platform/qt/runtime.h"
#include "platform/qt/timer_peer.h"
#include "platform/qt/x11_hints.h"

namespace platform {

using backend::FormPeer;
using backend::ToPixels;
using backend::ToTwips;

namespace {

FormPeer& PeerOf(const Form& form) {
  return static_cast<FormPeer&>(form.peer());
}

// QWidget reads "[*]" in a title as the place of a modified mark; doubling it
// shows it as typed. The cap never splits a surrogate pair.
QString ShownTitle(std::u16string_view caption) {
  std::size_t shown = std::min<std::size_t>(caption.size(), backend::kMaxShownTitle);
  if (shown < caption.size() && shown > 0 && QChar::isHighSurrogate(caption[shown - 1])) --shown;
  QString title = backend::ToQString(caption.substr(0, shown));
  title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
  return title;
}

// The value last set while the window still has the pixels it became, else
// what the window has now.
Twips ReadBack(const FormPeer::Remembered& remembered, int pixels) {
  return remembered.pixels == pixels ? remembered.twips : ToTwips(pixels);
}

}  // namespace

Form::Form() : peer_(std::make_unique<FormPeer>(*this)) {
  backend::AddLiveForm(*this);
}

Form::~Form() {
  PeerOf(*this).unloaded = true;
  backend::ForgetForm(*this);
}

std::u16string Form::Caption() const {
  return PeerOf(*this).caption;
}

void Form::setCaption(std::u16string_view caption) {
  FormPeer& peer = PeerOf(*this);
  peer.caption.assign(caption);
  peer.window()->setWindowTitle(ShownTitle(caption));
}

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
  PeerOf(*this).applyFlags();
}

bool Form::ShowInTaskbar() const {
  return PeerOf(*this).showInTaskbar;
}
void Form::setShowInTaskbar(bool show) {
  PeerOf(*this).showInTaskbar = show;
  PeerOf(*this).applyFlags();
}

StartPosition Form::StartUpPosition() const {
  return PeerOf(*this).startPosition;
}
void Form::setStartUpPosition(StartPosition position) {
  PeerOf(*this).startPosition = position;
}

const IconSet& Form::Icon() const {
  const FormPeer& peer = PeerOf(*this);
  return peer.ownIcon ? peer.icon : App().icon;
}

void Form::setIcon(const IconSet& icon) {
  FormPeer& peer = PeerOf(*this);
  peer.icon = icon;
  peer.ownIcon = true;
  peer.window()->setWindowIcon(backend::ToQIcon(icon));
}

void Form::setClientSize(Twips width, Twips height) {
  backend::CheckSize(width, "ClientWidth");
  backend::CheckSize(height, "ClientHeight");
  FormPeer& peer = PeerOf(*this);
  peer.clientWidth = {width, ToPixels(width)};
  peer.clientHeight = {height, ToPixels(height)};
  peer.window()->resize(peer.clientWidth.pixels, peer.clientHeight.pixels);
}

Twips Form::Left() const {
  return ToTwips(PeerOf(*this).window()->frameGeometry().x());
}
Twips Form::Top() const {
  return ToTwips(PeerOf(*this).window()->frameGeometry().y());
}

Twips Form::Width() const {
  const FormPeer& peer = PeerOf(*this);
  return ReadBack(peer.outerWidth, peer.window()->frameGeometry().width());
}

Twips Form::Height() const {
  const FormPeer& peer = PeerOf(*this);
  return ReadBack(peer.outerHeight, peer.window()->frameGeometry().height());
}

void Form::setWidth(Twips width) {
  backend::CheckSize(width, "Width");
  FormPeer& peer = PeerOf(*this);
  QWidget* window = peer.window();
  const int frame = window->frameGeometry().width() - window->width();
  peer.outerWidth = {width, ToPixels(width)};
  window->resize(std::max(0, peer.outerWidth.pixels - frame), window->height());
}

void Form::setHeight(Twips height) {
  backend::CheckSize(height, "Height");
  FormPeer& peer = PeerOf(*this);
  QWidget* window = peer.window();
  const int frame = window->frameGeometry().height() - window->height();
  peer.outerHeight = {height, ToPixels(height)};
  window->resize(window->width(), std::max(0, peer.outerHeight.pixels - frame));
}

Twips Form::ClientWidth() const {
  const FormPeer& peer = PeerOf(*this);
  return ReadBack(peer.clientWidth, peer.window()->width());
}

Twips Form::ClientHeight() const {
  const FormPeer& peer = PeerOf(*this);
  return ReadBack(peer.clientHeight, peer.window()->height());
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
  if (peer.unloaded) return;
  if (!peer.loaded) {
    peer.loaded = true;
    for (backend::TimerPeer* timer : peer.timers) timer->update();
    backend::Raise(peer, [this] { onLoad(); });
    if (peer.unloaded) return;  // the Load handler unloaded it
  }
  QWidget* window = peer.window();
  if (!window->isVisible()) {
    if (!peer.everShown && peer.startPosition == StartPosition::CenterScreen) {
      peer.centreOnScreen();
      peer.centreAgainWhenFramed = true;
    }
    if (!peer.showInTaskbar && !backend::SkipTaskbarOnX11(*window)) peer.applyToolFallback();
  }
  window->show();
}

void Form::Unload() {
  FormPeer& peer = PeerOf(*this);
  if (peer.unloaded) return;
  peer.unloaded = true;
  peer.loaded = false;
  for (backend::TimerPeer* timer : peer.timers) timer->update();
  for (QDialog* dialog : peer.window()->findChildren<QDialog*>()) dialog->reject();
  peer.window()->hide();
  backend::RetireForm(*this);  // may destroy nothing yet: see runtime.h
}

bool Form::Loaded() const {
  return PeerOf(*this).loaded;
}

}  // namespace platform

namespace platform::backend {

FormPeer::FormPeer(Form& form) : owner(form) {
  if (!TheRuntime().app) throw Error("a Form needs the Application first");
  widget_ = new FormWindow(*this);
  form_ = this;
  widget_->setAttribute(Qt::WA_DeleteOnClose, false);
  if (!App().icon.empty()) widget_->setWindowIcon(ToQIcon(App().icon));
  widget_->setWindowTitle(QString());
  applyFlags();
}

FormPeer::~FormPeer() = default;

void FormPeer::applyFlags() {
  Qt::WindowFlags flags = Qt::Window;
  if (toolFallback) flags = Qt::Tool;
  if (border == Border::None) flags |= Qt::FramelessWindowHint;
  const bool wasVisible = widget_->isVisible();
  widget_->setWindowFlags(flags);
  if (wasVisible) widget_->show();
}

void FormPeer::centreOnScreen() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  QWidget* w = window();
  const QRect area = screen->availableGeometry();
  const QSize outer = w->frameGeometry().size();
  w->move(area.x() + (area.width() - outer.width()) / 2,
          area.y() + (area.height() - outer.height()) / 2);
}

void FormPeer::applyToolFallback() {
  // Platforms with no taskbar need nothing.
  const QString platform = QGuiApplication::platformName();
  if (toolFallback || platform == u"offscreen" || platform == u"minimal") return;
  toolFallback = true;
  applyFlags();
}

void FormPeer::raiseResize() {
  outerAtLastResize = window()->frameGeometry().size();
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
  // Centred before the window manager framed it: centre the frame now.
  if (peer_.centreAgainWhenFramed && frameGeometry() != geometry()) {
    peer_.centreAgainWhenFramed = false;
    peer_.centreOnScreen();
  }
  if (peer_.everShown && isVisible() && frameGeometry().size() != peer_.outerAtLastResize) {
    peer_.raiseResize();
  }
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

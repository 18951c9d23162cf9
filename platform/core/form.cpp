// Form's bookkeeping, the same for every backend: the caption held whole and
// the capped part the title bar is given, the design properties, the Load
// before the first show and the mark of an unloaded form.
#include "platform/form.h"

#include <algorithm>

#include "platform/application.h"
#include "platform/core/checks.h"
#include "platform/core/form_peer_core.h"
#include "platform/core/peer_access.h"
#include "platform/core/peer_core.h"
#include "platform/core/runtime_core.h"
#include "platform/core/shown_title.h"
#include "platform/core/timer_gate.h"
#include "platform/text_box.h"

namespace platform {

using backend::FormCoreOf;
using backend::FormPeerCore;

Form::Form() {
  // The Application's toolkit makes the form's window.
  if (!backend::TheRuntimeCore().started) throw Error("a Form needs the Application first");
  // The peer comes first: if making it throws, the form never enters the live list.
  peer_ = backend::MakeFormPeer(*this);
  backend::AddLiveForm(*this);
}

Form::~Form() {
  // Marked before the form is forgotten, so from here on a Show() is refused and the form hears no
  // more events.
  FormCoreOf(*this).unloaded = true;
  backend::ForgetForm(*this);
}

std::u16string Form::Caption() const {
  const FormPeerCore& peer = FormCoreOf(*this);
  // The prefix and the box's line are joined on each read, so the result follows the box's present
  // text in full, not the capped part the title bar was given. The box is held by plain pointer
  // and must outlive this use of it.
  if (!peer.captionLineOf) return peer.caption;
  return peer.caption + peer.captionLineOf->FirstLine();
}

void Form::setCaption(std::u16string_view caption) {
  FormPeerCore& peer = FormCoreOf(*this);
  peer.caption.assign(caption);
  // A whole caption ends any earlier tie to a text box; otherwise Caption() would still append
  // that box's first line.
  peer.captionLineOf = nullptr;
  peer.showTitle(caption);
}

void Form::setCaption(std::u16string_view prefix, const TextBox& firstLineOf) {
  // Checked before anything is held, so a refusal leaves the old caption and its box in place.
  if (&firstLineOf.ParentForm() != this) throw Error("a caption's text box must be the form's own");
  FormPeerCore& peer = FormCoreOf(*this);
  peer.caption.assign(prefix);
  peer.captionLineOf = &firstLineOf;
  // A caption that stops at the cap may as well go on: only its first units
  // count.
  const std::size_t wanted = backend::FirstLineUnitsWanted(prefix.size());
  peer.showTitle(peer.caption + firstLineOf.FirstLine(wanted));
}

Color Form::BackColor() const {
  return FormCoreOf(*this).back;
}
void Form::setBackColor(Color color) {
  FormPeerCore& peer = FormCoreOf(*this);
  peer.back = color;
  peer.applyBack();
}

Border Form::BorderStyle() const {
  return FormCoreOf(*this).border;
}
void Form::setBorderStyle(Border border) {
  FormPeerCore& peer = FormCoreOf(*this);
  peer.border = border;
  peer.applyStyles();
}

void Form::setClientSize(Twips width, Twips height) {
  // Both sizes are checked before the window hears of either, so a bad height does not leave a new
  // width behind.
  backend::CheckSize(width, "ClientWidth");
  backend::CheckSize(height, "ClientHeight");
  FormCoreOf(*this).resizeClient(width, height);
}

Twips Form::Width() const {
  const FormPeerCore& peer = FormCoreOf(*this);
  return backend::ReadBack(peer.widthSet, peer.axisNow(FormPeerCore::Axis::Width), true);
}
Twips Form::Height() const {
  const FormPeerCore& peer = FormCoreOf(*this);
  return backend::ReadBack(peer.heightSet, peer.axisNow(FormPeerCore::Axis::Height), true);
}
Twips Form::ClientWidth() const {
  const FormPeerCore& peer = FormCoreOf(*this);
  return backend::ReadBack(peer.widthSet, peer.axisNow(FormPeerCore::Axis::Width), false);
}
Twips Form::ClientHeight() const {
  const FormPeerCore& peer = FormCoreOf(*this);
  return backend::ReadBack(peer.heightSet, peer.axisNow(FormPeerCore::Axis::Height), false);
}

void Form::setWidth(Twips width) {
  backend::CheckSize(width, "Width");
  FormCoreOf(*this).resizeOuter(FormPeerCore::Axis::Width, width);
}
void Form::setHeight(Twips height) {
  backend::CheckSize(height, "Height");
  FormCoreOf(*this).resizeOuter(FormPeerCore::Axis::Height, height);
}

void Form::Show() {
  FormPeerCore& peer = FormCoreOf(*this);
  // The first Show() raises Load before the window appears; a later one finds the form loaded and
  // only shows it or brings it forward.
  if (peer.loadForShow(*this)) peer.showWindow();
}

void Form::Unload() {
  FormPeerCore& peer = FormCoreOf(*this);
  // A second Unload() stops here, so the form is hidden and retired only once, even when a handler
  // or End() unloads it again.
  if (!peer.markUnloaded()) return;
  peer.hideUnloaded();
  backend::RetireForm(*this);  // may destroy nothing yet: see runtime_core.h
}

bool Form::ShowInTaskbar() const {
  return FormCoreOf(*this).showInTaskbar;
}
void Form::setShowInTaskbar(bool show) {
  FormCoreOf(*this).showInTaskbar = show;
  FormCoreOf(*this).applyStyles();
}

StartPosition Form::StartUpPosition() const {
  return FormCoreOf(*this).startPosition;
}
void Form::setStartUpPosition(StartPosition position) {
  // Only held: unlike the border or the taskbar setting, nothing is applied to the window here.
  FormCoreOf(*this).startPosition = position;
}

const IconSet& Form::Icon() const {
  const FormPeerCore& peer = FormCoreOf(*this);
  // Until setIcon() is called the form follows the application's icon. Any set given there counts
  // as its own, even an empty one.
  return peer.ownIcon ? peer.icon : App().icon;
}

void Form::setIcon(const IconSet& icon) {
  FormPeerCore& peer = FormCoreOf(*this);
  peer.icon = icon;
  peer.ownIcon = true;
  peer.applyIcon();
}

bool Form::Loaded() const {
  return FormCoreOf(*this).loaded;
}

}  // namespace platform

namespace platform::backend {

FormPeerCore& FormCoreOf(const Form& form) {
  return KindOf<FormPeerCore>(PeerAccess::Of(form));
}

void FormPeerCore::showTitle(std::u16string_view caption) {
  const std::u16string_view shown = ShownPart(caption);
  // Compared after the cut, so captions that differ only past the cap send nothing to the toolkit.
  // The held title starts empty, so an empty first caption sends nothing either.
  if (shown == shownTitle_) return;
  shownTitle_.assign(shown);
  sendTitle(shown);
}

// Twips turned into pixels lose precision, so the value set is returned for as long as the window
// still has the pixels it became. Say an outer width of 3000 twips became 200 pixels and the frame
// takes 120 twips: at 200 outer pixels, the outer width reads 3000 and the client width 2880. Once
// the window is 210 pixels wide, both come from its present size.
Twips ReadBack(const FormPeerCore::SizeSet& set, const AxisNow& now, bool outer) {
  // A client size is matched against client pixels and an outer size against outer pixels. A set
  // never made holds -1 pixels, which no real size equals, so it falls through to the window's own
  // values.
  if (set.client && set.pixels == now.clientPixels)
    return outer ? set.twips + now.frame : set.twips;
  // An outer size smaller than the frame would give a negative client size: 100 twips with a frame
  // of 120 reads as 0.
  if (!set.client && set.pixels == now.outerPixels)
    return outer ? set.twips : std::max(0.0f, set.twips - now.frame);
  return outer ? now.outer : now.client;
}

bool FormPeerCore::loadForShow(Form& form) {
  if (unloaded) return false;
  if (loaded) return true;
  // Set before the handler runs: a Show() made inside onLoad() then finds the form loaded and does
  // not raise Load a second time. The timers are updated after it because they go by this state.
  loaded = true;
  updateTimers();
  Raise(*this, [&form] { form.onLoad(); });
  return !unloaded;  // the Load handler may have unloaded it
}

void FormPeerCore::updateTimers() {
  for (TimerGate* timer : timers) timer->update();
}

bool FormPeerCore::markUnloaded() {
  if (unloaded) return false;
  // Both flags change before the timers are updated, so the timers stop. As unloaded is never
  // cleared here, the form cannot be loaded again.
  unloaded = true;
  loaded = false;
  updateTimers();
  return true;
}

}  // namespace platform::backend

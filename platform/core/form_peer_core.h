// What the layer holds for every form, the same for every backend: whether
// it is loaded, unloaded or was ever shown; its caption, whole, or a prefix
// and the text box whose first line ends it; what its title bar was last
// given; its back colour and design properties; the sizes set last; its
// timers, which start with its Load. Form's members are written once on top
// of it (form.cpp here), but its position, window state and handle.
//
// Not here: the window, and how it is titled, styled, coloured, sized, shown
// and hidden; a backend's FormPeer is a FormPeerCore and does those.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/form.h"
#include "platform/icon.h"
#include "platform/types.h"

namespace platform::backend {

class TimerGate;

// One axis of a window as it is now: its outer and client sizes in pixels, and
// in twips with the frame between them.
struct AxisNow {
  int outerPixels;
  int clientPixels;
  Twips outer;
  Twips client;
  Twips frame;
};

class FormPeerCore {
 public:
  FormPeerCore(const FormPeerCore&) = delete;
  FormPeerCore& operator=(const FormPeerCore&) = delete;

  bool loaded = false;
  bool unloaded = false;  // hears no more events
  bool everShown = false;
  std::u16string caption;  // or its prefix, when it ends in a box's first line
  const TextBox* captionLineOf = nullptr;
  Color back = rgb(240, 240, 240);  // the backend starts it with the system's
  Border border = Border::Sizable;  // a frame and a title bar
  bool showInTaskbar = true;
  StartPosition startPosition = StartPosition::Manual;
  IconSet icon;
  bool ownIcon = false;

  // The size last set on one axis, outer or client, with the pixels it
  // became (outer pixels for an outer size): see ReadBack().
  struct SizeSet {
    Twips twips = 0;
    int pixels = -1;  // none set yet
    bool client = false;
  };
  SizeSet widthSet, heightSet;
  std::vector<TimerGate*> timers;  // each gate is in it while it lives

  // Gives the title bar the part of `caption` it shows, unless it has that
  // part already.
  void showTitle(std::u16string_view caption);
  // Before a show: loads the form if it is not loaded yet, which starts its
  // timers and raises Load. False when the form is unloaded, before or by
  // its Load handler, and must not show.
  bool loadForShow(Form& form);
  // Marks the form unloaded and stops its timers; false when it was already.
  bool markUnloaded();

  // What the window takes again as it is now: the design properties (border
  // and taskbar), the icon, the back colour, the title bar's part of the
  // caption (shownTitle()), or a size set: the client size (widthSet and
  // heightSet), or the outer size of one axis. For a size the backend first
  // gives the set the pixels it becomes, then resizes the window (which may
  // raise Resize at once).
  enum class Change { Styles, Icon, Back, Title, ClientSize, OuterWidth, OuterHeight };
  virtual void applyForm(Change what) = 0;
  const std::u16string& shownTitle() const { return shownTitle_; }

  enum class Axis { Width, Height };
  // One axis of the window as it is now.
  virtual AxisNow axisNow(Axis axis) const = 0;

  // Shows the loaded window, or brings it forward.
  virtual void showWindow() = 0;
  // Hides the window of a form just unloaded, and closes its About box.
  virtual void hideUnloaded() = 0;

 protected:
  FormPeerCore() = default;
  virtual ~FormPeerCore() = default;

 private:
  // Each timer of the form starts or stops with its state.
  void updateTimers();

  std::u16string shownTitle_;
};

// The outer or the client size of one axis: the value last set while the
// window still has the pixels it became, the other one from it by the frame;
// else what the window has now.
Twips ReadBack(const FormPeerCore::SizeSet& set, const AxisNow& now, bool outer);

// What a form's peer is for every backend.
FormPeerCore& FormCoreOf(const Form& form);

// The backend's: a form's peer, its window made but not shown.
PeerPtr MakeFormPeer(Form& owner);

}  // namespace platform::backend

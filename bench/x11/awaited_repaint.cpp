/*
 * Compares an area's pixels with a copy taken at construction, so an AwaitedRepaint must exist
 * before the key is sent; AwaitRepaints hands each repaint to all of them until none is still
 * waiting.
 */
#include "awaited_repaint.h"

#include <algorithm>
#include <stdexcept>

namespace xbench {

AwaitedRepaint::AwaitedRepaint(XProbe& probe, const Rect& area)
    : probe_(probe), area_(area), before_(probe.Grab(area)) {
  if (before_.empty()) throw std::runtime_error("the awaited area is not on the window");
}

void AwaitedRepaint::Offer(const Repaint& repaint) {
  // Once a change is seen, later repaints return here without another grab, so seen_ stays the
  // first.
  if (seen_ || !repaint.area.Intersects(area_)) return;
  if (probe_.Grab(area_) != before_) seen_ = repaint.seen;
}

void AwaitRepaints(XProbe& probe, const std::vector<AwaitedRepaint*>& awaited,
                   Clock::time_point deadline) {
  const auto allSeen = [&] {
    return std::all_of(awaited.begin(), awaited.end(),
                       [](const AwaitedRepaint* repaint) { return repaint->Seen().has_value(); });
  };
  while (!allSeen()) {
    const std::optional<Repaint> repaint = probe.NextRepaint(deadline);
    if (!repaint) throw std::runtime_error("an edit changed nothing on the screen");
    for (AwaitedRepaint* one : awaited) one->Offer(*repaint);
  }
}

}  // namespace xbench

// The first repaint that changes what an area of the window shows. A repaint
// of the area alone is not enough: a toolkit may repaint the cursor on a key
// press before it acts on the key, and that repaint shows nothing new.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "x_probe.h"

namespace xbench {

class AwaitedRepaint {
 public:
  // Takes the area's pixels as they are now, before the edit is sent.
  AwaitedRepaint(XProbe& probe, const Rect& area);

  // Offer it every repaint of the window; it looks at the area after each
  // that touches it.
  void Offer(const Repaint& repaint);
  // When the first repaint that changed the area was seen.
  std::optional<Clock::time_point> Seen() const { return seen_; }

 private:
  XProbe& probe_;
  Rect area_;
  std::vector<std::uint32_t> before_;
  std::optional<Clock::time_point> seen_;
};

// Reads repaints until each awaited one has come; throws std::runtime_error
// at the deadline.
void AwaitRepaints(XProbe& probe, const std::vector<AwaitedRepaint*>& awaited,
                   Clock::time_point deadline);

}  // namespace xbench

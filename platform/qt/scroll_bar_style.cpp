/*
 * Draws scroll bars so that palettes equal in colour reach the base style as one shared palette. A
 * draw turns the option's palette into a list of its colours, looks that list up in a table the
 * style keeps, and hands QProxyStyle an option carrying the palette found.
 */
#include "platform/qt/scroll_bar_style.h"

#include <QStyleOptionSlider>

#include "platform/qt/runtime.h"

namespace platform::backend {
namespace {

// More sets of colours than the program ever gives its boxes; past it the
// table starts again.
constexpr std::size_t kMostPalettes = 64;

std::vector<QRgb> ColoursOf(const QPalette& palette) {
  std::vector<QRgb> colours;
  for (int group = 0; group < QPalette::NColorGroups; ++group) {
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
      colours.push_back(palette
                            .color(static_cast<QPalette::ColorGroup>(group),
                                   static_cast<QPalette::ColorRole>(role))
                            .rgba());
    }
  }
  return colours;
}

}  // namespace

const QPalette& ScrollBarStyle::Shared(const QPalette& palette) const {
  // Clearing comes before the lookup, so the returned reference holds until a later call. A call
  // that finds 64 entries empties the table even if its colours are there; otherwise try_emplace
  // keeps the first palette stored.
  if (palettes_.size() >= kMostPalettes) palettes_.clear();
  return palettes_.try_emplace(ColoursOf(palette), palette).first->second;
}

void ScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                        QPainter* painter, const QWidget* widget) const {
  if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
    // The caller's option is const, so the palette is swapped in a copy.
    QStyleOptionSlider shared = *bar;
    shared.palette = Shared(bar->palette);
    QProxyStyle::drawComplexControl(control, &shared, painter, widget);
    return;
  }
  QProxyStyle::drawComplexControl(control, option, painter, widget);
}

QStyle& TheScrollBarStyle() {
  Runtime& runtime = TheRuntime();
  if (!runtime.scrollBarStyle) runtime.scrollBarStyle = std::make_unique<ScrollBarStyle>();
  return *runtime.scrollBarStyle;
}

}  // namespace platform::backend

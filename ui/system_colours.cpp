/*
 * Derives the window's colours from a palette by blending and by measuring contrast. ColourOf is
 * the entry point: five cases return a palette role directly, while the border and desktop colours
 * go through Blend and a contrast check. Roles are read from the Active group, so the result
 * doesn't depend on whether the window has focus. Nothing is cached, so a changed palette needs
 * new calls.
 */
#include "ui/system_colours.h"

#include <algorithm>
#include <cstddef>

#include "ui/srgb.h"

namespace {

constexpr double kBorderTint = 0.1;
constexpr double kDesktopTowardsWindow = 0.25;

// A non-negative value to the nearest integer, halves up: std::lround's
// result, without a call into the maths library at start-up. x - whole is
// exact for doubles.
int RoundHalfUp(double x) {
  // The cast drops the fraction, which is rounding down only for non-negative values.
  const int whole = static_cast<int>(x);
  return x - whole >= 0.5 ? whole + 1 : whole;
}

// Channels stay in 0-255, so the mix is never negative.
QColor Blend(const QColor& from, const QColor& to, double t) {
  // From 240 to 0 at t = 0.1 gives 216.
  const auto mix = [t](int a, int b) { return RoundHalfUp(a + (b - a) * t); };
  return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()));
}

// sRGB relative luminance, as WCAG 2 defines it.
double Luminance(const QColor& c) {
  const auto channel = [](int v) { return kLinearChannel[static_cast<std::size_t>(v)]; };
  return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

QColor ActiveBorder(const QPalette& palette) {
  const QColor window = palette.color(QPalette::Active, QPalette::Window);
  const QColor text = palette.color(QPalette::Active, QPalette::WindowText);
  const QColor tinted = Blend(window, text, kBorderTint);
  // With white text on grey 118 (about 4.54:1), the tint gives 132 and about 3.7:1, so the plain
  // window colour is returned.
  return ContrastRatio(tinted, text) >= kReadableContrast ? tinted : window;
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Readable(const QColor& colour, const QColor& background, double ratio) {
  const QColor target = ContrastRatio(Qt::black, background) >= ContrastRatio(Qt::white, background)
                            ? QColor(Qt::black)
                            : QColor(Qt::white);
  // Steps of 2%: step 0 tries the colour itself, step 50 the target.
  for (int step = 0; step <= 50; ++step) {
    const QColor candidate = Blend(colour, target, step / 50.0);
    if (ContrastRatio(candidate, background) >= ratio) return candidate;
  }
  // Reached only when even the target misses the ratio: 7 on grey 118 gives black, at about 4.6:1.
  return target;
}

QColor ColourOf(SystemColour colour, const QPalette& palette) {
  const auto role = [&palette](QPalette::ColorRole r) { return palette.color(QPalette::Active, r); };
  switch (colour) {
    case SystemColour::ActiveBorder:
      return ActiveBorder(palette);
    case SystemColour::Highlight:
      return role(QPalette::Highlight);
    case SystemColour::Background:
      return Readable(Blend(role(QPalette::Highlight), role(QPalette::Window), kDesktopTowardsWindow),
                      ActiveBorder(palette));
    case SystemColour::InfoBk:
      return role(QPalette::ToolTipBase);
    case SystemColour::WindowText:
      return role(QPalette::WindowText);
    case SystemColour::Window:
      return role(QPalette::Base);
    case SystemColour::BtnFace:
      return role(QPalette::Button);
  }
  // A value outside the enumeration gives an invalid QColor.
  return {};
}

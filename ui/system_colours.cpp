#include "ui/system_colours.h"

#include <array>
#include <optional>

namespace {

struct Mapping {
  SystemColour colour;
  std::optional<QPalette::ColorRole> role;
  QColor classic;  // used when no palette role stands for the colour
};

const std::array<Mapping, 7> kMappings = {{
    {SystemColour::ActiveBorder, std::nullopt, QColor(212, 208, 200)},
    {SystemColour::Highlight, QPalette::Highlight, QColor(10, 36, 106)},
    {SystemColour::Background, std::nullopt, QColor(58, 110, 165)},
    {SystemColour::InfoBk, QPalette::ToolTipBase, QColor(255, 255, 225)},
    {SystemColour::WindowText, QPalette::Text, QColor(0, 0, 0)},
    {SystemColour::Window, QPalette::Base, QColor(255, 255, 255)},
    {SystemColour::BtnFace, QPalette::Button, QColor(212, 208, 200)},
}};

}  // namespace

QColor ColourOf(SystemColour colour, const QPalette& palette) {
  for (const Mapping& m : kMappings) {
    if (m.colour == colour) return m.role ? palette.color(QPalette::Active, *m.role) : m.classic;
  }
  return {};
}

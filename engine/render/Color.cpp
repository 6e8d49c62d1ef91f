/*
 * Converts colours between float and byte channels; 0.5 scales to 127.5, rounds to 128 and comes
 * back as about 0.502.
 */
#include "engine/render/Color.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

Color32 ToColor32(const Color& c) { return {Byte(c.x), Byte(c.y), Byte(c.z), Byte(c.w)}; }
Color ToColor(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

}  // namespace engine

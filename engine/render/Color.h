#pragma once
// Colours: linear RGBA floats (what shaders and the GUI take) and packed 8-bit RGBA (texture pixels,
// mesh vertex colours).
#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

using Color = glm::vec4;

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color32&) const = default;
};

namespace Colors {
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};
inline constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
}  // namespace Colors

// Rounded to the nearest step, clamped to 0..1 first.
Color32 ToColor32(const Color& c);
Color ToColor(Color32 c);

}  // namespace engine

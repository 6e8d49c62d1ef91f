/*
 * Keeps the one process-wide record of screen size, density and safe area, built with its defaults
 * on first use, and cleans up reported values as they are stored.
 */
#include "engine/input/Screen.h"

#include <optional>

namespace engine {
namespace {

struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float dpi = 0.0f;
    std::optional<ScreenRect> safeArea;  // none: the full screen, following size changes
};

ScreenState& S() {
    static ScreenState s;
    return s;
}

}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
float Screen::dpi() { return S().dpi; }

ScreenRect Screen::safeArea() {
    if (S().safeArea) return *S().safeArea;
    return {0.0f, 0.0f, static_cast<float>(S().width), static_cast<float>(S().height)};
}

// Negative sizes become 0, and so does a NaN dpi, since it fails the comparison. A safe area set
// earlier is kept as it was, not rescaled.
void Screen::SetSize(int width, int height, float dpi) {
    S().width = width > 0 ? width : 0;
    S().height = height > 0 ? height : 0;
    S().dpi = dpi > 0.0f ? dpi : 0.0f;
}

void Screen::SetSafeArea(ScreenRect rect) {
    if (rect.width > 0.0f && rect.height > 0.0f) {
        S().safeArea = rect;
    } else {
        S().safeArea.reset();
    }
}

void Screen::ResetForTests() { S() = ScreenState{}; }

}  // namespace engine

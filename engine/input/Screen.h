#pragma once
// The screen as the input sources report it: size in pixels, dots per inch (0 when unknown) and the
// safe area (the full screen unless a source says otherwise). Before any report: 1080 x 1920, the
// phone portrait size, dpi 0.
#include "engine/input/InputEvent.h"

namespace engine {

class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    static int width();
    static int height();
    static float dpi();
    static ScreenRect safeArea();

    // Set by Input from ScreenSize and SafeArea events; tests may call them directly.
    static void SetSize(int width, int height, float dpi);
    // A rect with no area goes back to the full screen.
    static void SetSafeArea(ScreenRect rect);
    static void ResetForTests();
};

}  // namespace engine

#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context, current on the main thread for
// the window's life. One at a time. Sizes are drawable pixels (a high-density display gives more
// pixels than window points); positions reported from it have their origin at the bottom-left.
// Events are pumped by WindowInput once a frame, in the loop's Input phase.
#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace engine {

struct WindowOptions {
    std::string title = "Brivo";
    // A phone held upright, at half its pixels.
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool vsync = true;
};

class Window {
public:
    // nullptr, with the reason in `error`, when there is no display or no OpenGL 3.3 core context.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    glm::ivec2 drawableSize() const;
    glm::ivec2 windowSize() const;
    // Dots per inch of the display the window is on; 0 when the system does not say.
    float dpi() const;
    // Shows the frame drawn into the back buffer.
    void Present();

    // The SDL window (SDL_Window*), for the event pump.
    void* handle() const { return window_; }
    std::uint32_t id() const;

private:
    Window() = default;
    void* window_ = nullptr;   // SDL_Window*
    void* context_ = nullptr;  // SDL_GLContext
};

}  // namespace engine

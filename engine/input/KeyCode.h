#pragma once
// Keyboard keys. Escape doubles as the phone's back key.
#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode {
    None,
    Backspace, Tab, Return, Escape, Space, Delete, Insert, Home, End, PageUp, PageDown,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt, Menu,
    Count
};

std::string_view KeyCodeName(KeyCode key);
// The enum name in any case ("Escape", "escape", "uparrow"), and the short forms "back" (Escape),
// "enter" (Return), "up", "down", "left", "right" and the digits "0".."9".
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace engine

/*
 * Translates between key codes and their text names, in both directions, through one table indexed
 * by the enum's value; aliases and bare digits are handled ahead of that table.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {
namespace {

// Entry i names the key whose enum value is i, so a key added to the enum needs its name at the
// same position here. Too many names fail to compile, but too few leave empty entries at the end.
constexpr std::array<std::string_view, static_cast<std::size_t>(KeyCode::Count)> kNames = {
    "None",
    "Backspace", "Tab", "Return", "Escape", "Space", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt", "Menu",
};

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

}  // namespace

// An out-of-range value, Count included, reads as "None"; a negative one becomes a huge index and
// ends the same way.
std::string_view KeyCodeName(KeyCode key) {
    const auto i = static_cast<std::size_t>(key);
    return i < kNames.size() ? kNames[i] : "None";
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    static constexpr std::pair<std::string_view, KeyCode> kAliases[] = {
        {"back", KeyCode::Escape},     {"enter", KeyCode::Return},     {"up", KeyCode::UpArrow},
        {"down", KeyCode::DownArrow},  {"left", KeyCode::LeftArrow},   {"right", KeyCode::RightArrow},
    };
    for (const auto& [alias, key] : kAliases)
        if (EqualNoCase(name, alias)) return key;
    // Relies on Alpha0 to Alpha9 being consecutive: "7" gives Alpha0 + 7, which is Alpha7.
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
    // Starts at 1, so the word "none" is not accepted as a key.
    for (std::size_t i = 1; i < kNames.size(); ++i)
        if (EqualNoCase(name, kNames[i])) return static_cast<KeyCode>(i);
    return std::nullopt;
}

}  // namespace engine

#pragma once
// The one place the framework reads its built-in text resources ("TableTool/allInOne",
// "MorvaneLocalize_AllInOne"). Each name maps to the content key name + ".json".
#include <optional>
#include <string>

namespace MorvaneUtils {

// The resource's text; none, with the reason in `error`, when it is missing or unreadable.
std::optional<std::string> LoadBuiltinText(const std::string& name, std::string* error = nullptr);

}  // namespace MorvaneUtils

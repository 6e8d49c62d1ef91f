#pragma once
// The one place the framework reads its built-in text resources ("TableTool/allInOne",
// "MorvaneLocalize_AllInOne") from the asset store. The framework owns the mapping of its names:
// each lives at the content key name + ".json", registered with the store before every load.
#include <optional>
#include <string>

#include "engine/assets/AssetHandle.h"

namespace MorvaneUtils {

std::string BuiltinTextKey(const std::string& name);
// The resource's text; none, with the reason in `error`, when it is missing or unreadable.
std::optional<std::string> LoadBuiltinText(const std::string& name, std::string* error = nullptr);
// The same, read off the main thread; the handle's result is an engine::TextAsset.
engine::AssetHandle LoadBuiltinTextAsync(const std::string& name);

}  // namespace MorvaneUtils

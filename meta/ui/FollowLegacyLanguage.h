#pragma once
// The meta localisation follows the language the legacy settings load (the player's pick in the
// menu, the stored pick at start-up): it switches to the language of the same name (the legacy
// table's name, else its native name: "ChineseSimplified" is "简体中文" there) when its table has
// one, else keeps its own. Its panels redraw through Localize::OnLanguageChanged.
#include <string>

namespace Brivo {

void FollowLegacyLanguage(const std::string& languageName, const std::string& nativeName);

}  // namespace Brivo

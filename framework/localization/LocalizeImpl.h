#pragma once
// The localisation service: every text of the interface by key, in the current language.
//   - Starts in the language saved in the preferences store, else in the document's first
//     language; neither writes the store nor raises the change event.
//   - SetLanguage saves the choice and, when the language changes (or is forced), reloads the
//     texts and raises Localize::OnLanguageChanged. A language the document lacks is refused
//     with "找不到匹配语言：" + language and nothing changes.
//   - FollowSystem picks the device language once, while nothing is saved. A name the document
//     lacks falls back to the first language with an error logged, and is not saved, so a later
//     document that has the language is followed.
//   - Texts resolve their "\n" and "\r\n" escapes, and split at "%s" for GetFormat, once per key
//     and language. A key without text reads "#unknown#".
// Main thread only; GetFormat reuses one text buffer, so it is not re-entrant.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/localization/LocalizeAllInOne.h"

namespace engine {
class TextAsset;
}

namespace MorvaneLocalize {

// Maps the engine's system language ("Japanese", "ChineseSimplified", ...) to a language name
// of the document ("日本語").
using ParserSystemLanguageToLanguageNameFunc = std::function<std::string(const std::string& systemLanguage)>;

class LocalizeImpl {
public:
    static constexpr const char* kLanguagePrefsKey = "PLAYER_PREF_MORVANE_LOCALIZE_LANGUAGE_NAME_KEY";
    static constexpr const char* kUnknown = "#unknown#";

    // Loads the built-in document "MorvaneLocalize_AllInOne".
    void Initialize();
    void Initialize(const engine::TextAsset& textAsset);
    void Initialize(std::string_view documentText);
    void Build() {}

    void SetLanguage(const std::string& language, bool force);
    void FollowSystem(const ParserSystemLanguageToLanguageNameFunc& func);

    std::string Get(const std::string& key);
    std::string GetFormat(const std::string& key, const std::vector<std::string>& args);

    const std::string& LanguageName() const { return languageName_; }
    const LocalizeAllInOne& AllInOne() const { return allInOne_; }

private:
    using TextMap = std::unordered_map<std::string, std::optional<std::string>>;
    using FragmentMap = std::unordered_map<std::string, std::optional<std::vector<std::string>>>;

    // Builds the key map of `language` whole before anything is replaced, so a broken list
    // (shorter than the keys, a key twice) leaves the loaded language as it was.
    void LoadLanguage(const std::string& language);
    TextMap KeyMapOf(const std::string& language) const;
    void UseLanguage(const std::string& language, TextMap keyMap);
    const std::optional<std::string>& FinalText(const std::string& key);
    const std::optional<std::vector<std::string>>& FormatFragments(const std::string& key);

    std::string languageName_;
    LocalizeAllInOne allInOne_;
    TextMap InitialDataMap;
    TextMap FinalDataMap;
    FragmentMap FormatFragmentMap;
    std::string builder_;
};

}  // namespace MorvaneLocalize

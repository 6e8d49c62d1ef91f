/*
 * Loads the document, picks a language and answers look-ups by key. A language is held as
 * InitialDataMap, the raw texts; FinalText and FormatFragments derive from it on first use and
 * cache the result, misses included. Loading is split in two: KeyMapOf does the checks that can
 * reject a list without touching the object, then UseLanguage swaps the map in and empties the
 * caches. Look-ups before a language is loaded find no key and give kUnknown.
 */
#include "framework/localization/LocalizeImpl.h"

#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"
#include "engine/prefs/Prefs.h"
#include "framework/common/Errors.h"
#include "framework/localization/Localize.h"
#include "framework/utils/BuiltinText.h"

namespace MorvaneLocalize {

namespace {

// `from` must not be empty, or the loop would never end. The search resumes behind the inserted
// text, so a replacement is not scanned again.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

}  // namespace

void LocalizeImpl::Initialize() {
    std::string error;
    std::optional<std::string> text = MorvaneUtils::LoadBuiltinText("MorvaneLocalize_AllInOne", &error);
    if (!text) {
        engine::Log::Error(error);
        throw MorvaneUtils::FrameworkError("未找到 MorvaneLocalize_AllInOne.json 请执行'Morvane/Localize/一键导出localize'");
    }
    Initialize(*text);
}

void LocalizeImpl::Initialize(const engine::TextAsset& textAsset) { Initialize(textAsset.text()); }

void LocalizeImpl::Initialize(std::string_view documentText) {
    allInOne_ = LocalizeAllInOne::Parse(documentText);
    if (allInOne_.DataDictionary.empty())
        throw MorvaneUtils::FrameworkError("Localize 初始化失败，至少需要有一种语言类型");

    const std::string& first = allInOne_.DataDictionary.front().first;
    const std::string saved = engine::Prefs::Shared().GetString(kLanguagePrefsKey);
    if (saved.empty()) {
        engine::Log::Info("语言未进行设置,使用第一顺位语言:" + first);
        LoadLanguage(first);
    } else if (!allInOne_.HasLanguage(saved)) {
        engine::Log::Warning("当前语言：" + saved + " 无效,改为第一顺位语言:" + first);
        LoadLanguage(first);
    } else {
        LoadLanguage(saved);
    }
}

void LocalizeImpl::LoadLanguage(const std::string& language) { UseLanguage(language, KeyMapOf(language)); }

LocalizeImpl::TextMap LocalizeImpl::KeyMapOf(const std::string& language) const {
    const LocalizeAllInOne::Texts* texts = allInOne_.FindLanguage(language);
    if (!texts) throw MorvaneUtils::FrameworkError("找不到匹配语言：" + language);
    // Only a short list is refused; texts beyond the last key are ignored.
    if (texts->size() < allInOne_.Keys.size())
        throw std::out_of_range("Localize: language \"" + language + "\" has " + std::to_string(texts->size()) +
                                " texts for " + std::to_string(allInOne_.Keys.size()) + " keys");
    TextMap initial;
    initial.reserve(allInOne_.Keys.size());
    for (std::size_t i = 0; i < allInOne_.Keys.size(); ++i) {
        if (!initial.emplace(allInOne_.Keys[i], (*texts)[i]).second)
            throw MorvaneUtils::DuplicateKeyError("Localize: key \"" + allInOne_.Keys[i] + "\" is listed twice");
    }
    return initial;
}

void LocalizeImpl::UseLanguage(const std::string& language, TextMap keyMap) {
    languageName_ = language;
    InitialDataMap = std::move(keyMap);
    // Both caches hold text of the previous language and would keep answering with it.
    FinalDataMap.clear();
    FormatFragmentMap.clear();
}

void LocalizeImpl::SetLanguage(const std::string& language, bool force) {
    if (!allInOne_.HasLanguage(language)) throw MorvaneUtils::FrameworkError("找不到匹配语言：" + language);
    // Choosing the language already loaded still saves it: after a fallback start that turns the
    // unsaved default into a stored choice, without reloading or raising the event.
    const bool reload = force || language != languageName_;
    // A broken text list fails here, before the choice is saved, so the next start does not
    // stumble over it again.
    TextMap keyMap = reload ? KeyMapOf(language) : TextMap();
    engine::Prefs& prefs = engine::Prefs::Shared();
    prefs.SetString(kLanguagePrefsKey, language);
    prefs.Save();
    if (!reload) return;
    UseLanguage(language, std::move(keyMap));
    // Raised last, so that subscribers calling Get already read the new texts.
    Localize::InvokeLanguageChanged();
}

void LocalizeImpl::FollowSystem(const ParserSystemLanguageToLanguageNameFunc& func) {
    if (!engine::Prefs::Shared().GetString(kLanguagePrefsKey).empty()) return;
    const std::string name = func ? func(engine::AppInfo::systemLanguage()) : std::string();
    if (!allInOne_.HasLanguage(name) && !allInOne_.DataDictionary.empty()) {
        // A start-up map that names a language the shipped document lacks must not stop the game.
        const std::string& first = allInOne_.DataDictionary.front().first;
        engine::Log::Error("跟随系统语言失败，找不到匹配语言：" + name + " ,改为第一顺位语言:" + first);
        // Loaded directly rather than through SetLanguage, which would store the choice and make
        // later calls return at the check above.
        LoadLanguage(first);
        Localize::InvokeLanguageChanged();
        return;
    }
    // Forced, so the event is raised even when start-up has loaded this very language.
    SetLanguage(name, true);
}

// The returned reference stays good while other keys are added, but not past UseLanguage, which
// clears the map.
const std::optional<std::string>& LocalizeImpl::FinalText(const std::string& key) {
    if (auto found = FinalDataMap.find(key); found != FinalDataMap.end()) return found->second;
    auto initial = InitialDataMap.find(key);
    if (initial == InitialDataMap.end() || !initial->second) return FinalDataMap.emplace(key, std::nullopt).first->second;
    std::string text = *initial->second;
    // The longer escape goes first: replacing \n on its own first would break up \r\n and leave a
    // literal \r in the text.
    ReplaceAll(text, "\\r\\n", "\r\n");
    ReplaceAll(text, "\\n", "\n");
    return FinalDataMap.emplace(key, std::move(text)).first->second;
}

const std::optional<std::vector<std::string>>& LocalizeImpl::FormatFragments(const std::string& key) {
    if (auto found = FormatFragmentMap.find(key); found != FormatFragmentMap.end()) return found->second;
    const std::optional<std::string>& text = FinalText(key);
    if (!text) return FormatFragmentMap.emplace(key, std::nullopt).first->second;
    std::vector<std::string> fragments;
    std::size_t from = 0;
    // Cuts around each marker, so n markers give n + 1 fragments: "%s:%s" becomes "", ":" and "".
    for (std::size_t at; (at = text->find("%s", from)) != std::string::npos; from = at + 2)
        fragments.push_back(text->substr(from, at - from));
    fragments.push_back(text->substr(from));
    return FormatFragmentMap.emplace(key, std::move(fragments)).first->second;
}

std::string LocalizeImpl::Get(const std::string& key) {
    const std::optional<std::string>& text = FinalText(key);
    return text ? *text : std::string(kUnknown);
}

std::string LocalizeImpl::GetFormat(const std::string& key, const std::vector<std::string>& args) {
    const std::optional<std::vector<std::string>>& fragments = FormatFragments(key);
    if (!fragments) return kUnknown;
    builder_.clear();
    for (std::size_t i = 0; i < fragments->size(); ++i) {
        builder_ += (*fragments)[i];
        // An argument goes in only between two fragments. With "%s min %s" and one argument "5",
        // the fragments "", " min " and "" give "5 min "; the second marker adds nothing, and a
        // third argument would be dropped.
        if (i < args.size() && i + 1 < fragments->size()) builder_ += args[i];
    }
    return builder_;
}

}  // namespace MorvaneLocalize

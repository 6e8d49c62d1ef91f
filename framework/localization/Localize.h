#pragma once
// The static face of localisation. Every call but the event's obtains the service first, creating
// it on first use (see LocalizeInPlaying).
//
//   Localize::Get(LocalizeKeys::home_play);
//   Localize::GetFormat("online_rewards_time", minutes, seconds);   // fills the "%s" markers in order
//   Localize::OnLanguageChanged.Add(MorvaneUtils::TimerCallback(this, &Panel::Reload));
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

#include "framework/localization/LanguageChangedEvent.h"
#include "framework/localization/LocalizeImpl.h"

namespace MorvaneLocalize {

class Localize {
public:
    static void Build();
    static void FollowSystem(const ParserSystemLanguageToLanguageNameFunc& func);
    static std::string Get(const std::string& key);
    // Arguments beyond the markers are dropped; markers without an argument vanish.
    template <class... Args>
    static std::string GetFormat(const std::string& key, const Args&... args) {
        return GetFormatList(key, {ArgumentText(args)...});
    }
    static std::string GetFormatList(const std::string& key, const std::vector<std::string>& args);

    static inline LanguageChangedEvent OnLanguageChanged;
    static void InvokeLanguageChanged() {
        if (OnLanguageChanged.HasSubscribers()) OnLanguageChanged.Raise();
    }
    static LocalizeImpl& Impl();

    // An argument's text form: text as it is, true/false as "True"/"False", numbers in their
    // shortest form.
    template <class T>
    static std::string ArgumentText(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else {
            return fmt::format("{}", value);
        }
    }
};

}  // namespace MorvaneLocalize

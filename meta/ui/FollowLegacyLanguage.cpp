/*
 * Hands the legacy settings' language to the meta localisation, trying languageName first and
 * nativeName second, and changes nothing when the table has neither.
 */
#include "meta/ui/FollowLegacyLanguage.h"

#include <exception>

#include "engine/core/Log.h"
#include "framework/localization/Localize.h"

namespace Brivo {

void FollowLegacyLanguage(const std::string& languageName, const std::string& nativeName) {
    if (languageName.empty() && nativeName.empty()) return;
    try {
        MorvaneLocalize::LocalizeImpl& impl = MorvaneLocalize::Localize::Impl();
        const MorvaneLocalize::LocalizeAllInOne& table = impl.AllInOne();
        // Points at one of the caller's strings; null means neither was found. With
        // "ChineseSimplified" and "简体中文" and a table that has just the second, it points at
        // nativeName.
        const std::string* match = table.HasLanguage(languageName) ? &languageName
                                   : table.HasLanguage(nativeName) ? &nativeName
                                                                    : nullptr;
        if (!match) {
            engine::Log::Info("Localize has no \"" + languageName + "\" (\"" + nativeName + "\"), staying in " +
                              impl.LanguageName());
            return;
        }
        impl.SetLanguage(*match, false);
    } catch (const std::exception& e) {
        // A broken meta table must not stop the legacy switch that already happened.
        engine::Log::Error("Localize could not follow \"" + languageName + "\": " + e.what());
    }
}

}  // namespace Brivo

#include "meta/ui/FollowLegacyLanguage.h"

#include <exception>

#include "engine/core/Log.h"
#include "framework/localization/Localize.h"

namespace Brivo {

void FollowLegacyLanguage(const std::string& languageName) {
    if (languageName.empty()) return;
    try {
        MorvaneLocalize::LocalizeImpl& impl = MorvaneLocalize::Localize::Impl();
        if (!impl.AllInOne().HasLanguage(languageName)) {
            engine::Log::Info("Localize has no \"" + languageName + "\", staying in " + impl.LanguageName());
            return;
        }
        impl.SetLanguage(languageName, false);
    } catch (const std::exception& e) {
        // A broken meta table must not stop the legacy switch that already happened.
        engine::Log::Error("Localize could not follow \"" + languageName + "\": " + e.what());
    }
}

}  // namespace Brivo

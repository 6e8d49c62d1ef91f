/*
 * Fills the service fields from an optional JSON document and serves the bundle path list with a
 * bounds check. Creating the asset applies the document at once: it is loaded as text, parsed,
 * checked member by member and only then copied into the fields. Each failure is logged through
 * one helper and ends the call before any field is touched.
 */
#include "core/config/GeneralAssetsSettings.h"

#include <array>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/logging/Log.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/DataAssetRegistry.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/JsonErrorText.h"

namespace Varnel {
namespace {

using ServiceField = std::pair<const char*, std::string GeneralAssetsSettings::*>;
// This one table drives both the check for unknown members and the copying, so a new service field
// needs an entry here or a document that names it is rejected as a whole.
constexpr std::array<ServiceField, 8> kServiceFields{{
    {"appsFlyerKey", &GeneralAssetsSettings::appsFlyerKey},
    {"appsFlyerAppIdAndroid", &GeneralAssetsSettings::appsFlyerAppIdAndroid},
    {"appsFlyerAppIdIos", &GeneralAssetsSettings::appsFlyerAppIdIos},
    {"ironSourceKeyAndroid", &GeneralAssetsSettings::ironSourceKeyAndroid},
    {"ironSourceKeyIOS", &GeneralAssetsSettings::ironSourceKeyIOS},
    {"officeTestServerDns", &GeneralAssetsSettings::officeTestServerDns},
    {"officeTestServerLanIp", &GeneralAssetsSettings::officeTestServerLanIp},
    {"officeTestServerLanIpEditor", &GeneralAssetsSettings::officeTestServerLanIpEditor},
}};

// Callers pass a reason that may name a member but must never contain its value.
void ReportBroken(const std::string& why) {
    Log::WriteError(std::string("service settings ") + GeneralAssetsSettings::kServiceSettingsKey + " " + why);
}

}  // namespace

// The result is ignored: a broken document still yields a usable asset, with its service fields
// empty and the reason in the log.
GeneralAssetsSettings::GeneralAssetsSettings() { ApplyServiceSettings(); }

std::string GeneralAssetsSettings::GetBundleResourcesPath(std::int32_t index) const {
    // The negative test comes before the cast to size_t, which would turn -1 into a huge index.
    // With two paths, 0 and 1 are valid and 2 is reported.
    if (index < 0 || index >= static_cast<std::int32_t>(BundleResourcesPaths.size())) {
        Log::WriteError("GetBundleResourcesPath index out of range " + std::to_string(index));
        return {};
    }
    return BundleResourcesPaths[static_cast<std::size_t>(index)];
}

bool GeneralAssetsSettings::ApplyServiceSettings() {
    // Having no document is a normal set-up, so it counts as success and logs nothing.
    if (!engine::AssetStore::Exists(kServiceSettingsKey)) return true;
    // Read raw and parsed here, so that no error of the store or the parser can quote the text.
    auto text = engine::AssetStore::Load<engine::TextAsset>(kServiceSettingsKey);
    if (!text) {
        ReportBroken("could not be read");
        return false;
    }
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text->text());
    } catch (const nlohmann::json::parse_error& e) {
        // The parser's own message can quote the text near the error, so only the text and the
        // byte offset go to the engine's helper, and e.what() is not used.
        ReportBroken("are not JSON (" + engine::JsonErrorText(text->text(), e.byte) + ")");
        return false;
    }
    if (!doc.is_object()) {
        ReportBroken("must be a JSON object");
        return false;
    }
    // All members are checked before the first one is stored; otherwise a bad later member would
    // leave the fields half updated.
    for (const auto& [name, value] : doc.items()) {
        bool known = false;
        for (const auto& [field, member] : kServiceFields) known = known || name == field;
        if (!known) {
            ReportBroken("have an unknown member \"" + name + "\"");
            return false;
        }
        if (!value.is_string()) {
            ReportBroken("member \"" + name + "\" must be text");
            return false;
        }
    }
    // A member the document leaves out keeps its current value, so an empty object passes and
    // changes nothing.
    for (const auto& [field, member] : kServiceFields)
        if (auto it = doc.find(field); it != doc.end()) this->*member = it->get<std::string>();
    return true;
}

// Only authored fields belong here; an entry for a service field would make it part of the asset's
// registered data.
void RegisterGeneralAssetsSettings() {
    using G = GeneralAssetsSettings;
    engine::RegisterDataAsset<G>("GeneralAssetsSettings")
        .Field("ResourcesPathMenuPanels", &G::ResourcesPathMenuPanels)
        .Field("ResourcesLocationGlobalTypeInfos", &G::ResourcesLocationGlobalTypeInfos)
        .Field("ResourcesLocationLayoutConfigsAsset", &G::ResourcesLocationLayoutConfigsAsset)
        .Field("RootScriptableAssetsPath", &G::RootScriptableAssetsPath)
        .Field("BundleResourcesPaths", &G::BundleResourcesPaths)
        .Field("menuPanelsBundleIndex", &G::menuPanelsBundleIndex)
        .Field("androidStoreUrl", &G::androidStoreUrl)
        .Field("iosStoreUrl", &G::iosStoreUrl)
        .Field("delayBetweenAds", &G::delayBetweenAds)
        .Field("purchaseDelay", &G::purchaseDelay)
        .Field("ToSLink", &G::ToSLink)
        .Field("PrivacyPolicyLink", &G::PrivacyPolicyLink);
}

}  // namespace Varnel

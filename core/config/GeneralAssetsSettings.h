#pragma once
// General asset paths and service settings, held by the settings singleton. Only
// BundleResourcesPaths is read at run time (by the resource registry); the rest are authored
// settings kept with the asset.
//
// The ad-network keys and the test-server addresses are not part of the asset or of the code: they
// come from the service settings document (kServiceSettingsKey) when the asset is made, are left
// out of the asset's JSON form, and no message ever quotes them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"

namespace Varnel {

class GeneralAssetsSettings : public engine::DataAsset {
public:
    static constexpr const char* kServiceSettingsKey = "Settings/ServiceSettings.json";

    GeneralAssetsSettings();

    std::string ResourcesPathMenuPanels = "Prefabs/Menu/Menu_Panels/";
    std::string ResourcesLocationGlobalTypeInfos = "ScriptObjectAssets/GlobalTypeInfos";
    std::string ResourcesLocationLayoutConfigsAsset = "ScriptObjectAssets/LevelLayoutConfigsAsset";
    std::string RootScriptableAssetsPath;
    std::vector<std::string> BundleResourcesPaths;
    std::int32_t menuPanelsBundleIndex = 0;
    std::string androidStoreUrl = "https://play.google.com/store/apps/details?id=com.morvane.brivo";
    std::string iosStoreUrl;
    float delayBetweenAds = 10;
    float purchaseDelay = 5;
    std::string ToSLink;
    std::string PrivacyPolicyLink;

    // From the service settings document.
    std::string appsFlyerKey;
    std::string appsFlyerAppIdAndroid;
    std::string appsFlyerAppIdIos;
    std::string ironSourceKeyAndroid;
    std::string ironSourceKeyIOS;
    std::string officeTestServerDns;
    std::string officeTestServerLanIp;
    std::string officeTestServerLanIpEditor;

    // The path at `index` of BundleResourcesPaths; outside the list an error and "".
    std::string GetBundleResourcesPath(std::int32_t index) const;

    // Reads the service settings document into the service fields. A missing document leaves them
    // empty; a broken one is reported by position only and changes nothing. False when broken.
    bool ApplyServiceSettings();
};

// Registers the data asset "GeneralAssetsSettings" (the authored fields only). Idempotent.
void RegisterGeneralAssetsSettings();

}  // namespace Varnel

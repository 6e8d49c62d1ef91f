#pragma once
// Data assets (".asset"): records whose serialised fields are declared once, in
// DataAssetRegistry.h. The JSON form has one member per field, named as declared; absent members
// keep the field's value. A file names its class in "$type", unless the load asks for a type:
//   {"$type": "FeatureOnOff", "showTutorial": true, "SplashScreenExtraTime": 0.5}
// The store keeps one shared instance per key, so values the game writes at run time are seen by
// every holder until the asset is released and loaded again.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"

namespace engine {

class AssetLoader;
struct DataAssetType;

class DataAsset : public Asset {
public:
    // Overwrites the declared fields from the members of `j`. A bad member changes nothing: false,
    // with the reason in `error`. `strict` (content files) also refuses members no field declares;
    // otherwise they are ignored.
    bool FromJson(const nlohmann::json& j, std::string* error = nullptr, bool strict = false);
    bool FromJsonText(const std::string& text, std::string* error = nullptr);
    // One member per declared field; `withType` adds "$type", as files have it.
    nlohmann::json ToJson(bool withType = false) const;
    std::string ToJsonText(bool pretty = false) const;

    // A separate instance with the same values (a run-time copy leaves the shared one alone).
    std::shared_ptr<DataAsset> Clone() const;
    template <class T>
    std::shared_ptr<T> CloneAs() const {
        return std::dynamic_pointer_cast<T>(Clone());
    }

    // The registration of this object's class; nullptr when it has none.
    const DataAssetType* dataType() const;

    static std::shared_ptr<const AssetLoader> Loader();
};

}  // namespace engine

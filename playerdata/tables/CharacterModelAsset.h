#pragma once
// A character's visual model: the model template, materials worn with accessories, the scooter's
// texture, animator controllers, its own hit clip and weapon, and per vehicle the stunt clips and
// their animator trigger names. Controllers and clips are named as the animator knows them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/enums/EffectTemplates.h"
#include "playerdata/tables/SwappableBodyPartsModelAsset.h"
#include "playerdata/tables/VehicleType.h"

namespace engine {
class Material;
class TemplateAsset;
}  // namespace engine

namespace Brivo {

class CharacterModelAsset : public SwappableBodyPartsModelAsset {
public:
    struct StuntVehicleClips {
        Brivo::VehicleType vehicleType = Brivo::VehicleType::None;
        std::vector<std::string> stuntClipOverrides;
        std::vector<std::string> stuntTriggers;  // by stunt id
    };

    std::shared_ptr<engine::TemplateAsset> model;
    float characterHeight = 1.8f;
    EffectTemplates shockwaveEffect = EffectTemplates::None;
    // Multiplies the forward flight of an obstacle this character knocks away.
    float hitZModifier = 1;
    std::shared_ptr<engine::Material> defaultMat;
    std::shared_ptr<engine::Material> capeMat;
    std::shared_ptr<engine::Material> goldenMat;
    std::shared_ptr<engine::Texture2D> scooterTexture;
    std::string runController;
    std::string vehicleController;
    // When set, takes the place of the controller's "Super_Zib_Hit".
    std::string customHitAnim;
    std::shared_ptr<engine::TemplateAsset> hitWeapon;
    std::vector<StuntVehicleClips> stuntClipOverrides;

    // The first entry's clips of that vehicle; none: "Clip overrides not found for " + name, null.
    const std::vector<std::string>* GetStuntClipOverrides(Brivo::VehicleType vehicleType) const;
    // The first entry's trigger of that stunt id; past its list "Unable to get vehicle stunt
    // trigger" and ""; "" without a message when no entry has the vehicle.
    std::string GetStuntTrigger(Brivo::VehicleType vehicleType, std::int32_t stuntId) const;
    void instantiateMesh(engine::SkinnedMeshRenderer* targetRenderer) const { instantiateRandom(targetRenderer); }
};

}  // namespace Brivo

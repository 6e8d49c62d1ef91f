#pragma once
// The component that makes a lane object a collectable: what a pick-up gives, its coin material,
// its letter and its distance shine. Some rewards are paid at once; skin fragments, letters,
// batteries and mission items fly to their HUD counter first and pay when they arrive. A flight
// pays exactly once: when the HUD takes no request, the reward is paid at once, and when a flight
// is dropped without reaching its end, it is paid on the next frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/enums/LaneObjectType.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Material;
class MeshRenderer;
class SceneObject;
class Transform;
}  // namespace engine

namespace Brivo {

class EffectPlayer;
class ItemAsset;

class Collectable : public engine::Component {
public:
    Enums::LaneObjectType CollectableType = Enums::LaneObjectType::None;
    bool NoShine = false;
    // Shares its landing spot with another coin.
    bool Doubled = false;
    char16_t letter = 0;
    engine::Ref<EffectPlayer> distanceShine;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    std::shared_ptr<engine::Material> overrideMaterial;

    // Registers "Collectable" and its authored fields for templates.
    static void RegisterComponentType();

    // Power-ups show their distance shine while the level runs.
    void OnEnable() override;

    // Picked up by the character's sweep or the super-hero flight.
    void CollectedByPlayer();
    // Pays or schedules the reward; true when the object flies to the HUD first.
    bool GiveReward();
    // Plays the hit effect and sound, leaves the block and, without a flight, goes back to the pool.
    void TryReturningToPool(bool doFlyAnimation);

    // A letter as the one-character text the HUD and the letter's label show.
    static std::string LetterAsText(char16_t letter);
    // Stores the letter and shows it in the text among the children.
    void SetLetter(char16_t value);
    // Without a mesh renderer among the children nothing changes.
    void SetMaterial(std::shared_ptr<engine::Material> mat);

    // A missing item asset is looked up by the power-up's global type. Static, like the rewards
    // paid at a flight's end: the pooled object may serve another pick-up by then.
    static void StartSkill_DoubleCoins(std::shared_ptr<ItemAsset> itemAsset);
    static void StartSkill_Magnet(std::shared_ptr<ItemAsset> itemAsset);
    static void StartSkill_Pogostick(std::shared_ptr<ItemAsset> itemAsset);
    static void StartSkill_Brooster(std::shared_ptr<ItemAsset> itemAsset);
    static void StartSkill_SuperPowers(std::shared_ptr<ItemAsset> itemAsset);
    static void StartSkill_FirstPerson(std::shared_ptr<ItemAsset> itemAsset);
    // A power-up already running restarts its timer instead of starting a second time.
    static void ExecuteItemAssetSkills(std::shared_ptr<ItemAsset> itemAsset);
    // Starts the giant mode once enough batteries were collected; true when it started.
    static bool CheckStartBrooster();
    // One mission item's share of the mission meter.
    static void HandleMissionReward();
    // Fades the first child's material out over 0.2 s.
    engine::Routine EnergyCheckpointCollectAnimation(engine::Transform* graphics);

    // The rewards paid when a flight reaches its counter.
    static void LetterReward(char16_t letter);
    static void BatteryReward();
    static void CupReward();

private:
    // Publishes the flight of this object with its reward.
    void FlyToHud(engine::SceneObject* target, std::function<void()> reward);

    // Set by a flight request nobody took; run by CollectedByPlayer once the object left its block.
    std::function<void()> unflown_;
};

}  // namespace Brivo

#pragma once
// What the power-up tests add to a run's world: the game's power-up items loaded from the content
// pack into the registry, a character with a level of every power-up (and one with none), the
// skill executer on the app root, pick-ups the way the track makes them, and a recorder of the
// messages the power-ups send to the HUD.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/resources/ResLoad.h"
#include "app/root/Main.h"
#include "engine/assets/AssetStore.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "framework/event/EventKit.h"
#include "core/pool/ObjectPool.h"
#include "level/collectables/Collectable.h"
#include "playerdata/tables/CharacterInfoAsset.h"
#include "level/objects/LaneObject.h"
#include "core/messages/StandAloneMessages.h"
#include "core/messages/UIMessage.h"
#include "playerdata/data/IntValues.h"
#include "runmodes/ItemAsset.h"
#include "runmodes/skills/BroosterSkill.h"
#include "runmodes/skills/DoubleCoinsSkill.h"
#include "runmodes/skills/FirstPersonSkill.h"
#include "runmodes/skills/MagnetSkill.h"
#include "runmodes/skills/PogostickSkill.h"
#include "runmodes/skills/SkillExecuter.h"
#include "runmodes/skills/SuperHeroSkill.h"
#include "runmodes/skills/SuperPowersSkill.h"

namespace poweruptest {

using Brivo::Enums::GLOBALTYPE;
using Brivo::Enums::LaneObjectType;
using Brivo::Enums::Character;
using IntValues = Varnel::UserDataHandling::IntValues;

// Seconds per level of the test character's power-ups.
struct Levels {
    GLOBALTYPE powerUp;
    IntValues slot;
    std::vector<float> durations;
};
inline const std::vector<Levels>& TestLevels() {
    static const std::vector<Levels> levels{
        {GLOBALTYPE::Skill_Pogostick, IntValues::Zibbat_PogostickLevel, {6, 8, 10}},
        {GLOBALTYPE::Skill_SuperPowers, IntValues::Zibbat_SuperPowersLevel, {5, 7}},
        // The giant's own slot lies past the save's ints; a spare one stands in.
        {GLOBALTYPE::Skill_Brooster, IntValues::Zibbat_ReservedPowerUpLevel_2, {4, 6}},
        {GLOBALTYPE::Skill_Magnet, IntValues::Zibbet_MagnetLevel, {10, 12}},
        {GLOBALTYPE::Skill_DoubleCoins, IntValues::Zibbat_DoubleCoinsLevel, {10, 12}},
    };
    return levels;
}

// Yolvar has a level of every power-up above; Roduredo has none.
inline std::shared_ptr<Brivo::CharacterInfoAsset> Characters() {
    auto asset = std::make_shared<Brivo::CharacterInfoAsset>();
    Brivo::CharacterInfoAsset::CharacterInfo yolvar;
    yolvar.Character = Character::Yolvar;
    for (const Levels& l : TestLevels()) {
        Brivo::CharacterInfoAsset::CharacterPowerUps p;
        p.PowerUp = l.powerUp;
        p.PowerUpSaveValue = l.slot;
        for (float d : l.durations) p.PowerUpLevels.push_back({100, d});
        yolvar.PowerUps.push_back(p);
    }
    Brivo::CharacterInfoAsset::CharacterInfo roduredo;
    roduredo.Character = Character::Roduredo;
    asset->Characters = {yolvar, roduredo};
    return asset;
}

// The game's item files, keyed as the registry keeps them.
inline void LoadItems(Brivo::ResLoad& registry) {
    Brivo::RegisterItemAsset();
    const std::vector<std::pair<GLOBALTYPE, std::string>> items{
        {GLOBALTYPE::Skill_Pogostick, Brivo::ResLoad::GetItemAssetPath(GLOBALTYPE::Skill_Pogostick)},
        {GLOBALTYPE::Skill_SuperPowers, Brivo::ResLoad::GetItemAssetPath(GLOBALTYPE::Skill_SuperPowers)},
        {GLOBALTYPE::Skill_Brooster, Brivo::ResLoad::GetItemAssetPath(GLOBALTYPE::Skill_Brooster)},
        {GLOBALTYPE::Skill_Magnet, Brivo::ResLoad::GetItemAssetPath(GLOBALTYPE::Skill_Magnet)},
        {GLOBALTYPE::Skill_DoubleCoins, Brivo::ResLoad::GetItemAssetPath(GLOBALTYPE::Skill_DoubleCoins)},
        {GLOBALTYPE::None, Brivo::ResLoad::FirstPersonItemAssetPath},
    };
    for (const auto& [type, path] : items) {
        auto item = engine::AssetStore::Load<Brivo::ItemAsset>(path + ".asset");
        ASSERT_TRUE(item) << path;
        ASSERT_EQ(item->globalType, type) << path;
        registry.ItemAssetsDict[type] = item;
    }
}

inline Varnel::Skills::SkillExecuter* AttachExecuter(Brivo::Main& root) {
    auto* executer = engine::SceneObject::Create("SkillExecuter")->AddComponent<Varnel::Skills::SkillExecuter>();
    root.skillExecuter = executer;
    return executer;
}

// The run's flags are class-wide: every test starts and ends with none set.
inline void ClearFlags() {
    Varnel::Skills::PogostickSkill::PogostickActive = false;
    Varnel::Skills::SuperPowersSkill::SuperPowersActive = false;
    Varnel::Skills::FirstPersonSkill::FirstPersonActive = false;
    Varnel::Skills::BroosterSkill::BroosterActive = false;
    Varnel::Skills::SuperHeroSkill::SuperHeroActive = false;
    Varnel::Skills::MagnetSkill::MagnetActive = false;
    Varnel::Skills::DoubleCoinsSkill::DoubleCoinsActive = false;
}

// Collectables as the track places them (pooled, so a pick-up hands them back), picked up by the
// player.
class Track {
public:
    // A coin shows the given material (the level's regular one, or the tenfold coin's own).
    void PickUp(LaneObjectType type, std::shared_ptr<engine::Material> material = nullptr) {
        engine::SceneObject* templ = engine::SceneObject::Create(std::string("PickUp ") + Brivo::Enums::ToString(type));
        templ->SetActive(false);
        templ->AddComponent<Brivo::LaneObject>()->ObjectType = type;
        auto* kind = templ->AddComponent<Brivo::Collectable>();
        kind->CollectableType = type;
        kind->NoShine = true;
        auto pool = std::make_shared<Varnel::Base::ObjectPool>(templ->transform(), templ->name(), 1);
        pool->AddItemToPool(true);
        Varnel::Base::ObjectPool::ItemPtr item = pool->TakeItem(true);
        pools_.push_back(pool);
        if (material) {
            // On the taken copy: a material made at run time has no key to be copied by.
            engine::SceneObject* graphics = engine::SceneObject::Create("Graphics");
            graphics->transform()->SetParent(item->GetTransform(), false);
            graphics->AddComponent<engine::MeshRenderer>()->setSharedMaterial(std::move(material));
        }
        auto* lane = item->GetTransform()->gameObject()->GetComponent<Brivo::LaneObject>();
        lane->MyPoolItem = item;
        lane->isExtraCollectable = 1;  // placed without a block of its own, as added coins are
        lane->gameObject()->GetComponent<Brivo::Collectable>()->CollectedByPlayer();
    }

private:
    std::vector<std::shared_ptr<Varnel::Base::ObjectPool>> pools_;
};

// What the power-ups told the HUD, in order: "prop 11003", "hide 0", "init 3".
class HudMessages {
public:
    HudMessages() {
        proxies_ = {MorvaneEvent::MakeProxy<Brivo::UIMessage::GamePropSkillChange>(
                        [this](const Brivo::UIMessage::GamePropSkillChange& m) { lines.push_back("prop " + std::to_string(m.PropId)); }),
                    MorvaneEvent::MakeProxy<Brivo::HideEnergyBattery>(
                        [this](const Brivo::HideEnergyBattery& m) { lines.push_back("hide " + std::to_string(m.currentBatteryCount)); }),
                    MorvaneEvent::MakeProxy<Brivo::InitEnergyBattery>(
                        [this](const Brivo::InitEnergyBattery& m) { lines.push_back("init " + std::to_string(m.targetCount)); })};
        MorvaneEvent::EventKit::Register(proxies_);
    }
    ~HudMessages() {
        for (auto& p : proxies_) MorvaneEvent::EventKit::Unregister(*std::static_pointer_cast<MorvaneEvent::EventProxy<>>(p));
    }
    HudMessages(const HudMessages&) = delete;
    HudMessages& operator=(const HudMessages&) = delete;

    std::vector<std::string> lines;

private:
    MorvaneEvent::ProxyArray proxies_;
};

}  // namespace poweruptest

#pragma once
// The coin power-ups in a run: the default runner running down the middle lane on a 10 ms clock,
// the app root's skill executer, player data whose selected character has the magnet and double
// coins at one level each, their item assets in the registry, and a live road block that owns the
// coins placed on it. Coins come from the level's coin pool, carry a small box on the collectable
// layer and are kept in z order in the pool's live list, as the track's own are; power-ups are
// picked up through their collectables.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/pool/ObjectPool.h"
#include "engine/physics/BoxCollider.h"
#include "level/blocks/BlockGroupSO.h"
#include "level/collectables/Collectable.h"
#include "playerdata/tables/CharacterInfoAsset.h"
#include "level/objects/LaneObject.h"
#include "level/road/RoadBlock.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/IntValues.h"
#include "playerdata/data/UserData.h"
#include "runmodes/ItemAsset.h"
#include "runmodes/skills/DoubleCoinsSkill.h"
#include "runmodes/skills/MagnetSkill.h"
#include "runmodes/skills/SkillExecuter.h"
#include "tests/playerdata/LogCapture.h"
#include "tests/runner/GeneralRunnerRig.h"

namespace coinskills {

using Brivo::LaneObject;
using Brivo::Enums::GLOBALTYPE;
using Brivo::Enums::LaneObjectType;
using Pool = Varnel::Base::ObjectPool;
using Varnel::UserDataHandling::IntValues;

constexpr float kDuration = 10;

class CoinSkillRig : public runnertest::GeneralRunnerRig {
protected:
    void SetUp() override {
        GeneralRunnerRig::SetUp();
        Varnel::Skills::MagnetSkill::MagnetActive = false;
        Varnel::Skills::DoubleCoinsSkill::DoubleCoinsActive = false;
        Varnel::Skills::DoubleCoinsSkill::ResetFirstItemRef = false;

        executer = engine::SceneObject::Create("Skills")->AddComponent<Varnel::Skills::SkillExecuter>();
        root->skillExecuter = executer;

        data = engine::SceneObject::Create("Data")->AddComponent<Brivo::DataHandler>();
        data->userData = std::make_shared<Brivo::UserData>();
        data->userDataBase = data->userData;
        auto characters = std::make_shared<Brivo::CharacterInfoAsset>();
        Brivo::CharacterInfoAsset::CharacterInfo info;
        info.characterID = 1001;
        info.Character = Brivo::Enums::Character::Yolvar;
        info.PowerUps = {PowerUp(GLOBALTYPE::Skill_Magnet, IntValues::Zibbet_MagnetLevel),
                         PowerUp(GLOBALTYPE::Skill_DoubleCoins, IntValues::Zibbat_DoubleCoinsLevel)};
        characters->Characters.push_back(info);
        registry->characterInfoAsset = characters;
        data->SelectedCharacter(Brivo::Enums::Character::Yolvar);

        magnet = std::make_shared<Varnel::Skills::MagnetSkill>();
        doubleCoins = std::make_shared<Varnel::Skills::DoubleCoinsSkill>();
        Register(GLOBALTYPE::Skill_Magnet, magnet);
        Register(GLOBALTYPE::Skill_DoubleCoins, doubleCoins);

        block = engine::SceneObject::Create("Block")->AddComponent<Brivo::RoadBlock>();
        block->MyBlockTemplate = std::make_shared<Brivo::BlockGroupSO::BlockTemplate>();
        block->CountRegularCoins = 4;
        coins = MakePool(LaneObjectType::Collectable_Coin);
        level->DictObjectPools.Add(static_cast<std::int16_t>(LaneObjectType::Collectable_Coin), coins);
        pickUps = MakePool(LaneObjectType::Collectable_Magnet);
    }
    void TearDown() override {
        executer->KillAllSkills();
        Varnel::Skills::MagnetSkill::MagnetActive = false;
        Varnel::Skills::DoubleCoinsSkill::DoubleCoinsActive = false;
        GeneralRunnerRig::TearDown();
    }

    static Brivo::CharacterInfoAsset::CharacterPowerUps PowerUp(GLOBALTYPE type, IntValues slot) {
        Brivo::CharacterInfoAsset::CharacterPowerUps p;
        p.PowerUp = type;
        p.PowerUpSaveValue = slot;
        p.PowerUpLevels = {{0, kDuration}};
        return p;
    }
    void Register(GLOBALTYPE type, std::shared_ptr<Varnel::Skills::BaseSkill> skill) {
        auto item = std::make_shared<Brivo::ItemAsset>();
        item->globalType = type;
        Varnel::Skills::SkillGroup group;
        group.Action = Brivo::Enums::ITEMACTION::OnActivate;
        group.Skills.push_back(std::move(skill));
        item->SkillGroups.push_back(std::move(group));
        registry->ItemAssetsDict[type] = item;
    }

    static std::shared_ptr<Pool> MakePool(LaneObjectType type) {
        engine::SceneObject* templ = engine::SceneObject::Create(Brivo::Enums::ToString(type));
        templ->SetActive(false);
        templ->setLayer(Brivo::GameConstant::layer_Collectable);
        auto* box = templ->AddComponent<engine::BoxCollider>();
        box->setSize({0.5f, 0.5f, 0.5f});
        auto* lane = templ->AddComponent<LaneObject>();
        lane->ObjectType = type;
        lane->MyCollider = box;
        lane->MyColliderHolder = templ->transform();
        lane->CustomShape = true;
        templ->AddComponent<Brivo::Collectable>()->CollectableType = type;
        auto pool = std::make_shared<Pool>(templ->transform(), Brivo::Enums::ToString(type), 32);
        for (int i = 0; i < 32; ++i) pool->AddItemToPool(true);
        return pool;
    }

    struct Coin {
        Pool::ItemReference reference;
        LaneObject* lane = nullptr;
        engine::Transform* t = nullptr;
        bool Alive() const { return reference.IsAlive(); }
        Brivo::Collectable* collectable() const { return t->gameObject()->GetComponent<Brivo::Collectable>(); }
        bool Doubled() const { return collectable()->Doubled; }
        bool Flying() const { return lane->moveTowardsTarget && lane->moveTowardsTarget->isMovingTowardsTarget(); }
    };
    // A coin of the block at world `at`, sorted into the live list.
    Coin Place(glm::vec3 at) { return PlaceFrom(*coins, at); }
    Coin PlaceFrom(Pool& pool, glm::vec3 at) {
        Coin c;
        c.reference = pool.TakeItemReference(true);
        c.t = c.reference.MyItem->GetTransform();
        c.t->SetParent(block->transform(), false);
        c.t->setPosition(at);
        c.lane = c.t->gameObject()->GetComponent<LaneObject>();
        c.lane->MyTransform = c.t;
        c.lane->MyPoolItem = c.reference.MyItem;
        c.lane->myRoadBlock = block;
        // Placed by the test, not from the block's records: back without the block's bookkeeping.
        c.lane->isExtraCollectable = 2;
        pool.FixItemPositiondInList(*c.reference.MyItem, at);
        return c;
    }
    // Picks the power-up up as the character's sweep would.
    void PickUp(LaneObjectType type) {
        Coin p = PlaceFrom(*pickUps, Pos() + glm::vec3(0, 0, 1));
        auto* collectable = p.collectable();
        collectable->CollectableType = type;
        collectable->CollectedByPlayer();
    }
    int CoinsOut() const { return static_cast<int>(coins->AliveObjects.size()); }

    testing_support::LogCapture log;
    Varnel::Skills::SkillExecuter* executer = nullptr;
    Brivo::DataHandler* data = nullptr;
    std::shared_ptr<Varnel::Skills::MagnetSkill> magnet;
    std::shared_ptr<Varnel::Skills::DoubleCoinsSkill> doubleCoins;
    Brivo::RoadBlock* block = nullptr;
    std::shared_ptr<Pool> coins;
    std::shared_ptr<Pool> pickUps;
};

}  // namespace coinskills

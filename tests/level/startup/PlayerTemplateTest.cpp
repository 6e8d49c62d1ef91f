// The player object made from the shipped template: the persistent character and its model, the
// preview copies, the attachment points of a model with their weapon, and the level taking the
// character over when no menu made it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/config/GameConstant.h"
#include "core/objects/ObjectGlobalInfoBase.h"
#include "app/resources/ResLoad.h"
#include "engine/animation/AnimationModule.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/loop/Loop.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/SceneObject.h"
#include "game/RegisterGameTypes.h"
#include "level/LevelManager.h"
#include "playerdata/tables/CharacterInfoAsset.h"
#include "playerdata/tables/CharacterModelAsset.h"
#include "runmodes/SuperFlyer.h"
#include "runmodes/WallClimber.h"
#include "runner/GeneralRunner.h"
#include "runner/MainCharacterController.h"
#include "runner/presentation/ShadowController.h"
#include "core/cameras/SimpleTargetFollower.h"
#include "tests/support/RootEconomy.h"
#include "tests/support/RunResourcesScope.h"

namespace {

using Brivo::AccessoryType;
using Brivo::GameConstant;
using Brivo::LevelManager;
using Brivo::MainCharacterController;
using Character = Brivo::Enums::Character;
using Varnel::UserDataHandling::IntValues;

// A model whose root carries the animator, with a body first and the given attachment markers.
std::shared_ptr<engine::TemplateAsset> ModelWith(const std::string& name, std::initializer_list<std::pair<const char*, int>> points) {
    // The explicit array() keeps this a JSON list; a bare brace list of name/value pairs would be
    // read as an object. Body goes in first so that the markers always follow it, which the
    // MainModel check in the persistent player test relies on.
    nlohmann::json children = nlohmann::json::array({{{"name", "Body"}}});
    // Each marker gets a child of its own, such as RightHand_Child, so a test can tell an
    // untouched point (one child) from one that also received a weapon (two). The integer type,
    // not the name, goes into the marker component.
    for (const auto& [point, type] : points)
        children.push_back({{"name", point},
                            {"children", nlohmann::json::array({{{"name", std::string(point) + "_Child"}}})},
                            {"components", {{{"type", "ObjectGlobalInfoBase"}, {"fields", {{"globalType", type}}}}}}});
    return std::make_shared<engine::TemplateAsset>(
        nlohmann::json{{"name", name}, {"components", {{{"type", "Animator"}}}}, {"children", children}});
}

// Every test starts with five characters, each with its own in-memory model and weapon, while the
// player template itself comes from the content folder. The base fixture supplies the tables, the
// save data and the log.
class PlayerTemplate : public econtest::RootEconomy {
protected:
    // The base fixture has to be set up first because the resources scope and the character table
    // below are both built on its res. The game types are registered before any template is
    // instantiated, since templates name their components as text.
    void SetUp() override {
        econtest::RootEconomy::SetUp();
        Brivo::RegisterGameTypes();
        engine::AnimationModule::Install();
        engine::RenderModule::Install();
        engine::AssetStore::SetContentRoot(BRIVO_SOURCE_DIR "/content");
        resources_.emplace(*res);
        auto infos = std::make_shared<Brivo::CharacterInfoAsset>();
        // The list is filled in order of the enum value, so character c sits at index c - 1.
        // ModelOf depends on this order.
        for (int c = 1; c <= 5; ++c) {
            Brivo::CharacterInfoAsset::CharacterInfo info;
            info.Character = static_cast<Character>(c);
            // Each character owns a separate model asset, so a test can replace the model of one
            // without changing the other four.
            info.characterModelAsset = std::make_shared<Brivo::CharacterModelAsset>();
            // This default model has a hand and a backpack marker but no sword point. The number
            // in the name shows later which character a model was made for: value 3 gives Model3.
            info.characterModelAsset->model = ModelWith("Model" + std::to_string(c), {{"RightHand", 167}, {"Backpack", 166}});
            info.characterModelAsset->hitWeapon = std::make_shared<engine::TemplateAsset>(nlohmann::json{{"name", "Weapon"}});
            infos->Characters.push_back(info);
        }
        res->characterInfoAsset = infos;
    }
    // The persistent player is held in a static reference and would outlive the test. It is
    // destroyed and the reference emptied, so that the next test starts without a player; then the
    // scope goes before the base fixture whose res it was built on.
    void TearDown() override {
        if (engine::Transform* player = GameConstant::PlayerTransform.Get()) engine::SceneObject::DestroyImmediate(player->gameObject());
        GameConstant::PlayerTransform.Reset();
        resources_.reset();
        econtest::RootEconomy::TearDown();
    }

    // Valid for the values 1 to 5 only: the index is the value minus one, and 0 would wrap round
    // to a huge unsigned number. The reference is to the live asset, so a change must be made
    // before the player is instantiated.
    Brivo::CharacterModelAsset& ModelOf(Character c) {
        return *res->characterInfoAsset->Characters[static_cast<std::size_t>(c) - 1].characterModelAsset;
    }
    // Null comes back both for a null transform and for an object without the controller, so
    // callers check the result before using it where that matters.
    static MainCharacterController* ControllerOf(engine::Transform* t) {
        return t ? t->gameObject()->GetComponent<MainCharacterController>() : nullptr;
    }

    // Optional because the scope can only be built once the base SetUp has provided res, and has
    // to end before the base TearDown.
    std::optional<runtest::RunResourcesScope> resources_;
};

TEST_F(PlayerTemplate, TheShippedTemplateCarriesTheRunnersCollidersAndModes) {
    engine::Transform* player = LevelManager::InstantiatePlayer(Character::Yolvar, AccessoryType::None, true);
    ASSERT_TRUE(player) << log.All();
    EXPECT_EQ(player->gameObject()->layer(), GameConstant::layer_MainCharacter);
    MainCharacterController* c = ControllerOf(player);
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->generalRunner);
    // The runner must be a component of the player object itself, not of a child or of another
    // copy.
    EXPECT_EQ(c->generalRunner->gameObject(), player->gameObject());
    EXPECT_TRUE(c->WallRunner);
    EXPECT_TRUE(c->SuperHeroRunner);
    const Brivo::GeneralRunner& runner = *c->generalRunner;
    ASSERT_TRUE(runner.StandCollider);
    ASSERT_TRUE(runner.SlideCollider);
    // The giant mode restores the standing capsule to these values.
    EXPECT_FLOAT_EQ(runner.StandCollider->height(), 1.0f);
    EXPECT_FLOAT_EQ(runner.StandCollider->radius(), 0.52f);
    // Sliding has to shrink the character downwards: a shorter capsule whose centre stayed at
    // standing height would not be lower at the feet end.
    EXPECT_LT(runner.SlideCollider->height(), runner.StandCollider->height());
    EXPECT_LT(runner.SlideCollider->center().y, runner.StandCollider->center().y);
    ASSERT_TRUE(runner.GroundCheck);
    EXPECT_LT(runner.GroundCheck->position().y, player->position().y) << "the ground check lies below the feet";
    // The shadow is a separate object that follows the character, hidden until the run shows it.
    ASSERT_TRUE(c->Shadow) << log.All().substr(0, 2000);
    EXPECT_NE(c->Shadow->parent(), player);
    EXPECT_FALSE(c->Shadow->gameObject()->activeSelf());
    EXPECT_EQ(c->Shadow->gameObject()->GetComponent<Brivo::SimpleTargetFollower>()->Target.Get(), player);
    EXPECT_EQ(c->Shadow->gameObject()->GetComponent<Brivo::ShadowController>()->Target.Get(), player);
}

TEST_F(PlayerTemplate, ThePersistentPlayerIsMadeOnceAndRedressedForAnotherCharacter) {
    // The stored 0 is the precondition for the fallback tested here; a saved character would be
    // used instead, as the preview test shows.
    ASSERT_EQ(data().getInt(IntValues::CurrentCharacter), 0) << "nothing selected yet";
    engine::Transform* player = LevelManager::InstantiatePlayer(Character::None, AccessoryType::COUNT, true);
    ASSERT_TRUE(player) << log.All();
    EXPECT_EQ(GameConstant::PlayerTransform.Get(), player);
    EXPECT_EQ(data().getInt(IntValues::CurrentCharacter), static_cast<int>(Character::Yolvar)) << "Yolvar becomes the selection";
    MainCharacterController* c = ControllerOf(player);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->currentCharacter, Character::Yolvar);
    ASSERT_TRUE(c->Visuals);
    EXPECT_EQ(c->Visuals->parent(), player);
    EXPECT_EQ(c->Visuals->gameObject()->name(), "Model1");
    ASSERT_TRUE(c->MainModel);
    EXPECT_EQ(c->MainModel->gameObject()->name(), "Body");
    EXPECT_TRUE(c->MyAnimator);
    // A Ref turns false once its object is destroyed, which a raw pointer could not show. It is
    // taken before the change of character because that call replaces c->Visuals.
    engine::Ref<engine::Transform> firstVisuals = c->Visuals;
    engine::Ref<engine::Transform> shadow = c->Shadow;

    // The second call gives back the existing transform, so c, fetched from the first call, stays
    // valid and is read again below.
    EXPECT_EQ(LevelManager::InstantiatePlayer(Character::DiroVude, AccessoryType::COUNT, true), player) << "the same object";
    EXPECT_EQ(c->currentCharacter, Character::DiroVude);
    EXPECT_FALSE(firstVisuals) << "the old model goes at once";
    ASSERT_TRUE(c->Visuals);
    EXPECT_EQ(c->Visuals->gameObject()->name(), "Model3");
    EXPECT_EQ(c->Shadow.Get(), shadow.Get()) << "one shadow";
}

TEST_F(PlayerTemplate, APreviewCopyLeavesThePlayerAndTheSelectionAlone) {
    engine::Transform* preview = LevelManager::InstantiatePlayer(Character::None, AccessoryType::COUNT, false);
    ASSERT_TRUE(preview) << log.All();
    EXPECT_FALSE(GameConstant::PlayerTransform);
    EXPECT_EQ(data().getInt(IntValues::CurrentCharacter), 0) << "the selection is not written";
    EXPECT_FALSE(ControllerOf(preview)->enabled());
    EXPECT_EQ(ControllerOf(preview)->currentCharacter, Character::Yolvar);

    // With a saved selection, None resolves to that character for the persistent player. The copy
    // made next names another character explicitly, so a leak into the player or the save data
    // would be visible.
    data().setInt(IntValues::CurrentCharacter, static_cast<int>(Character::ZuzirOreRo));
    engine::Transform* player = LevelManager::InstantiatePlayer(Character::None, AccessoryType::COUNT, true);
    engine::Transform* second = LevelManager::InstantiatePlayer(Character::Roduredo, AccessoryType::COUNT, false);
    EXPECT_NE(second, player);
    EXPECT_EQ(GameConstant::PlayerTransform.Get(), player);
    EXPECT_EQ(ControllerOf(player)->currentCharacter, Character::ZuzirOreRo) << "the preview did not redress the player";
    EXPECT_EQ(data().getInt(IntValues::CurrentCharacter), static_cast<int>(Character::ZuzirOreRo));
    // Copies are not held by PlayerTransform, so TearDown would not reach them and the test
    // destroys them itself.
    engine::SceneObject::DestroyImmediate(preview->gameObject());
    engine::SceneObject::DestroyImmediate(second->gameObject());
}

TEST_F(PlayerTemplate, TheWeaponGoesToTheSwordOrGunPointElseInactiveIntoTheRightHand) {
    struct Case {
        const char* what;
        Character character;
        bool swordPoint;
        const char* weaponParent;  // nullptr: no weapon
        // Only read when weaponParent is set.
        bool weaponActive;
    };
    for (const Case& k : {Case{"a hand only: the weapon waits in the hand", Character::Yolvar, false, "RightHand", false},
                          Case{"RudiVe fights bare-handed", Character::RudiVe, false, nullptr, false},
                          Case{"a sword point holds it, shown", Character::Roduredo, true, "SwordParent", true},
                          Case{"RudiVe's sword point still holds one", Character::RudiVe, true, "SwordParent", true}}) {
        SCOPED_TRACE(k.what);
        // The type numbers drive the placement: 173 is the sword point and 167 the hand. The armed
        // model has both, so the weapon landing under SwordParent shows that this point wins over
        // the hand. The plain model adds type 5, which no placement handles, to provoke the log
        // line checked below.
        ModelOf(k.character).model = k.swordPoint ? ModelWith("Armed", {{"SwordParent", 173}, {"RightHand", 167}})
                                                  : ModelWith("Plain", {{"RightHand", 167}, {"Odd", 5}});
        // Without this, the message from the first case would still be in the log and satisfy the
        // check of a later one.
        log.Clear();
        engine::Transform* copy = LevelManager::InstantiatePlayer(k.character, AccessoryType::None, false);
        ASSERT_TRUE(copy);
        MainCharacterController* c = ControllerOf(copy);
        ASSERT_TRUE(c->RightHand);
        EXPECT_EQ(c->RightHand->gameObject()->name(), "RightHand");
        EXPECT_TRUE(c->Visuals->gameObject()->GetComponentsInChildren<Varnel::ObjectGlobalInfoBase>(true).empty())
            << "the markers are removed";
        if (!k.weaponParent) {
            EXPECT_FALSE(c->CharacterWeapon);
            // The one child is RightHand_Child from ModelWith; a weapon attached here, even an
            // inactive one, would raise the count to two.
            EXPECT_EQ(c->RightHand->childCount(), 1) << "only its own child";
        } else {
            ASSERT_TRUE(c->CharacterWeapon);
            EXPECT_EQ(c->CharacterWeapon->parent()->gameObject()->name(), k.weaponParent);
            EXPECT_EQ(c->CharacterWeapon->gameObject()->activeSelf(), k.weaponActive);
        }
        if (!k.swordPoint) {
            EXPECT_TRUE(log.Has("Unhandled character object identifier"));
        }
        engine::SceneObject::DestroyImmediate(copy->gameObject());
    }
}

TEST_F(PlayerTemplate, ALevelStartedWithoutTheMenuMakesThePlayerForTheSelectedCharacter) {
    struct Case {
        int saved;
        Character expected;
    };
    // Nothing creates a player beforehand, so the level has to make one. A saved 0 takes the
    // fallback to Yolvar, and a saved character is taken as it is.
    for (const Case& k : {Case{0, Character::Yolvar}, Case{static_cast<int>(Character::RudiVe), Character::RudiVe}}) {
        SCOPED_TRACE(k.saved);
        data().setInt(IntValues::CurrentCharacter, k.saved);
        engine::SceneObject* holder = engine::SceneObject::Create("LevelManager");
        LevelManager* level = holder->AddComponent<LevelManager>();
        // The loop stops as soon as the marker reaches 30. The limit of five frames turns a
        // start-up that stalls into a failed assertion instead of an endless test.
        for (int i = 0; i < 5 && level->InitializeState < 30; ++i) engine::Loop::RunFrame();
        ASSERT_GE(level->InitializeState, 30) << log.All().substr(0, 2000);
        engine::Transform* player = GameConstant::PlayerTransform.Get();
        ASSERT_TRUE(player) << log.All().substr(0, 2000);
        ASSERT_TRUE(level->MainCharacterController);
        EXPECT_EQ(level->MainCharacterController->transform(), player);
        EXPECT_EQ(level->MainCharacterController->currentCharacter, k.expected);
        // The cast brings the runner to the base type in which the active controller is compared,
        // so that both sides are pointers to the same base part.
        EXPECT_EQ(level->MainCharacterController->ActiveController.Get(),
                  static_cast<Brivo::BaseMovementController*>(level->MainCharacterController->generalRunner.Get()))
            << "the rest of the take-over ran on it";
        engine::SceneObject::DestroyImmediate(holder);
        engine::SceneObject::DestroyImmediate(player->gameObject());
        // With the first player still registered, the second case would find it instead of making
        // one for its own saved character.
        GameConstant::PlayerTransform.Reset();
    }
}

}  // namespace

// The main menu's characters on their teleporter slots and the menu anchor: who stands where, the
// entrance one slot after another, the swap, the fidget, the teleport effect pools and the menu's
// light values, on fixed 0.1 s frames with player data in memory.
#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/config/GameConstant.h"
#include "app/resources/AsyncLoadQueue.h"
#include "app/resources/ResLoadBase.h"
#include "app/root/MainBase.h"
#include "engine/animation/Animator.h"
#include "engine/platform/Random.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "level/effects/EffectPlayer.h"
#include "level/effects/RegisterLevelEffectComponents.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/UserData.h"
#include "runner/MainCharacterController.h"
#include "scenes/menu/MainMenuCamera.h"
#include "scenes/menu/MenuCharController.h"
#include "core/cameras/SimpleTargetFollower.h"
#include "tests/scenes/ScenesTestSupport.h"

namespace {

using Brivo::MainCharacterController;
using Brivo::MainMenuCamera;
using Brivo::MenuCharController;
using Brivo::Enums::Character;
using Brivo::Enums::UnlockType;
using Varnel::UserDataHandling::IntValues;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened raises nothing
// here: the result is an empty string, and the trouble shows later, when that content is loaded.
std::string ReadContent(const std::string& key) {
    std::ifstream in(std::string(BRIVO_SOURCE_DIR) + "/content/" + key, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Drives the registry's frame steps (its job queue), as the start-up scene's services do.
class RegistrySteps : public engine::Component {
public:
    // Held as a Ref and asked again in both steps, so a registry that has been destroyed is
    // skipped instead of called.
    engine::Ref<Varnel::ResLoadBase> registry;
    void Update() override {
        if (auto* r = registry.Get()) r->FirstUpdate();
    }
    void LateUpdate() override {
        if (auto* r = registry.Get()) r->LastLateUpdate();
    }
};

constexpr Character kAll[] = {Character::Yolvar, Character::Roduredo, Character::DiroVude, Character::ZuzirOreRo,
                              Character::RudiVe};

class MenuCharacters : public scenestest::ScenesTest {
protected:
    // Slot 0 belongs to the player's character, which leaves three background slots. With five
    // characters, four others can be eligible, so one of them stays out when everybody may join.
    static constexpr int kSlots = 4;

    // The order matters: effect components are registered and the content is in place before
    // anything loads, the main thread and the load queues are set before the registry component is
    // made, and the user data is attached before a character is selected on it.
    void SetUp() override {
        ScenesTest::SetUp();
        Brivo::RegisterLevelEffectComponents();
        // The temporary content holds just the keys listed in this map. The character, shadow,
        // mesh and material texts are copied from the shipped content, so changes to those files
        // reach these tests.
        std::map<std::string, std::string> files;
        for (const char* key : {"Prefabs/MainCharacter.prefab", "Prefabs/MainCharacterShadow.prefab",
                                "Meshes/Characters/Shadow_Blob.obj", "Materials/Characters/Shadow.mat"})
            files[key] = ReadContent(key);
        // Both teleport effects are reduced to one EffectPlayer that lasts 0.5 s, so their timing
        // does not hang on the authored effects.
        for (const char* name : {"Effect_Teleport_In", "Effect_Teleport_Out"})
            files[std::string("Prefabs/Effects/") + name + ".prefab"] =
                std::string(R"({"name": ")") + name + R"(", "components": [{"type": "EffectPlayer", "fields": {"Duration": 0.5}}]})";
        files["Scenes/Next.scene"] = R"({"objects": []})";
        content_ = std::make_unique<rendertest::TempContent>(files);
        engine::AssetStore::SetDeterministicFrames(2);
        Varnel::MainBase::ludraMainThread = std::this_thread::get_id();
        Varnel::ResLoadBase::CreateAsyncLoadQueues();
        // A fixed seed makes the draw of background characters repeat from run to run. The tests
        // still avoid naming who was drawn whenever more characters are eligible than there are
        // slots.
        engine::Random::InitState(7);

        auto* services = engine::SceneObject::Create("Services");
        registry = services->AddComponent<Varnel::ResLoadBase>();
        services->AddComponent<RegistrySteps>()->registry = registry;
        registry->GeneralConfigs = std::make_shared<Brivo::GeneralConfigsAsset>();
        // Five default entries, found by position: 1 is Roduredo, 2 DiroVude, 3 ZuzirOreRo and 4
        // RudiVe. A default entry asks for no runs and no purchase, so an untouched table makes
        // every character but the selected one eligible.
        unlocks().resize(5);
        data = services->AddComponent<Brivo::DataHandler>();
        data->userData = std::make_shared<Brivo::UserData>();
        // Both pointers share one object, so a value written through either is seen through the
        // other.
        data->userDataBase = data->userData;
        data->SelectedCharacter(Character::Yolvar);
    }

    void TearDown() override {
        // The player's transform and the load queue are static and would otherwise carry over into
        // the next test. The transform is let go before the scene is torn down, the queue only
        // afterwards.
        Brivo::GameConstant::PlayerTransform.Reset();
        ScenesTest::TearDown();
        Varnel::ResLoadBase::asyncLoadQueue.reset();
    }

    // Returns the live table, not a copy, so an edit counts for whatever reads it next. Tune it
    // before LoadMenuCharacter, which picks the background at once, and do not keep a reference to
    // an entry across a resize.
    std::vector<Brivo::GeneralConfigsAsset::CharacterUnlockValues>& unlocks() {
        return registry->GeneralConfigs->characterUnlocks.unlockValues;
    }

    // The menu's character object with its slots, each slot an animator of its own.
    MenuCharController* MakeMenu(int slots = kSlots) {
        // No frame runs in here, so the caller gets a menu whose effect pools do not exist yet.
        // Tests that need them call Frames or Settle first.
        auto* object = engine::SceneObject::Create("MenuCharacters");
        auto* menu = object->AddComponent<MenuCharController>();
        for (int i = 0; i < slots; ++i) {
            auto* slot = engine::SceneObject::Create("Slot" + std::to_string(i));
            slot->transform()->SetParent(object->transform(), false);
            // Each slot gets a place of its own; slot 2, for instance, stands at (3, 0, 2).
            slot->transform()->setLocalPosition({1.5f * static_cast<float>(i), 0, static_cast<float>(i)});
            menu->characterTeleportSlots.emplace_back(slot->AddComponent<engine::Animator>());
        }
        return menu;
    }

    // The characters standing on the slots, by slot; None for an empty slot.
    static std::vector<Character> Standing(const MenuCharController& menu) {
        // Reads the scene hierarchy and not charModels, so that a test can hold the menu's own
        // list against what really stands there. Only the first child counts, and a child without
        // a controller reads as None as well.
        std::vector<Character> out;
        for (const auto& slot : menu.characterTeleportSlots) {
            engine::Transform* child = slot->transform()->GetChild(0);
            auto* c = child ? child->gameObject()->GetComponent<MainCharacterController>() : nullptr;
            out.push_back(c ? c->currentCharacter : Character::None);
        }
        return out;
    }

    // A waiting character is hidden by its scale, not by being inactive. Only a scale of exactly
    // one counts as visible; an empty slot, or a character still scaling, reads as not visible.
    static bool Visible(const MenuCharController& menu, int slot) {
        engine::Transform* child = menu.characterTeleportSlots[static_cast<std::size_t>(slot)]->transform()->GetChild(0);
        return child && child->localScale() == glm::vec3(1, 1, 1);
    }

    // Frames until the entrance and the swap are over (at most 20 s).
    static void Settle(const MenuCharController& menu) {
        // The template load is waited for too, because input can be allowed while the effect pools
        // are still empty. Running out of frames is not reported here, so a test that depends on
        // the end must check it itself.
        for (int i = 0; i < 200 && (!menu.AllowInput() || menu.menuTemplateLoadHandle.IsValid()); ++i) Frames(1);
    }

    // Errors are logged as exceptions while the error reports are on (a harness left them so).
    int ErrorCount(const std::string& part) const {
        // Both log types are joined before counting, so a test need not know which one a message
        // went to. The match is on a part of the text, and nothing is cleared between calls: a
        // second check of the same text includes the earlier messages.
        auto errors = Messages(engine::LogType::Error);
        for (std::string& e : Messages(engine::LogType::Exception)) errors.push_back(std::move(e));
        return static_cast<int>(std::count_if(errors.begin(), errors.end(),
                                              [&](const std::string& e) { return e.find(part) != std::string::npos; }));
    }

    // Held by the fixture so that the temporary files last for the whole test.
    std::unique_ptr<rendertest::TempContent> content_;
    // Plain pointers to components on the Services object. The scene owns them, so they must not
    // be used after the base TearDown.
    Varnel::ResLoadBase* registry = nullptr;
    Brivo::DataHandler* data = nullptr;
};

// Who may stand in the background, by the tuning's rules for each character.
struct PopulationCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must differ from case to case.
    const char* name;
    int completedMissions;
    // Applied to the five unlock entries (by position) before the menu is made.
    void (*tune)(std::vector<Brivo::GeneralConfigsAsset::CharacterUnlockValues>&);
    // Those who may be drawn, not those who must stand there: with more than three names, some
    // stay out. The selected Yolvar never belongs in this set.
    std::set<Character> eligible;
};

class Population : public MenuCharacters, public ::testing::WithParamInterface<PopulationCase> {};

// Everything is checked without running a frame, because LoadMenuCharacter places the player and
// the background before it returns. Only the entrance is left for later frames.
TEST_P(Population, ThePlayerStandsOnSlotZeroAndEligibleMetCharactersOnTheOthers) {
    const PopulationCase& c = GetParam();
    // Missions and tuning are set before the menu exists, since eligibility is worked out while
    // the characters are being placed.
    data->userData->setInt(IntValues::MissionsCompletedCount, c.completedMissions);
    c.tune(unlocks());
    MenuCharController* menu = MakeMenu();
    menu->LoadMenuCharacter();

    const std::vector<Character> standing = Standing(*menu);
    EXPECT_EQ(standing[0], Character::Yolvar) << "the selected character is the player's, on slot 0";
    ASSERT_TRUE(menu->charModels);
    EXPECT_EQ((*menu->charModels)[0]->transform(), Brivo::GameConstant::PlayerTransform.Get());
    EXPECT_EQ(menu->playerInstance(), Brivo::GameConstant::PlayerTransform.Get());
    std::set<Character> background;
    for (int slot = 1; slot < kSlots; ++slot) {
        if (standing[static_cast<std::size_t>(slot)] == Character::None) continue;
        EXPECT_TRUE(c.eligible.count(standing[static_cast<std::size_t>(slot)])) << Brivo::Enums::ToString(standing[static_cast<std::size_t>(slot)]);
        // insert reports false for a character already in the set, which catches one that was
        // drawn for two slots.
        EXPECT_TRUE(background.insert(standing[static_cast<std::size_t>(slot)]).second) << "a character stands once";
    }
    // Four eligible characters give 3, as only three slots are free; one gives 1 and none gives 0.
    const std::size_t expected = std::min<std::size_t>(c.eligible.size(), kSlots - 1);
    EXPECT_EQ(background.size(), expected) << "free slots are filled while eligible characters remain";
    // Slots fill from 1 upwards without gaps, so the first free one comes right after the last
    // placed character: with one placed it is slot 2, with none slot 1. A full menu answers -1.
    if (expected < kSlots - 1)
        EXPECT_EQ(menu->GetFirstUnoccupiedSlotID(), static_cast<int>(expected) + 1);
    else
        EXPECT_EQ(menu->GetFirstUnoccupiedSlotID(), -1);
    EXPECT_EQ(menu->charModels->size(), expected + 1) << "the list is the player and the placed characters";
    for (Character other : background) {
        EXPECT_TRUE(menu->CharacterInBackground(other));
        ASSERT_NE(menu->GetCharacterTeleporter(other), nullptr);
        EXPECT_NE(menu->GetCharacterTeleporter(other), menu->characterTeleportSlots[0].Get());
    }
    EXPECT_FALSE(menu->CharacterInBackground(Character::Yolvar)) << "the selected character is never a background one";
    // On a first load the player is shown at once and does not wait for the entrance. After
    // ResetCharacters it is different: there the scale starts at zero.
    EXPECT_EQ(Brivo::GameConstant::PlayerTransform->localScale(), glm::vec3(1, 1, 1));
    EXPECT_EQ(menu->entranceAnimsHandle.IsValid(), !c.eligible.empty()) << "no entrance without a background";
}

using Unlocks = std::vector<Brivo::GeneralConfigsAsset::CharacterUnlockValues>;

INSTANTIATE_TEST_SUITE_P(
    Tuning, Population,
    ::testing::Values(
        PopulationCase{"EveryOtherCharacterMet", 0, [](Unlocks&) {},
                       {Character::Roduredo, Character::DiroVude, Character::ZuzirOreRo, Character::RudiVe}},
        PopulationCase{"NobodyMetYet", 2, [](Unlocks& u) { for (auto& v : u) v.RunsToGetIntoPool = 3; }, {}},
        PopulationCase{"OneMetCharacterForThreeSlots", 3,
                       [](Unlocks& u) {
                           // Three missions are completed. A need of 4 keeps a character out while
                           // a need of 3 lets DiroVude in, so the limit itself already counts as
                           // reached.
                           for (auto& v : u) v.RunsToGetIntoPool = 4;
                           u[2].RunsToGetIntoPool = 3;
                       },
                       {Character::DiroVude}},
        PopulationCase{"PurchaseOnlyCharactersStayAway", 0,
                       [](Unlocks& u) { u[1].UnlockType = u[3].UnlockType = UnlockType::Only_IAP; },
                       {Character::DiroVude, Character::RudiVe}},
        PopulationCase{"AShortTableKeepsTheLaterCharactersAway", 0, [](Unlocks& u) { u.resize(3); },
                       {Character::Roduredo, Character::DiroVude}},
        // The entries are read by position, whatever character each one names.
        PopulationCase{"EntriesCountByPosition", 0,
                       [](Unlocks& u) {
                           // Entry 1 now names RudiVe but is still read as Roduredo's. The
                           // purchase rule therefore removes Roduredo, and RudiVe stays eligible
                           // through entry 4.
                           u[1].characterType = Character::RudiVe;
                           u[1].UnlockType = UnlockType::Only_IAP;
                       },
                       {Character::DiroVude, Character::ZuzirOreRo, Character::RudiVe}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(MenuCharacters, ATimedCharacterJoinsOnlyOnceItsHoursHavePassed) {
    // Seconds, and small enough to fit the 32-bit value that the user data stores. The time is
    // handed to IsEligible as an argument, so no real clock is involved.
    constexpr std::int64_t kStart = 1'700'000'000;
    struct Case {
        const char* name;
        IntValues timerSlot;
        std::int32_t stored;
        std::int64_t elapsed;
        bool eligible;
    };
    // The first two cases let ten hours pass against a need of two, so only the missing slot or
    // the missing start time can be what keeps the character away. The last two sit on either side
    // of the limit: 7200 s is not enough, 7201 s is.
    const Case cases[] = {
        {"no timer slot", IntValues::None, static_cast<std::int32_t>(kStart), 10 * 3600, false},
        {"no start time stored", IntValues::MissionsClaimedCount, 0, 10 * 3600, false},
        {"exactly the hours", IntValues::MissionsClaimedCount, static_cast<std::int32_t>(kStart), 2 * 3600, false},
        {"one second more", IntValues::MissionsClaimedCount, static_cast<std::int32_t>(kStart), 2 * 3600 + 1, true},
    };
    for (UnlockType type : {UnlockType::Coins_AfterTimedIAP, UnlockType::OnlySingleRun_AfterTimedIAP}) {
        // Each round writes the type, the timer slot, the hours and the stored time again, so no
        // case leans on the one before it.
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(Brivo::Enums::ToString(type)) + ": " + c.name);
            auto& roduredo = unlocks()[1];
            roduredo.UnlockType = type;
            roduredo.GetIntoPoolTimerSaveValue = c.timerSlot;
            roduredo.GetIntoPoolAfterHours = 2;
            data->userData->setInt(IntValues::MissionsClaimedCount, c.stored);
            EXPECT_EQ(MenuCharController::IsEligible(Character::Roduredo, kStart + c.elapsed), c.eligible);
        }
    }
    EXPECT_FALSE(MenuCharController::IsEligible(Character::Yolvar, kStart)) << "the selected character";
    EXPECT_TRUE(MenuCharController::IsEligible(Character::DiroVude, kStart)) << "untimed, no runs needed";
}

TEST_F(MenuCharacters, TheCharactersAppearOneSlotAfterAnotherOnceTheEffectsHaveLoaded) {
    // No mission is completed, so a need of 99 rules out positions 3 and 4. Roduredo and DiroVude
    // remain for slots 1 and 2.
    unlocks()[3].RunsToGetIntoPool = unlocks()[4].RunsToGetIntoPool = 99;  // two others: slot 3 stays empty
    MenuCharController* menu = MakeMenu();
    menu->LoadMenuCharacter();
    for (int slot = 1; slot < kSlots; ++slot) EXPECT_FALSE(Visible(*menu, slot)) << "slot " << slot << " waits for its turn";

    // -1 marks a slot that has not been seen visible. Only the first sighting is kept, so later
    // changes of scale do not move the time.
    std::vector<float> shownAt(kSlots, -1.0f);
    for (int frame = 0; frame < 100; ++frame) {
        Frames(1);
        for (int slot = 1; slot < kSlots; ++slot)
            if (shownAt[static_cast<std::size_t>(slot)] < 0 && Visible(*menu, slot))
                shownAt[static_cast<std::size_t>(slot)] = engine::Time::time();
        if (menu->AllowInput()) break;
    }
    ASSERT_TRUE(menu->AllowInput()) << "the entrance ends";
    EXPECT_GT(shownAt[1], 0.0f);
    // Visibility is sampled once per 0.1 s frame, so a wait of 0.25 s is seen as about 0.3 s. The
    // test therefore allows up to one frame more than the wait, plus a little for rounding in the
    // summed time.
    EXPECT_GE(shownAt[2] - shownAt[1], 0.25f - 1e-4f) << "a quarter second between two characters";
    EXPECT_LT(shownAt[2] - shownAt[1], 0.25f + 0.1f + 1e-4f);
    EXPECT_LT(shownAt[3], 0.0f) << "nobody for slot 3";
    // The entrance also visits the empty slot 3, logs it once and carries on to its end. The
    // message is expected here and does not mean that the entrance failed.
    EXPECT_EQ(ErrorCount("EntranceAnimsHandler slot null or transform child out of bounds"), 1);
    EXPECT_EQ(ErrorCount("Pool not populated yet"), 0) << "the entrance waited for the effect pools";
    // One teleport-in per character that came in, from the pool of three.
    Varnel::Base::ObjectPool& in = *menu->menuEffectPools.at(Brivo::EffectTemplates::Effect_Teleport_In);
    // The player on slot 0 plays the effect too, which makes three with the two background
    // characters.
    EXPECT_EQ(in.CountTakenFromPool, 3);
    for (int slot = 0; slot < 3; ++slot) {
        auto* character = menu->characterTeleportSlots[static_cast<std::size_t>(slot)]->transform()->GetChild(0);
        auto* controller = character->gameObject()->GetComponent<MainCharacterController>();
        ASSERT_TRUE(controller->Shadow);
        EXPECT_TRUE(controller->Shadow->gameObject()->activeSelf()) << "slot " << slot << ": its shadow is back";
    }
}

// A refused call must leave no trace but its message: no routine is started and input is not left
// blocked.
TEST_F(MenuCharacters, RoutinesThatWouldOverlapAreRefusedWithTheirMessage) {
    MenuCharController* menu = MakeMenu();
    menu->LoadMenuCharacter();
    ASSERT_FALSE(menu->AllowInput()) << "the entrance runs";
    // With the default table all four others are eligible, so slot 1 is sure to be taken, whoever
    // was drawn.
    const Character other = Standing(*menu)[1];
    menu->SwapPositions(Character::Yolvar, other, false);
    menu->PlayEntranceAnims();
    EXPECT_EQ(ErrorCount("Tried to start new SwapPositions while animations already in progress"), 1);
    EXPECT_EQ(ErrorCount("Tried to start new EntranceAnims while animations already in progress"), 1);
    // The handle stays invalid, which shows that the swap was turned down before it began and was
    // not queued behind the entrance.
    EXPECT_FALSE(menu->swapPositionHandle.IsValid());
    Settle(*menu);
    menu->SwapPositions(other, other, false);
    EXPECT_EQ(ErrorCount("SwapPositions characters are same type " + Brivo::Enums::ToString(other)), 1);
    EXPECT_TRUE(menu->AllowInput());
    // Looking up a character who is not there gives -1 or null and logs one error per call, so
    // callers have to check the result.
    EXPECT_EQ(menu->GetCharacterID(Character::None), -1);
    EXPECT_EQ(menu->GetCharacter(Character::None), nullptr);
    EXPECT_EQ(ErrorCount("GetCharacterID character not found: None"), 1);
    EXPECT_EQ(ErrorCount("GetCharacter character not found: None"), 1);
}

TEST_F(MenuCharacters, ASwapTeleportsBothCharactersOutAndBackOnEachOthersSlots) {
    MenuCharController* menu = MakeMenu();
    menu->LoadMenuCharacter();
    Settle(*menu);
    // Slot 2 is used and not slot 1, so that an exchange of list positions cannot be mistaken for
    // a move to the neighbouring slot.
    const Character other = Standing(*menu)[2];
    // The shadows are fetched before the swap and belong to the characters, not to the slots.
    // Afterwards the same two pointers show whether the heights changed hands.
    auto* playerShadow = (*menu->charModels)[0]->Shadow.Get();
    auto* otherController = menu->GetCharacter(other);
    // Shadows that stay where they are put, so that their heights show.
    for (engine::Transform* shadow : {playerShadow, otherController->Shadow.Get()})
        if (auto* follower = shadow->gameObject()->GetComponent<Brivo::SimpleTargetFollower>()) follower->setEnabled(false);
    playerShadow->setPosition({0, 0.01f, 0});
    otherController->Shadow->setPosition({3, 0.25f, 2});
    auto& in = *menu->menuEffectPools.at(Brivo::EffectTemplates::Effect_Teleport_In);
    auto& out = *menu->menuEffectPools.at(Brivo::EffectTemplates::Effect_Teleport_Out);
    // The entrance has already taken effects from the teleport-in pool, so the test compares
    // differences and not totals.
    const int inBefore = in.CountTakenFromPool, outBefore = out.CountTakenFromPool;

    menu->SwapPositions(Character::Yolvar, other, false);
    EXPECT_FALSE(menu->AllowInput());
    // One frame is 0.1 s, which is less than the 0.2 s between the two teleports. That is why only
    // the first slot has been triggered at this point.
    Frames(1);
    EXPECT_TRUE(menu->characterTeleportSlots[0]->GetTrigger("Play")) << "the first slot teleports out at once";
    EXPECT_FALSE(menu->characterTeleportSlots[2]->GetTrigger("Play")) << "the second one 0.2 s later";
    Settle(*menu);

    EXPECT_TRUE(menu->characterTeleportSlots[2]->GetTrigger("Play"));
    const std::vector<Character> standing = Standing(*menu);
    EXPECT_EQ(standing[0], other);
    EXPECT_EQ(standing[2], Character::Yolvar);
    // The index in charModels has to match the slot. Had only the transforms been moved, the list
    // would still give 0 for Yolvar.
    EXPECT_EQ(menu->GetCharacterID(other), 0) << "the list follows the slots";
    EXPECT_EQ(menu->GetCharacterID(Character::Yolvar), 2);
    EXPECT_FLOAT_EQ(playerShadow->position().y, 0.25f) << "the shadows exchange their heights";
    EXPECT_FLOAT_EQ(otherController->Shadow->position().y, 0.01f);
    // Each of the two characters plays one effect on leaving and one on arriving, so a swap takes
    // two from either pool.
    EXPECT_EQ(out.CountTakenFromPool - outBefore, 2);
    EXPECT_EQ(in.CountTakenFromPool - inBefore, 2);
    EXPECT_EQ(ErrorCount("Null check failed during SwapPositionHandler"), 0);
}

TEST_F(MenuCharacters, ResettingThrowsTheBackgroundAwayAndDrawsAgainForTheNewSelection) {
    MenuCharController* menu = MakeMenu();
    menu->LoadMenuCharacter();
    Settle(*menu);
    // Refs turn false when their object is destroyed, which lets the test look at them after the
    // reset. Counting starts at 1 because the player's object is kept and used again.
    std::vector<engine::Ref<engine::SceneObject>> before;
    for (std::size_t i = 1; i < menu->charModels->size(); ++i) before.emplace_back((*menu->charModels)[i]->gameObject());

    menu->PopulateCharacters();
    EXPECT_EQ(menu->charModels->size(), before.size() + 1) << "a second population without a reset does nothing";

    // The skin panel picked another character for the player.
    data->SelectedCharacter(Character::Roduredo);
    (*menu->charModels)[0]->currentCharacter = Character::Roduredo;
    menu->ResetCharacters();
    // No frame runs between the reset and this check, so destruction put off to the end of the
    // frame would fail it. The slots must be empty before new characters are placed on them.
    for (const auto& gone : before) EXPECT_FALSE(gone) << "the old background characters are destroyed at once";
    ASSERT_TRUE(Brivo::GameConstant::PlayerTransform);
    EXPECT_EQ(Standing(*menu)[0], Character::Roduredo);
    EXPECT_FALSE(menu->CharacterInBackground(Character::Roduredo));
    // Yolvar is eligible again, but four characters now compete for three slots and he may be the
    // one left out. In that case the slots must be full, which is what -1 says.
    EXPECT_TRUE(menu->CharacterInBackground(Character::Yolvar) || menu->GetFirstUnoccupiedSlotID() == -1);
    EXPECT_EQ(Brivo::GameConstant::PlayerTransform->localScale(), glm::vec3(0, 0, 0))
        << "after a reset the player waits for the entrance (or the caller) to show it";
    Settle(*menu);
    EXPECT_TRUE(Visible(*menu, 0));
}

TEST_F(MenuCharacters, ThePlayersCharacterFidgetsAtTheAuthoredInterval) {
    MenuCharController* menu = MakeMenu();
    // Set before the first frame and much shorter than the test's run, so that several intervals
    // fit in.
    menu->FidgetAnimTime = 2.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(menu->m_AnimTimer, 0.0f) << "without characters nothing fidgets, but the timer restarts";

    menu->LoadMenuCharacter();
    MainCharacterController* player = (*menu->charModels)[0].Get();
    // The test gives the player an animator of its own, so that the fidget trigger can be read and
    // cleared from here.
    player->MyAnimator = player->gameObject()->AddComponent<engine::Animator>();
    std::vector<float> fidgets;
    // Fifty frames are 5 s, enough for two fidgets that are 2 s apart.
    for (int frame = 0; frame < 50; ++frame) {
        Frames(1);
        if (player->MyAnimator->GetTrigger("Fidget")) {
            fidgets.push_back(engine::Time::time());
            // Cleared by hand, otherwise the same trigger would be counted again in the next
            // frame. It also leaves the trigger unset after the loop, so the last check can only
            // see the one set by SetCharacterPlayerPlayFidget.
            player->MyAnimator->ResetTrigger("Fidget");
        }
    }
    ASSERT_GE(fidgets.size(), 2u);
    // The distance between two fidgets is measured, not the time of the first, since the timer had
    // already been running before the loop. One frame of slack covers the 0.1 s steps.
    EXPECT_NEAR(fidgets[1] - fidgets[0], 2.0f, 0.1f + 1e-4f);

    menu->SetCharacterPlayerPlayFidget();
    EXPECT_TRUE(player->MyAnimator->GetTrigger("Fidget")) << "a picked character fidgets at once";
}

// Follows a pool through its stages: absent until a frame has run, then present but empty while
// the template loads, then ready. Until it is ready, PlayMenuEffect logs an error and returns
// null, so callers must cope with null.
TEST_F(MenuCharacters, AMenuEffectNeedsItsPoolAndItsTemplate) {
    MenuCharController* menu = MakeMenu();
    EXPECT_EQ(menu->PlayMenuEffect(Brivo::EffectTemplates::Effect_Teleport_In, {}), nullptr);
    EXPECT_EQ(ErrorCount("No object pool for effect Effect_Teleport_In"), 1) << "the pools come a frame later";
    Frames(1);
    EXPECT_EQ(menu->PlayMenuEffect(Brivo::EffectTemplates::Effect_Teleport_Out, {}), nullptr);
    EXPECT_EQ(ErrorCount("Pool not populated yet Effect_Teleport_Out"), 1);
    Settle(*menu);
    // Waiting does not help an effect that the menu keeps no pool for: it gets the same message as
    // a pool that has not been made yet.
    EXPECT_EQ(menu->PlayMenuEffect(Brivo::EffectTemplates::Collect_Coin, {}), nullptr);
    EXPECT_EQ(ErrorCount("No object pool for effect Collect_Coin"), 1);

    Brivo::EffectPlayer* played = menu->PlayMenuEffect(Brivo::EffectTemplates::Effect_Teleport_Out, {1, 2, 3});
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->transform()->position(), glm::vec3(1, 2, 3));
    EXPECT_TRUE(played->gameObject()->activeSelf());
    EXPECT_TRUE(played->MyPoolItem.IsAlive());
}

TEST_F(MenuCharacters, TheTeleportOutEffectsOutliveTheMenuScene) {
    MenuCharController* menu = MakeMenu();
    Settle(*menu);
    auto& out = *menu->menuEffectPools.at(Brivo::EffectTemplates::Effect_Teleport_Out);
    // The two effects played below use up the whole pool, so handed-out effects are checked as
    // well as those the pool lists.
    EXPECT_EQ(out.CountAvailable(), 2);
    std::vector<engine::Ref<engine::Transform>> items;
    // Taken before anything is played. Holding the transforms as Refs makes a destroyed effect
    // read as false after the scene load.
    for (const auto& item : out.AliveObjects) items.emplace_back(item->GetTransform());
    for (int i = 0; i < 2; ++i) {
        Brivo::EffectPlayer* played = menu->PlayMenuEffect(Brivo::EffectTemplates::Effect_Teleport_Out, {});
        ASSERT_NE(played, nullptr);
        items.emplace_back(played->transform());
    }
    // The next scene is empty, so an effect found afterwards must have been carried over and
    // cannot have been made anew.
    ASSERT_TRUE(engine::SceneManager::LoadScene("Scenes/Next.scene"));
    Frames(1);
    for (const auto& item : items) EXPECT_TRUE(item) << "a teleport-out effect survives the scene load";
    EXPECT_TRUE(menu) << "the controller's object survives scene loads too";
}

// -- the menu anchor

class MenuAnchor : public MenuCharacters {
protected:
    MainMenuCamera* MakeAnchor(float zDepth, engine::Color lightColor, float intensity) {
        auto* light = engine::SceneObject::Create("Light");
        // A turn of 90 degrees about x points the light straight down, a direction that an
        // unturned light would not give.
        light->transform()->setEulerAngles({90, 0, 0});
        auto* l = light->AddComponent<engine::Light>();
        l->color = lightColor;
        l->intensity = intensity;
        auto* object = engine::SceneObject::Create("MainMenuCamera");
        // The object stays inactive until the depth, the light and the character controller are
        // assigned, so the anchor wakes up with its fields filled in. Activating it first would
        // run its start-up on defaults.
        object->SetActive(false);
        auto* anchor = object->AddComponent<MainMenuCamera>();
        anchor->ZibBaseZDepth = zDepth;
        anchor->MainMenuDirectionalLight = light->transform();
        anchor->MenuCharacterController = MakeMenu();
        object->SetActive(true);
        return anchor;
    }
};

TEST_F(MenuAnchor, TheLightValuesAreTheLightAndAmbientTimesTheirIntensitiesInEveryChannel) {
    struct Case {
        const char* name;
        engine::Color color;
        float intensity;
        engine::Color ambient;
        float ambientIntensity;
        engine::Color lightColor, ambientColor;
    };
    // Alpha is multiplied like the other channels: a light of intensity 2 turns (1, 0.5, 0.25, 1)
    // into (2, 1, 0.5, 2), and an ambient intensity of 0.5 leaves an alpha of 0.5. Intensity 0
    // gives zero in all four.
    const Case cases[] = {
        {"bright", {1, 0.5f, 0.25f, 1}, 2, {0.2f, 0.4f, 0.6f, 1}, 0.5f, {2, 1, 0.5f, 2}, {0.1f, 0.2f, 0.3f, 0.5f}},
        {"a light of intensity 0", {1, 1, 1, 1}, 0, {1, 1, 1, 1}, 1, {0, 0, 0, 0}, {1, 1, 1, 1}},
    };
    // The render settings are static, so they are put back at the end. The loop uses only EXPECT
    // checks, which do not leave the test early and skip that step.
    const engine::Color savedAmbient = engine::RenderSettings::ambientLight;
    const float savedIntensity = engine::RenderSettings::ambientIntensity;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RenderSettings::ambientLight = c.ambient;
        engine::RenderSettings::ambientIntensity = c.ambientIntensity;
        MainMenuCamera* anchor = MakeAnchor(12, c.color, c.intensity);
        Frames(1);
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(MainMenuCamera::MainMenuLightColor[i], c.lightColor[i]) << "channel " << i;
            EXPECT_FLOAT_EQ(MainMenuCamera::MainMenuAmbient[i], c.ambientColor[i]) << "channel " << i;
        }
        const glm::vec3 down = anchor->MainMenuDirectionalLight->forward();
        // The fourth component is 0, marking a direction and not a point.
        EXPECT_EQ(MainMenuCamera::MainMenuLightDir, glm::vec4(down, 0.0f));
        // Removed before the next round, so that the following anchor does not meet an older
        // instance.
        engine::SceneObject::DestroyImmediate(anchor->gameObject());
    }
    engine::RenderSettings::ambientLight = savedAmbient;
    engine::RenderSettings::ambientIntensity = savedIntensity;
}

// The character comes back from a run lit by the run's light; the menu lights it with its own.
TEST_F(MenuAnchor, TheCharacterCarriedIntoTheMenuIsLitByTheMenusLight) {
    auto* playerObject = engine::SceneObject::Create("Player");
    auto* character = playerObject->AddComponent<Brivo::MainCharacterController>();
    // No shader is needed: the test only writes and reads back a colour property.
    auto material = std::make_shared<engine::Material>(std::shared_ptr<engine::Shader>());
    material->SetColor("_LightColor", {0.1f, 0.1f, 0.1f, 1});
    character->materials.push_back(material);
    // Set before the anchor is made, as for a character that arrives with the scene change; the
    // anchor finds it through this static.
    Brivo::GameConstant::PlayerTransform = playerObject->transform();

    MakeAnchor(12, {1, 0.5f, 0.25f, 1}, 2);
    Frames(1);
    const engine::Color lit = material->GetColor("_LightColor");
    // The light's colour times its intensity of 2: 1, 0.5 and 0.25 become 2, 1 and 0.5, replacing
    // the 0.1 set above.
    EXPECT_FLOAT_EQ(lit.x, 2.0f);
    EXPECT_FLOAT_EQ(lit.y, 1.0f);
    EXPECT_FLOAT_EQ(lit.z, 0.5f);
    engine::SceneObject::DestroyImmediate(playerObject);
    Brivo::GameConstant::PlayerTransform.Reset();
}

TEST_F(MenuAnchor, ASecondMenuTakesOverAndTheLastDepthOutlivesItsScene) {
    MainMenuCamera* first = MakeAnchor(12, {1, 1, 1, 1}, 1);
    // No frame has run: the instance and the far depth are set as soon as the object is activated.
    EXPECT_EQ(MainMenuCamera::instance.Get(), first);
    EXPECT_EQ(MainMenuCamera::ZibBaseWorldPosFarZ, 12);
    MainMenuCamera* second = MakeAnchor(30, {1, 1, 1, 1}, 1);
    EXPECT_EQ(ErrorCount("multiple instances of MainMenuCamera"), 1);
    EXPECT_EQ(MainMenuCamera::instance.Get(), second);
    EXPECT_TRUE(first) << "the older one is not destroyed";
    // The newer anchor is the registered one, so destroying it leaves no instance at all; the role
    // does not fall back to the older anchor. The depth is a plain static value and keeps the last
    // anchor's 30.
    engine::SceneObject::DestroyImmediate(second->gameObject());
    EXPECT_FALSE(MainMenuCamera::instance) << "a gone menu reads as missing";
    EXPECT_EQ(MainMenuCamera::ZibBaseWorldPosFarZ, 30);
}

TEST_F(MenuAnchor, ShowingTheMenuCharacterMakesThePlayerEvenWhenTheCharactersStayHidden) {
    for (bool show : {false, true}) {
        SCOPED_TRACE(show ? "shown" : "hidden");
        MainMenuCamera* anchor = MakeAnchor(12, {1, 1, 1, 1}, 1);
        // The argument only decides whether the characters' object is active. The player is
        // created on slot 0 either way, so code that needs PlayerTransform can count on it after
        // this call.
        anchor->ShowMenuCharacter(show);
        ASSERT_TRUE(Brivo::GameConstant::PlayerTransform);
        EXPECT_EQ(Brivo::GameConstant::PlayerTransform->parent(), anchor->MenuCharacterController->characterTeleportSlots[0]->transform());
        EXPECT_EQ(anchor->MenuCharacterController->gameObject()->activeSelf(), show);
        // Each round has to make its own player. One left over from the hidden round would satisfy
        // the check in the shown round without anything having been created.
        engine::SceneObject::DestroyImmediate(Brivo::GameConstant::PlayerTransform->gameObject());
        Brivo::GameConstant::PlayerTransform.Reset();
    }
}

}  // namespace

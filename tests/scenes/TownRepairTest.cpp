// The town scene as authored, with its repair levels data and player data in a temporary folder:
// the layout for each count of levels bought, a purchase and its sequence, the views of the camera
// rig's town cameras, the finale after the last level, the refused purchases, the fixables' build
// routine, and the state after a restart, on fixed 0.1 s frames.
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/enums/GLOBALTYPE.h"
#include "app/resources/ResLoad.h"
#include "game/RegisterGameTypes.h"
#include "engine/animation/AnimationModule.h"
#include "engine/animation/Animator.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/VirtualCamera.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "playerdata/tables/MissionFixesAsset.h"
#include "level/effects/EffectPlayer.h"
#include "playerdata/data/UserData.h"
#include "scenes/cameras/CameraController.h"
#include "scenes/cameras/MenuCameras.h"
#include "scenes/town/MissionFixes.h"
#include "scenes/town/RepairableObject.h"
#include "tests/playerdata/LogCapture.h"
#include "tests/support/RootGame.h"
#include "tests/scenes/ScenesTestSupport.h"

namespace {

using Brivo::MissionFixes;
using Brivo::RepairableObject;
using Brivo::RepairableType;
using Varnel::UserDataHandling::IntValues;

// A count of levels bought runs from 0 to 15. Each purchase up to the fourteenth brings in the
// next stage, so count 14 already shows stage 15, and the fifteenth adds no part.
constexpr int kLevels = 15;

// Each test drives a whole game over one temporary folder: SetLevelsDone and MakeRich prepare the
// player data, OpenTown loads the scene that is laid out from it, and Restart builds a second game
// that reads the same folder.
class TownRepair : public scenestest::ScenesTest {
protected:
    void SetUp() override {
        ScenesTest::SetUp();
        Brivo::RegisterGameTypes();
        engine::AnimationModule::Install();
        // Start loads the repair levels by a path relative to this root, so the root is set before
        // Start runs.
        engine::AssetStore::SetContentRoot(std::string(BRIVO_SOURCE_DIR) + "/content");
        Start();
    }
    void TearDown() override {
        // The game goes before the base fixture takes down what the game was running on.
        game.reset();
        ScenesTest::TearDown();
    }

    // Player data from the folder, the registry with the authored repair levels and the camera rig.
    void Start(bool withRepairData = true) {
        game = std::make_unique<testing_support::RootGame>(folder.path());
        game->Launch();
        // All waits in these tests are counted in whole frames of 0.1 s, so measured times come in
        // steps of 0.1 and the expectations allow about one frame either way.
        engine::Loop::SetFixedFrameTime(0.1);
        res = engine::SceneObject::Create("Registry")->AddComponent<Brivo::ResLoad>();
        res->saveValueLimitsAsset = game->registry->saveValueLimitsAsset;
        // This registry takes the place of the game's own as the shared instance. It has borrowed
        // that one's save value limits on the line before, and gets its configs and repair levels
        // below.
        Varnel::ResLoadBase::_instance = res;
        res->GeneralConfigs = std::make_shared<Brivo::GeneralConfigsAsset>();
        // Without repair data the asset reference stays empty, which is the state the refused
        // purchase case needs.
        if (withRepairData)
            res->MissionFixesAsset =
                Varnel::ResLoadBase::LoadBundleAsset<Brivo::MissionFixesAsset>("ScriptObjectAssets/MissionFixesAsset", ".asset");
        MakeRig();
        // The services live in the start-up scene, which the town does not replace.
        for (engine::SceneObject* object : engine::SceneObject::AllObjects())
            if (!object->transform()->parent()) engine::SceneObject::DontDestroyOnLoad(object);
    }
    // The folder is kept, so the new game finds what the old one stored. Pointers into the old
    // town are stale afterwards: open the town again and fetch them anew.
    void Restart(bool withRepairData = true) {
        game->Settle();
        // Assigning a new game in Start would construct it before the old one is destroyed.
        // Resetting first keeps two games from existing at once over the same folder.
        game.reset();
        Start(withRepairData);
    }

    void MakeRig() {
        auto* rig = engine::SceneObject::Create("Cameras");
        // The rig stays inactive while it is put together, so its components come to life only
        // when the three town cameras and the menuCameras reference are in place.
        rig->SetActive(false);
        auto* main = engine::SceneObject::Create("Main Camera");
        main->transform()->SetParent(rig->transform(), false);
        main->AddComponent<engine::Camera>();
        // This 0.5 s blend is the 0.5 in the expected times of the basement and finale tests;
        // change them together.
        main->AddComponent<engine::CameraBrain>()->defaultBlend = {engine::CameraBlendStyle::Linear, 0.5f};
        auto* group = engine::SceneObject::Create("MenuCameras");
        group->transform()->SetParent(rig->transform(), false);
        auto* menu = group->AddComponent<Brivo::MenuCameras>();
        // The name given here is what View() answers, so the tests compare against these exact
        // strings.
        auto camera = [&](const char* name) {
            engine::VirtualCamera* c = MakeVirtualCamera(name, {0, 2, -8}, 0);
            c->transform()->SetParent(group->transform(), true);
            return c;
        };
        menu->MetaSurface = camera("VCam Meta Surface");
        menu->MetaBasement = camera("VCam Meta Basement");
        menu->MetaGenerator = camera("VCam Meta Generator");
        cameras = rig->AddComponent<Brivo::CameraController>();
        cameras->menuCameras = menu;
        rig->SetActive(true);
        cameras->EnableMenuCameras();
    }

    // A failed load is reported but does not stop the test, and the result may then be null. One
    // frame runs before the instance is read, so the town has been through its first update.
    MissionFixes* OpenTown() {
        EXPECT_TRUE(engine::SceneManager::LoadScene("Scenes/Town.scene")) << log.All();
        Frames(1);
        return MissionFixes::instance.Get();
    }

    Brivo::UserData& data() { return game->data(); }
    // Writes the count directly, with no cost and no sequence. Call it before OpenTown, because
    // the town is laid out from the count it finds when it opens.
    void SetLevelsDone(int n) { data().setInt(IntValues::MissionFixesDoneCount, n); }
    int LevelsDone() { return data().getInt(IntValues::MissionFixesDoneCount); }
    // Enough of every resource and coins for all levels.
    void MakeRich() {
        for (IntValues v : {IntValues::Resource_Wood, IntValues::Resource_Wire, IntValues::Resource_Bricks,
                            IntValues::Resource_Metal, IntValues::Resource_Electronics})
            data().setInt(v, 1000);
        // Amounts are set, not added, so any earlier spending is wiped out. Read the amounts to
        // compare with only after this call.
        data().setInt(IntValues::Coins, 1'000'000);
    }

    // The stages that stand in the town: placed, active and not in their disappeared pose.
    static std::set<int> Standing(const MissionFixes& town) {
        std::set<int> out;
        // A town without repair data may have no table at all; it then counts as showing nothing.
        if (!town.Repairs) return out;
        for (const auto& [type, repair] : *town.Repairs) {
            // An object can still be active while it shrinks away, with hasDisappeared already
            // set. Testing both flags keeps such a part out of the set from the start of its
            // disappearing.
            const RepairableObject* part = repair.Instance.Get();
            if (part && part->gameObject()->activeInHierarchy() && !part->hasDisappeared) out.insert(static_cast<int>(type));
        }
        return out;
    }
    // Both ends are included: Stages(2, 8) gives the seven stages 2 to 8. A start above the end
    // gives an empty set.
    static std::set<int> Stages(int from, int to) {
        std::set<int> out;
        for (int i = from; i <= to; ++i) out.insert(i);
        return out;
    }
    std::string View() const {
        // The active camera changes as soon as a blend towards it starts, so this names the view
        // being moved to, not the one the blend has reached.
        const engine::VirtualCamera* active = cameras->ActiveCamera.Get();
        return active ? active->gameObject()->name() : "none";
    }
    // The ground's opening clip has played (or was put straight into its end pose).
    static bool GroundOpen(const MissionFixes& town) {
        // A normalized time of 1 or more means the clip has run to its end. The 1.5 s length tells
        // the ground's own opening clip from another clip under the same state name, and 1.5 is
        // exact in a float, so comparing with == works.
        const engine::AnimatorStateInfo state = town.groundAnimator->myAnimator->GetCurrentAnimatorStateInfo(0);
        return state.IsName("Appear") && state.normalizedTime >= 1.0f && state.length == 1.5f;
    }
    static bool PoweredUp(const MissionFixes& town, int stage) {
        // A stage that is not placed, or has no animator, also answers false, so a false result
        // alone does not prove that the part stands there unpowered.
        RepairableObject* part = town.PlacedInstance(static_cast<RepairableType>(stage));
        return part && part->myAnimator && part->myAnimator->GetBool("PoweredUp");
    }
    // Frames until `done` answers true, at most `seconds`; the seconds it took.
    static float RunUntil(const std::function<bool()>& done, float seconds) {
        const float start = engine::Time::time();
        for (int i = 0; i < static_cast<int>(seconds * 10) && !done(); ++i) Frames(1);
        return engine::Time::time() - start;
    }

    // Members are destroyed in reverse order, so the log and the folder outlive the game that uses
    // them. The log also collects across every restart within a test.
    testing_support::LogCapture log;
    testing_support::TempFolder folder;
    std::unique_ptr<testing_support::RootGame> game;
    // Not owned: the component belongs to its scene object, and each Start points this at a new
    // one.
    Brivo::ResLoad* res = nullptr;
    Brivo::CameraController* cameras = nullptr;
};

TEST_F(TownRepair, EachCountOfLevelsBoughtShowsItsPartsAndItsView) {
    struct Case {
        int done;
        std::set<int> standing;
        const char* view;
        bool groundOpen;
    };
    // With n levels bought, stages 2 to n + 1 stand: 7 gives 2 to 8. The rubble, stage 1, stands
    // only at count 0. The eighth purchase brings stage 9, the first in the basement, and with it
    // the lower view and the open ground; at 15 the view is back on the surface while the ground
    // stays open.
    const Case cases[] = {
        {0, {1}, "VCam Meta Surface", false},
        {1, {2}, "VCam Meta Surface", false},
        {7, Stages(2, 8), "VCam Meta Surface", false},
        {8, Stages(2, 9), "VCam Meta Basement", true},
        {14, Stages(2, 15), "VCam Meta Basement", true},
        {kLevels, Stages(2, 15), "VCam Meta Surface", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("levels done " + std::to_string(c.done));
        SetLevelsDone(c.done);
        MissionFixes* town = OpenTown();
        ASSERT_TRUE(town);
        EXPECT_EQ(Standing(*town), c.standing);
        EXPECT_EQ(View(), c.view);
        EXPECT_EQ(GroundOpen(*town), c.groundOpen) << "the ground stands open over the basement";
        EXPECT_EQ(PoweredUp(*town, 14), c.done == kLevels) << "powered up once every level is bought";
        EXPECT_EQ(PoweredUp(*town, 6), c.done == kLevels);
        // The next case starts from a fresh game. The old count is still in the folder, but
        // SetLevelsDone overwrites it before the town opens.
        Restart();
    }
    // The log covers all six layouts, so one missing place in the authored scene fails here
    // whichever count revealed it.
    EXPECT_EQ(log.Count("is not placed"), 0) << log.All();
    EXPECT_EQ(log.Count("has no RepairableObject"), 0) << log.All();
}

TEST_F(TownRepair, APurchaseSpendsTheLevelsCostsAnimatesTheNewPartAndLastsAcrossARestart) {
    MakeRich();
    MissionFixes* town = OpenTown();
    RepairableObject* rubble = town->PlacedInstance(RepairableType::Stage_1_House_Clean_Up);
    ASSERT_TRUE(rubble);
    // The first purchase is made at count 0 and so pays for entry 0 of the levels.
    const auto& costs = res->MissionFixesAsset->RepairableLevels[0].Costs;
    const int woodBefore = data().getInt(IntValues::Resource_Wood), coinsBefore = data().getInt(IntValues::Coins);

    ASSERT_TRUE(town->TryToDoRepairs());
    EXPECT_EQ(LevelsDone(), 1);
    for (const auto& cost : costs) {
        SCOPED_TRACE(Brivo::Enums::ToString(cost.Type));
        if (cost.Type == Brivo::Enums::GLOBALTYPE::Resource_Wood) {
            EXPECT_EQ(data().getInt(IntValues::Resource_Wood), woodBefore - cost.Amount);
        }
        if (cost.Type == Brivo::Enums::GLOBALTYPE::Currency_Coins) {
            EXPECT_EQ(data().getInt(IntValues::Coins), coinsBefore - cost.Amount);
        }
    }
    RepairableObject* base = town->PlacedInstance(RepairableType::Stage_2_House_Base);
    ASSERT_TRUE(base);
    EXPECT_FALSE(base->gameObject()->activeSelf()) << "the new part waits for its sequence";
    EXPECT_TRUE(rubble->gameObject()->activeSelf()) << "the part that goes stays for its disappearing";

    // The dust cloud first, then the part grows while the rubble shrinks away.
    const float untilShown = RunUntil([&] { return base->gameObject()->activeSelf(); }, 3);
    // The sum is 0.58 s, which whole frames show as 0.6. The tolerance of one frame accepts 0.5
    // and 0.6 but neither 0.4 nor 0.7, and the extra 1e-3 absorbs float rounding in the clock.
    EXPECT_NEAR(untilShown, 0.1f + 0.8f * 0.6f, 0.1f + 1e-3f);
    // The flag is set when the disappearing begins, while the object is still active; deactivation
    // follows only after the clip, as the next wait measures.
    EXPECT_TRUE(rubble->hasDisappeared);
    const float untilGone = RunUntil([&] { return !rubble->gameObject()->activeSelf(); }, 3);
    EXPECT_NEAR(untilGone, 0.8f, 0.1f + 1e-3f) << "deactivated once its disappear clip has played";
    const engine::AnimatorStateInfo growing = base->myAnimator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(growing.IsName("Appear"));
    EXPECT_FLOAT_EQ(growing.length, 1.2f) << "the part's own clip replaces the controller's";
    // Three seconds, well past both the 1.2 s growing and the 0.8 s shrinking.
    Frames(30);
    EXPECT_EQ(Standing(*town), (std::set<int>{2}));

    Restart();
    EXPECT_EQ(LevelsDone(), 1) << "the purchase is in the player data on disk";
    EXPECT_EQ(data().getInt(IntValues::Resource_Wood), woodBefore - costs[0].Amount);
    town = OpenTown();
    EXPECT_EQ(Standing(*town), (std::set<int>{2}));
    // Stage 1 no longer stands but is still placed after a restart, so PlacedInstance has to find
    // it.
    ASSERT_TRUE(town->PlacedInstance(RepairableType::Stage_1_House_Clean_Up));
    EXPECT_TRUE(town->PlacedInstance(RepairableType::Stage_1_House_Clean_Up)->hasDisappeared)
        << "the cleared rubble comes back in its disappeared pose";
}

TEST_F(TownRepair, ABoughtPartGrowsInOverItsClipWhileTheRubbleShrinksAway) {
    MakeRich();
    MissionFixes* town = OpenTown();
    RepairableObject* rubble = town->PlacedInstance(RepairableType::Stage_1_House_Clean_Up);
    ASSERT_TRUE(rubble);
    EXPECT_FLOAT_EQ(rubble->transform()->localScale().x, 1.0f) << "laid out standing, in its end pose";
    ASSERT_TRUE(town->TryToDoRepairs());
    RepairableObject* base = town->PlacedInstance(RepairableType::Stage_2_House_Base);
    ASSERT_TRUE(base);

    // Size of each part on every frame from the one the new part shows on, for 2 s.
    RunUntil([&] { return base->gameObject()->activeSelf(); }, 3);
    // RunUntil may have ended on its time limit, and the samples below mean nothing unless the
    // part is showing.
    ASSERT_TRUE(base->gameObject()->activeSelf());
    std::vector<float> grown, shrunk;
    // Sizes are taken before the frame advances, so index 0 is the very frame the part appears on.
    // Twenty samples cover 2 s, longer than either clip.
    for (int frame = 0; frame < 20; ++frame) {
        grown.push_back(base->transform()->localScale().y);
        // A deactivated object counts as size 0, so the end of the shrinking is found even if its
        // last scale was not exactly 0.
        shrunk.push_back(rubble->gameObject()->activeSelf() ? rubble->transform()->localScale().y : 0.0f);
        Frames(1);
    }
    std::string seen;
    for (std::size_t i = 0; i < grown.size(); ++i) seen += std::to_string(grown[i]) + "/" + std::to_string(shrunk[i]) + " ";
    SCOPED_TRACE(seen);
    // Frames until a size stops changing and how many frames show it part-grown.
    auto settle = [](const std::vector<float>& sizes, float end) {
        // Answers the index of the first sample equal to the end size, or the number of samples if
        // none is. That would be 20 here, which the upper limits of 13 and 9 reject.
        std::size_t i = 0;
        while (i < sizes.size() && sizes[i] != end) ++i;
        return i;
    };
    auto between = [](const std::vector<float>& sizes) {
        // Counts the frames clearly between nothing and full size, so a part that merely pops in
        // or out gives about 0.
        return std::count_if(sizes.begin(), sizes.end(), [](float v) { return v > 0.05f && v < 0.95f; });
    };
    EXPECT_LT(grown[0], 0.05f) << "it starts from nothing, not at full size";
    const std::size_t grownAt = settle(grown, 1.0f);
    // Its 1.2 s clip at 0.1 s a frame.
    EXPECT_GE(grownAt, 11u);
    // 1.2 s at 0.1 s a frame is 12 frames, with one frame allowed on each side.
    EXPECT_LE(grownAt, 13u);
    // Strictly growing up to the settling frame: a stall or a step back on any frame fails, and
    // the number printed is the sample's index.
    for (std::size_t i = 1; i < grownAt; ++i) EXPECT_GT(grown[i], grown[i - 1]) << "frame " << i;
    for (std::size_t i = grownAt; i < grown.size(); ++i) EXPECT_EQ(grown[i], 1.0f) << "frame " << i;
    EXPECT_GE(between(grown), 8);
    // The rubble's 0.8 s.
    EXPECT_GT(shrunk[0], 0.9f);
    const std::size_t goneAt = settle(shrunk, 0.0f);
    EXPECT_GE(goneAt, 7u);
    // 0.8 s makes 8 frames, again give or take one.
    EXPECT_LE(goneAt, 9u);
    for (std::size_t i = 1; i < goneAt; ++i) EXPECT_LT(shrunk[i], shrunk[i - 1]) << "frame " << i;
    EXPECT_GE(between(shrunk), 5);
    EXPECT_EQ(Standing(*town), (std::set<int>{2}));
}

TEST_F(TownRepair, ThePurchaseThatOpensTheBasementMovesTheViewDown) {
    MakeRich();
    // Seven levels leave stage 8 as the newest part, so the next purchase is the one that brings
    // stage 9.
    SetLevelsDone(7);
    MissionFixes* town = OpenTown();
    EXPECT_EQ(View(), "VCam Meta Surface");
    ASSERT_TRUE(town->TryToDoRepairs());
    RepairableObject* board = town->PlacedInstance(RepairableType::Stage_9_Computer_Motherboard);
    ASSERT_TRUE(board);
    Frames(1);
    EXPECT_EQ(View(), "VCam Meta Basement");
    // The ground opens, and the part waits for the camera's blend and the dust.
    const float untilShown = RunUntil([&] { return board->gameObject()->activeSelf(); }, 4);
    // 0.5 s of blend and 0.48 s of dust make 0.98 s. One frame has already run before the
    // measuring starts, hence the wider tolerance of two frames.
    EXPECT_NEAR(untilShown, 0.5f + 0.8f * 0.6f, 0.2f + 1e-3f);
    // Two seconds, more than the 1.5 s opening clip needs.
    Frames(20);
    EXPECT_TRUE(GroundOpen(*town));
}

TEST_F(TownRepair, TheLastLevelPowersTheTownUp) {
    MakeRich();
    // Fourteen bought is the full layout of stages 2 to 15, with the view in the basement; the one
    // level left starts the finale.
    SetLevelsDone(kLevels - 1);
    MissionFixes* town = OpenTown();
    EXPECT_EQ(View(), "VCam Meta Basement");
    ASSERT_TRUE(town->TryToDoRepairs());
    EXPECT_EQ(LevelsDone(), kLevels);
    EXPECT_EQ(Standing(*town), Stages(2, 15)) << "no part is new: the layout stays";
    Frames(2);
    EXPECT_EQ(View(), "VCam Meta Generator");
    // Counted from when the generator view is already active. The limit of 15 s is far above the
    // expected time, so a finale that never returns to the surface shows up as a value too large
    // for the check below.
    const float untilSurface = RunUntil([&] { return View() == "VCam Meta Surface"; }, 15);
    // Blend to the generator, its idle-end clip, four frames of powering up, the 4 s camera move.
    EXPECT_GT(untilSurface, 0.5f + 0.9f + 4.0f - 1e-3f);
    // The fixed parts add up to 5.4 s. The second of room above that holds the four powering-up
    // frames, 0.4 s, and the rounding of each wait up to a whole frame.
    EXPECT_LT(untilSurface, 0.5f + 0.9f + 4.0f + 1.0f);
    // The basement stages are powered by the time the view returns to the surface. Stages 6 to 8
    // are checked a second later, as they follow only after that.
    for (int stage : {11, 12, 13, 14}) EXPECT_TRUE(PoweredUp(*town, stage)) << "stage " << stage;
    Frames(10);
    for (int stage : {6, 7, 8}) EXPECT_TRUE(PoweredUp(*town, stage)) << "stage " << stage;
    EXPECT_EQ(log.Count("is not placed"), 0) << log.All();

    // The count already equals the number of levels, so there is no next entry to pay for and the
    // count must not pass 15.
    EXPECT_FALSE(town->TryToDoRepairs()) << "nothing is left to buy";
    EXPECT_EQ(LevelsDone(), kLevels);
}

TEST_F(TownRepair, APurchaseThatCannotBeMadeChangesNothing) {
    struct Case {
        const char* name;
        int done;
        bool rich;
        bool withData;
        const char* logged;
    };
    // Player data lasts across the restarts, so the case that needs short resources comes first,
    // before MakeRich has filled them in for a later one.
    const Case cases[] = {
        {"resources short", 3, false, true, ""},
        {"every level bought", kLevels, true, true, ""},
        {"no repair data", 3, true, false, "TryToDoRepairs: no repair levels (ScriptObjectAssets/MissionFixesAsset.asset)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restarting at the top of the loop, not the end, lets each case choose whether its game
        // gets repair data.
        Restart(c.withData);
        SetLevelsDone(c.done);
        if (c.rich) MakeRich();
        const int coins = data().getInt(IntValues::Coins), wood = data().getInt(IntValues::Resource_Wood);
        MissionFixes* town = OpenTown();
        ASSERT_TRUE(town);
        const std::set<int> before = Standing(*town);
        EXPECT_FALSE(town->TryToDoRepairs());
        // Two seconds are given to a purchase that was refused, so that a sequence started by
        // mistake would show in the checks that follow.
        Frames(20);
        EXPECT_EQ(LevelsDone(), c.done);
        EXPECT_EQ(data().getInt(IntValues::Coins), coins);
        EXPECT_EQ(data().getInt(IntValues::Resource_Wood), wood);
        EXPECT_EQ(Standing(*town), before);
        // An empty text means the case expects no particular message, and the log is not looked
        // at.
        if (*c.logged) {
            EXPECT_EQ(log.Count(c.logged), 1) << log.All();
        }
    }
    // Comes from opening the town, not from the purchase. Only one of the three cases opens it
    // without data, so the message appears once.
    EXPECT_EQ(log.Count("MissionFixes: no repair data (ScriptObjectAssets/MissionFixesAsset.asset)"), 1) << log.All();
}

TEST_F(TownRepair, TheFixablesFollowTheTargetCountWithDustWhileFixing) {
    SetLevelsDone(5);
    MissionFixes* town = OpenTown();
    auto& fixables = town->MissionFixesAsset->FixablesFirstPos;
    ASSERT_EQ(fixables.size(), 2u);
    // These checks pin the authored values the rest depends on: with a maximum of 5 the first
    // fixable still shows at count 5 and goes at 6, while -1 sets no upper limit.
    ASSERT_EQ(fixables[0].maxFixedDoneCount, 5);
    ASSERT_EQ(fixables[1].maxFixedDoneCount, -1);
    engine::Transform* site = town->FixingPositions[0].Get();

    // Laid out at once, without dust, for the levels done; the routine ends after its half second.
    town->CheckAssets();
    EXPECT_TRUE(fixables[0].AddedTransform && fixables[1].AddedTransform);
    EXPECT_TRUE(town->Building);
    // The routine keeps Building set for its half second even when there was nothing to cover with
    // dust.
    EXPECT_NEAR(RunUntil([&] { return !town->Building; }, 3), 0.5f, 0.1f + 1e-3f);
    // The two children are the two fixables, so a third child under this site can only be the dust
    // cloud looked for further down.
    EXPECT_EQ(site->childCount(), 2u) << "no dust cloud";

    // Two quick fixes: one routine makes one more pass for the higher count.
    town->TestFixes();
    const engine::RoutineHandle first = town->BuildHandle;
    town->TestFixes();
    // The same handle shows that the second call joined the running routine instead of starting
    // another. Each call raised the target by one, from 5 to 7.
    EXPECT_EQ(town->BuildHandle, first);
    EXPECT_EQ(town->TargetFixesCount, 7);
    Frames(2);
    EXPECT_FALSE(fixables[0].AddedTransform->gameObject()->activeSelf()) << "gone once the count passes 5";
    EXPECT_TRUE(fixables[1].AddedTransform->gameObject()->activeSelf()) << "a negative maximum stays";
    EXPECT_EQ(site->childCount(), 3u) << "a dust cloud over the change";
    EXPECT_NEAR(RunUntil([&] { return !town->Building; }, 5), 2.0f, 0.2f + 1e-3f) << "a dust cloud keeps the routine 2 s";

    // The asset outlives the scene; the placed objects do not, and a new visit places them anew.
    Restart();
    // Count 0 is within the first fixable's maximum of 5, so it is due to be placed again after
    // having been hidden at 7.
    SetLevelsDone(0);
    town = OpenTown();
    // Checked before CheckAssets runs: a reference left over from the earlier visit would make the
    // routine take the fixable for one already placed.
    EXPECT_FALSE(town->MissionFixesAsset->FixablesFirstPos[0].AddedTransform);
    town->CheckAssets();
    EXPECT_TRUE(town->MissionFixesAsset->FixablesFirstPos[0].AddedTransform);
}

TEST_F(TownRepair, ClosingTheStampCardWithEveryMissionClaimedChangesNothing) {
    SetLevelsDone(5);
    data().setInt(IntValues::MissionsCompletedCount, 3);
    // Claimed equals completed, so closing the card finds nothing to claim. The target then stays
    // at the 5 levels done and no build routine starts.
    data().setInt(IntValues::MissionsClaimedCount, 3);
    MissionFixes* town = OpenTown();
    town->StampCardClosed();
    EXPECT_FALSE(town->Building);
    EXPECT_FALSE(town->Fixing);
    EXPECT_EQ(town->TargetFixesCount, 5);
    EXPECT_EQ(data().getInt(IntValues::MissionsClaimedCount), 3);
}

TEST_F(TownRepair, RepairEffectsPlayOnlyForAnObjectAndAType) {
    MissionFixes* town = OpenTown();
    RepairableObject* rubble = town->PlacedInstance(RepairableType::Stage_1_House_Clean_Up);
    ASSERT_TRUE(rubble);
    EXPECT_EQ(town->PlayRepairableEffect(Brivo::RepairEffectType::None, rubble), nullptr);
    EXPECT_EQ(town->PlayRepairableEffect(Brivo::RepairEffectType::Effect_Build_DustCloud_Big, nullptr), nullptr);
    Brivo::EffectPlayer* dust = town->PlayRepairableEffect(Brivo::RepairEffectType::Effect_Build_DustCloud_Big, rubble);
    ASSERT_NE(dust, nullptr);
    // The effect hangs under the shared position object and not under the rubble, so the rubble's
    // shrinking and deactivation do not reach it. The object passed in supplies only the offset.
    EXPECT_EQ(dust->transform()->parent(), town->RepairablesPosition.Get());
    EXPECT_EQ(dust->transform()->localPosition(), rubble->effectOffsetPos);
}

}  // namespace

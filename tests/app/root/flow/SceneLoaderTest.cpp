// The scene loader's hold on activation (the run-value clearer, the loading screen's fade), its
// stuck report, and the start sites and their music.
#include <gtest/gtest.h>

#include <set>

#include "engine/routines/RoutineScheduler.h"
#include "engine/routines/Routines.h"
#include "runmodes/skills/SkillExecuter.h"
#include "tests/app/root/flow/FlowFixture.h"

namespace {

using Brivo::BackgroundMusic;
using Brivo::Enums::Site;
using Brivo::Enums::SiteFlags;
using Varnel::MainBase;

// Tests what holds a loaded scene back from becoming active, and then how a run's start site and
// its music are chosen. The hold is the root's runValueCleanOngoing flag: ClearRunValues raises
// it, or a test sets it by hand, and LoadScene waits until it is down. The skill executer used
// here only counts calls to KillAllSkills, so whatever else ends a skill must be the clearer
// itself. The site and music tests need no scene load and compare results with tables.
class CountingSkills : public Varnel::Skills::SkillExecuter {
public:
    void KillAllSkills() override { ++killed; }
    int killed = 0;
};

using SceneLoader = flowtest::Flow;

TEST_F(SceneLoader, TheStuckMessageIsWrittenOncePerLoadAndTheLoadWaitsOn) {
    const std::string stuck = "Scene load stuck 'LoadingScreen' progress 0.9 readyToActivate False";
    root->runValueCleanOngoing = true;  // holds every activation
    engine::RoutineHandle load = engine::StartRoutine(root, MainBase::LoadScene("LoadingScreen"));
    // 540 frames at 60 per second are 9 s; with the next 3000 the load has been held for 59 s in
    // all.
    Frames(540);  // 9 s
    EXPECT_EQ(log.Count("Scene load stuck"), 0);
    Frames(3000);  // almost a minute more
    EXPECT_EQ(log.Count(stuck), 1) << log.All();
    EXPECT_TRUE(load.IsValid()) << "there is no time-out";
    EXPECT_EQ(scenes.back(), "Untitled");

    root->runValueCleanOngoing = false;
    // Ten frames are enough because the scene is already loaded and only its activation was held
    // back.
    ASSERT_TRUE(RunUntil([&] { return !load.IsValid(); }, 10));
    EXPECT_EQ(scenes.back(), "LoadingScreen");

    // A new load has a message of its own.
    root->runValueCleanOngoing = true;
    load = engine::StartRoutine(root, MainBase::LoadScene("LoadingScreen"));
    // 700 frames are about 11.7 s. Together with the silent 9 s above this places the report
    // between the two.
    Frames(700);
    EXPECT_EQ(log.Count(stuck), 2);
    root->runValueCleanOngoing = false;
    // Gives the second load frames to activate before the fixture is torn down.
    Frames(5);
}

TEST_F(SceneLoader, ALoadThatFinishesInTimeWritesNothing) {
    engine::RoutineHandle load = engine::StartRoutine(root, MainBase::LoadScene("Level"));
    ASSERT_TRUE(RunUntil([&] { return !load.IsValid(); }, 30));
    EXPECT_EQ(scenes.back(), "Level");
    EXPECT_EQ(log.Count("Scene load stuck"), 0);
}

TEST_F(SceneLoader, TheRunValueClearerHoldsActivationWhileItRuns) {
    // This executer works on the shared scheduler and the no-kill one on a scheduler of its own.
    // That separation is what lets the clearer empty the shared one without touching the skills
    // that must run on.
    auto* skills = root->gameObject()->AddComponent<CountingSkills>();
    root->skillExecuter = skills;
    skills->UseScheduler(engine::RoutineScheduler::Shared());
    auto own = root->gameObject()->AddComponent<CountingSkills>();
    own->UseOwnScheduler();
    root->skillExecuterNoKill = own;
    // A skill on the shared scheduler and one on the no-kill executer's own.
    engine::RoutineHandle shared = engine::RoutineScheduler::Shared().Start(
        engine::MakeRoutine([]() -> engine::Routine { for (;;) co_await nullptr; }));
    // Both routines loop for ever, so neither can end by itself, and an invalid handle below means
    // that it was stopped.
    engine::RoutineHandle kept = own->routineScheduler->Start(
        engine::MakeRoutine([]() -> engine::Routine { for (;;) co_await nullptr; }));

    root->ClearRunValues();
    // The flag is up before the call returns, so there is no frame in which a waiting load could
    // activate among half-cleared values.
    EXPECT_TRUE(root->runValueCleanOngoing);
    EXPECT_FALSE(MainBase::ReadyToActivateScene());
    EXPECT_EQ(skills->killed, 1);
    EXPECT_EQ(own->killed, 0);
    Frames(1);
    EXPECT_FALSE(root->runValueCleanOngoing) << "one frame with a skill executer";
    EXPECT_TRUE(MainBase::ReadyToActivateScene());
    EXPECT_FALSE(shared.IsValid()) << "the shared scheduler is emptied";
    EXPECT_TRUE(kept.IsValid()) << "the no-kill executer's skills run on";
    // Nothing above ends this endless routine, so the test stops it itself.
    own->routineScheduler->Kill(kept);
}

TEST_F(SceneLoader, WithoutASkillExecuterTheClearerEndsInsideTheCall) {
    // With no executer there is no frame to wait for: the flag is down again on return, and a load
    // is not delayed.
    root->ClearRunValues();
    EXPECT_FALSE(root->runValueCleanOngoing);
}

// The mask is a plain integer so that values such as -1 or 64 can be tried. The set lists the
// sites that must all turn up, not just those that may.
struct SiteCase {
    std::int32_t mask;
    std::set<Site> possible;
};

TEST_F(SceneLoader, StartSitesComeFromTheAllowedMask) {
    const std::set<Site> all{Site::MiniScene_MiniTown, Site::MiniScene_SweetTown, Site::MiniScene_FossilMuseum,
                             Site::MiniScene_YouLeYuan, Site::MiniScene_Plante};
    // Bits 1 to 5 stand for the five sites in order, so 8 | 32 = 40 allows the museum and Plante.
    // 0 and -1 leave the choice open, while a mask that holds none of the five bits, such as 1 or
    // 64, falls back to MiniTown.
    const std::vector<SiteCase> cases{
        {2, {Site::MiniScene_MiniTown}},
        {4, {Site::MiniScene_SweetTown}},
        {8, {Site::MiniScene_FossilMuseum}},
        {16, {Site::MiniScene_YouLeYuan}},
        {32, {Site::MiniScene_Plante}},
        {8 | 32, {Site::MiniScene_FossilMuseum, Site::MiniScene_Plante}},
        {0, all},
        {-1, all},
        {1, {Site::MiniScene_MiniTown}},    // only bit 0: no candidate
        {64, {Site::MiniScene_MiniTown}},   // past the five sites
    };
    for (const SiteCase& c : cases) {
        SCOPED_TRACE(c.mask);
        std::set<Site> seen;
        for (int i = 0; i < 200; ++i) seen.insert(root->GetRandomStartingSite(static_cast<SiteFlags>(c.mask)));
        // Equality fails both for a site outside the mask and for an allowed one that was never
        // drawn in 200 tries.
        EXPECT_EQ(seen, c.possible);
    }
}

// A plain test without the fixture, because the lookup is static and needs no root.
TEST(SiteMusic, EachStartSiteHasItsTrack) {
    // Sites 1 to 5 have tracks of their own; 0, 6 and 200 lie outside that range and get the
    // general game music.
    const std::vector<std::pair<int, BackgroundMusic>> cases{
        {0, BackgroundMusic::Game},
        {1, BackgroundMusic::Game_MiniTown},
        {2, BackgroundMusic::Game_SweetTown},
        {3, BackgroundMusic::Game_FossiMuseum},
        {4, BackgroundMusic::Game_YouLeYuan},
        {5, BackgroundMusic::Game_Plante},
        {6, BackgroundMusic::Game},
        {200, BackgroundMusic::Game},
    };
    for (const auto& [site, music] : cases) {
        SCOPED_TRACE(site);
        EXPECT_EQ(Brivo::Main::GetBackgroundMusicBySite(static_cast<Site>(site)), music);
    }
}

}  // namespace

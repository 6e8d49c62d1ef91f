// What the run's context hands out for each of its members: the set one, else the one the game's
// libraries gave (read when asked), else the stand-in; and the scope the rigs hand their registry
// through, which gives back the context it found.
#include <gtest/gtest.h>

#include "app/resources/ResLoad.h"
#include "engine/scene/SceneObject.h"
#include "level/context/RunAudio.h"
#include "level/context/RunCameras.h"
#include "level/context/RunContext.h"
#include "level/context/RunHost.h"
#include "level/context/RunLoadingScreen.h"
#include "level/context/RunResources.h"
#include "level/context/RunScreens.h"
#include "level/site/SiteTemplate.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "tests/app/resources/support/AssetTestSupport.h"
#include "tests/support/RunResourcesScope.h"

namespace {

using Brivo::RunContext;

// A member the game's libraries fill: null reads the given one, whichever is given at the time of
// asking; a set one wins over it.
template <class T>
void ExpectGivenUnlessSet(const char* name, T* RunContext::*member, T& (RunContext::*reach)() const) {
    SCOPED_TRACE(name);
    T* const before = &T::Given();
    RunContext context;
    EXPECT_EQ(&(context.*reach)(), &T::Given()) << "null: the one the game's library gave";
    T givenByTest;
    T::Give(&givenByTest);
    EXPECT_EQ(&(context.*reach)(), &givenByTest) << "the slot is read when asked";
    T own;
    context.*member = &own;
    EXPECT_EQ(&(context.*reach)(), &own) << "set: the set one, whatever was given";
    T::Give(nullptr);
    EXPECT_EQ(&(context.*reach)(), &own);
    context.*member = nullptr;
    EXPECT_EQ(&(context.*reach)(), &T::None()) << "nothing given: the stand-in";
    T::Give(before == &T::None() ? nullptr : before);
}

// A member handed over as its service comes up: null reads the stand-in.
template <class T>
void ExpectNoneUnlessSet(const char* name, T* RunContext::*member, T& (RunContext::*reach)() const) {
    SCOPED_TRACE(name);
    RunContext context;
    EXPECT_EQ(&(context.*reach)(), &T::None());
    T own;
    context.*member = &own;
    EXPECT_EQ(&(context.*reach)(), &own);
}

TEST(RunContextMembers, EachNullMemberReadsTheGivenOneOrTheStandInAndASetOneWins) {
    ExpectGivenUnlessSet("host", &RunContext::host, &RunContext::Host);
    ExpectGivenUnlessSet("resources", &RunContext::resources, &RunContext::Resources);
    ExpectGivenUnlessSet("audio", &RunContext::audio, &RunContext::Audio);
    ExpectGivenUnlessSet("loading screen", &RunContext::loadingScreen, &RunContext::LoadingScreen);
    ExpectNoneUnlessSet("cameras", &RunContext::cameras, &RunContext::Cameras);
    ExpectNoneUnlessSet("screens", &RunContext::screens, &RunContext::Screens);
}

TEST(RunContextMembers, TheInstalledContextIsTheCurrentOneUntilCleared) {
    const RunContext previous = RunContext::Current();
    Brivo::RunHost host;
    RunContext::Install({.host = &host});
    EXPECT_EQ(&RunContext::Current().Host(), &host);
    RunContext::Clear();
    EXPECT_EQ(RunContext::Current().host, nullptr);
    EXPECT_EQ(&RunContext::Current().Host(), &Brivo::RunHost::Given());
    RunContext::Install(previous);
}

// The rigs' registry objects are never the registry in place: the run reaches them through the
// scope's context alone.
class RegistryScope : public apptest::AssetTest {
protected:
    // An inactive registry: not woken, so not the one in place.
    static Brivo::ResLoad* Registry(const char* name) {
        engine::SceneObject* object = engine::SceneObject::Create(name);
        object->SetActive(false);
        auto* registry = object->AddComponent<Brivo::ResLoad>();
        registry->GeneralConfigs = std::make_shared<Brivo::GeneralConfigsAsset>();
        return registry;
    }
};

TEST_F(RegistryScope, TheRunReachesTheScopesRegistryAndGetsItsContextBack) {
    const RunContext previous = RunContext::Current();
    struct Rig : Brivo::RunCameras {} rig;
    Brivo::RunHost host;
    RunContext::Install({.cameras = &rig, .host = &host});
    Brivo::ResLoad* outer = Registry("Outer");
    Brivo::ResLoad* inner = Registry("Inner");
    const auto town = std::make_shared<Brivo::SiteTemplate>();
    outer->SiteTemplates[static_cast<std::size_t>(Brivo::Enums::Site::MiniScene_MiniTown)] = town;
    {
        const runtest::RunResourcesScope outerScope(*outer);
        const RunContext& context = RunContext::Current();
        EXPECT_EQ(context.cameras, &rig);
        EXPECT_EQ(context.host, &host);
        EXPECT_EQ(&context.Resources(), &outerScope.resources());
        EXPECT_EQ(context.Resources().GeneralConfigs(), outer->GeneralConfigs.get());
        EXPECT_EQ(context.Resources().SiteTemplateOf(Brivo::Enums::Site::MiniScene_MiniTown), town);
        EXPECT_NE(Brivo::ResLoad::instance.Get(), outer) << "the registry's global stays as it was";
        {
            const runtest::RunResourcesScope innerScope(*inner);
            EXPECT_EQ(RunContext::Current().Resources().GeneralConfigs(), inner->GeneralConfigs.get());
            EXPECT_EQ(RunContext::Current().host, &host);
        }
        EXPECT_EQ(&RunContext::Current().Resources(), &outerScope.resources()) << "the inner scope gives the outer one back";
    }
    EXPECT_EQ(RunContext::Current().cameras, &rig);
    EXPECT_EQ(RunContext::Current().host, &host);
    EXPECT_EQ(RunContext::Current().resources, nullptr);
    RunContext::Install(previous);
}

}  // namespace

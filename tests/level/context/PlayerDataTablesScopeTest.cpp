// The host the rigs give the player's data: the tables from the rig's registry object, everything
// else from the host that was there, and that host back once the scope ends, nested or not.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/resources/ResLoad.h"
#include "core/enums/AttributeType.h"
#include "engine/platform/MT19937.h"
#include "engine/scene/SceneObject.h"
#include "playerdata/host/PlayerDataHost.h"
#include "playerdata/tables/CharacterInfoAsset.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "playerdata/tables/MissionsAsset.h"
#include "tests/app/resources/support/AssetTestSupport.h"
#include "tests/support/PlayerDataTablesScope.h"

namespace {

using runtest::PlayerDataTablesScope;
using Varnel::PlayerDataHost;

// A host with tables of its own and a record of what reached it.
class RecordingHost final : public PlayerDataHost {
public:
    bool IsMainThread() const override { return true; }
    // The overrides are const and return nothing, so the log is the only trace that a call came
    // through. Each one adds its own text, with its arguments where it has some.
    void MainThreadIsThisThread() const override { calls.push_back("main thread"); }
    engine::MT19937* AppRandom() const override { return &random; }
    // The result depends on the role id alone, so a right answer shows that the id arrived: role 3
    // gives 30.
    std::int32_t RoleAttributeLevel(Brivo::AttributeType, std::int32_t roleId) const override { return roleId * 10; }
    void FollowLegacyLanguage(const std::string& name, const std::string& nativeName) const override {
        calls.push_back("language " + name + "/" + nativeName);
    }
    void UpdateCoinsText(bool animateIcon) const override { calls.push_back(animateIcon ? "coins animated" : "coins"); }
    void CoinPickedUp() const override { calls.push_back("coin"); }
    Brivo::GeneralConfigsAsset* GeneralConfigs() const override { return &configs; }
    Brivo::MissionsAsset* Missions() const override { return &missions; }

    // Mutable because the const overrides hand out non-const pointers to these members and append
    // to the log.
    mutable engine::MT19937 random;
    mutable Brivo::GeneralConfigsAsset configs;
    mutable Brivo::MissionsAsset missions;
    mutable std::vector<std::string> calls;
};

// Each test runs with a fresh RecordingHost in place, so whatever a scope passes on ends up in
// that test's own log.
class TablesScope : public apptest::AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        // Read before SetHost: afterwards Get() would return the recording host, and TearDown
        // would have nothing older to go back to.
        before_ = &PlayerDataHost::Get();
        PlayerDataHost::SetHost(&recording);
    }
    void TearDown() override {
        // The recording host is a member of the fixture and dies with it, so the host in place
        // must stop pointing at it here.
        PlayerDataHost::SetHost(before_);
        AssetTest::TearDown();
    }
    // An inactive registry: not woken, so not the one in place.
    static Brivo::ResLoad* Registry(const char* name) {
        // The object is switched off before the component is added. The other way round, the
        // registry would wake on an active object and put itself in place.
        engine::SceneObject* object = engine::SceneObject::Create(name);
        object->SetActive(false);
        return object->AddComponent<Brivo::ResLoad>();
    }

    RecordingHost recording;

private:
    const PlayerDataHost* before_ = nullptr;
};

TEST_F(TablesScope, AnswersTheTablesFromTheRegistryAndPassesTheRestOn) {
    Brivo::ResLoad* registry = Registry("Registry");
    registry->GeneralConfigs = std::make_shared<Brivo::GeneralConfigsAsset>();
    registry->characterInfoAsset = std::make_shared<Brivo::CharacterInfoAsset>();
    const PlayerDataTablesScope scope(*registry);
    const PlayerDataHost& host = PlayerDataHost::Get();
    // The scope is itself the host in place, so the checks below on host are checks on the scope's
    // own answers.
    ASSERT_EQ(&host, &scope);

    // The pointers are untyped so that tables of different classes fit in one array; only their
    // addresses are compared.
    struct Case {
        const char* table;
        const void* got;
        const void* want;
    };
    // The answers are taken while this array is built, when the registry holds just the tuning and
    // the characters. The recording host has a missions table of its own, so the null wanted for
    // missions rules out a fallback to it.
    const Case cases[] = {
        {"tuning", host.GeneralConfigs(), registry->GeneralConfigs.get()},
        {"characters", host.Characters(), registry->characterInfoAsset.get()},
        // Missing in the registry: missing, not the table of the host before.
        {"missions", host.Missions(), nullptr},
        {"save limits", host.SaveValueLimits(), nullptr},
        {"mission details", host.MissionDetails(), nullptr},
        {"currencies", host.Currencies(), nullptr},
        {"themes", host.Themes(), nullptr},
        {"accessories", host.Accessories(), nullptr},
        {"mission fixes", host.MissionFixes(), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        EXPECT_EQ(c.got, c.want);
    }
    // A table the registry gets later is the one answered.
    registry->missionsAsset = std::make_shared<Brivo::MissionsAsset>();
    // The same call gave null above, so the scope reads the registry at each call and keeps no
    // copy from its construction.
    EXPECT_EQ(host.Missions(), registry->missionsAsset.get());

    EXPECT_TRUE(host.IsMainThread());
    EXPECT_EQ(host.AppRandom(), &recording.random);
    // The recording host ignores the attribute, so a default one will do; 3 * 10 = 30 comes from
    // its formula.
    EXPECT_EQ(host.RoleAttributeLevel(Brivo::AttributeType{}, 3), 30);
    host.MainThreadIsThisThread();
    host.FollowLegacyLanguage("de", "Deutsch");
    host.UpdateCoinsText(true);
    host.CoinPickedUp();
    // Comparing the whole list checks order and count as well: a call dropped, doubled or answered
    // by the scope itself would show.
    EXPECT_EQ(recording.calls,
              (std::vector<std::string>{"main thread", "language de/Deutsch", "coins animated", "coin"}));
    EXPECT_EQ(Brivo::ResLoad::instance.Get(), nullptr) << "the registry's globals stay as they were";
    // The base class has a static slot of its own, so it is checked apart from the one in ResLoad.
    EXPECT_EQ(Varnel::ResLoadBase::_instance.Get(), nullptr);
}

// Both registries get their own tuning table, so the address returned tells which scope answered.
TEST_F(TablesScope, GivesBackTheHostItFoundNestedToo) {
    Brivo::ResLoad* outer = Registry("Outer");
    Brivo::ResLoad* inner = Registry("Inner");
    outer->GeneralConfigs = std::make_shared<Brivo::GeneralConfigsAsset>();
    inner->GeneralConfigs = std::make_shared<Brivo::GeneralConfigsAsset>();
    {
        const PlayerDataTablesScope outerScope(*outer);
        EXPECT_EQ(PlayerDataHost::Get().GeneralConfigs(), outer->GeneralConfigs.get());
        {
            const PlayerDataTablesScope innerScope(*inner);
            EXPECT_EQ(&PlayerDataHost::Get(), &innerScope);
            EXPECT_EQ(PlayerDataHost::Get().GeneralConfigs(), inner->GeneralConfigs.get());
            PlayerDataHost::Get().CoinPickedUp();
            // The call goes from the inner scope to the outer one and on to the recording host.
            // One single entry means neither scope swallowed or repeated it.
            EXPECT_EQ(recording.calls, std::vector<std::string>{"coin"}) << "passed on through the outer scope";
        }
        EXPECT_EQ(&PlayerDataHost::Get(), &outerScope) << "the inner scope gives the outer one back";
        EXPECT_EQ(PlayerDataHost::Get().GeneralConfigs(), outer->GeneralConfigs.get());
    }
    EXPECT_EQ(&PlayerDataHost::Get(), &recording);
    // With both scopes ended, the tuning is the recording host's own table again, no longer one
    // from a registry.
    EXPECT_EQ(PlayerDataHost::Get().GeneralConfigs(), &recording.configs);
}

}  // namespace

// Start-up: the four commands in order on the test channel, login and channel initialisation
// retried every 3 s, and the remote configuration step.
#include <mutex>

#include "engine/render/RenderModule.h"
#include "framework/command/TaskCommandQueue.h"
#include "meta/abtest/LoadCloudConfigCommand.h"
#include "meta/app/GameStartIn.h"
#include "meta/startup/LoginCommand.h"
#include "meta/startup/MetaStartUp.h"
#include "meta/startup/SyncCloudArchiveCommand.h"
#include "tests/meta/MetaTestSupport.h"
#include "ui/UIFramework.h"
#include "ui/UIManger.h"

namespace {

using Brivo::App;

class StartUpTest : public metatest::MetaTest {
protected:
    // Runs one command in a queue of its own; answers whether it completed.
    std::shared_ptr<MorvaneUtils::TaskCommandQueue> RunAlone(std::shared_ptr<MorvaneUtils::ITaskCommand> command) {
        // The caller keeps the returned queue alive while the command waits for an answer.
        // Completion shows in completed_, so a test that calls this in a loop has to set the flag
        // back to false before each call.
        auto queue = std::make_shared<MorvaneUtils::TaskCommandQueue>();
        queue->Add(std::move(command));
        queue->Execute([this] { completed_ = true; });
        return queue;
    }
    bool completed_ = false;
};

TEST_F(StartUpTest, TestChannelRunsLoginArchiveUiAndRemoteConfigurationInOrder) {
    SetChannel(Pellon::AppChannel::Test);
    engine::RenderModule::Install();  // the UI camera carries a render camera
    MorvaneUI::RegisterUIFramework();
    MorvaneUI::RegisterUIContent();
    engine::SceneObject::Create("GameStart")->AddComponent<Brivo::GameStartIn>();

    // A snapshot taken at each progress notice, so that the order of the commands can be read from
    // what had become true by then.
    struct Step {
        float progress;
        bool signedIn, archive, ui;
    };
    std::vector<Step> steps;
    // Database() throws as long as no archive is loaded, so the exception itself serves as the
    // answer "not yet".
    auto archiveLoaded = [] {
        try {
            Brivo::ArchiveKit::Database();
            return true;
        } catch (const MorvaneUtils::FrameworkError&) {
            return false;
        }
    };
    std::vector<std::string> logged;
    std::mutex loggedLock;  // the log may be written from worker threads
    const auto logHook = engine::Log::AddCallback([&](const std::string& text, const std::string&, engine::LogType) {
        std::lock_guard lock(loggedLock);
        logged.push_back(text);
    });
    bool done = false;
    auto queue = Brivo::MetaStartUp::Run([&] { done = true; }, [&](float p) {
        // Before login the user id is "sdk_user_player"; any other value means that the login step
        // has run.
        steps.push_back({p, App::SDKUserID != "sdk_user_player", archiveLoaded(), MorvaneUI::UIManger::HasInstance()});
    });
    for (int i = 0; i < 10 && !done; ++i) Frames();
    // Removed before the first assertion, because a failing ASSERT leaves the function and the
    // hook would go on writing to destroyed locals. It also allows `logged` to be read below
    // without the lock.
    engine::Log::RemoveCallback(logHook);
    ASSERT_TRUE(done) << steps.size();
    for (const auto& line : logged) EXPECT_EQ(line.find(App::SDKUserID), std::string::npos) << "user id in clear: " << line;

    ASSERT_EQ(steps.size(), 5u);
    // Row i is the state after i commands: nothing, then login, archive, UI. The fourth command,
    // the remote configuration, changes none of the three flags, so the last two rows are equal.
    // Four commands give five notices, from 0 to 1 in steps of 0.25.
    const bool want[5][3] = {{false, false, false}, {true, false, false}, {true, true, false}, {true, true, true}, {true, true, true}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(steps[i].progress, i / 4.0f);
        EXPECT_EQ(steps[i].signedIn, want[i][0]);
        EXPECT_EQ(steps[i].archive, want[i][1]);
        EXPECT_EQ(steps[i].ui, want[i][2]);
    }
    EXPECT_EQ(Brivo::ABTest::rc_is_firebase, "0") << "the test channel keeps the switches' defaults";

    // A few more frames give the save time to reach storage before it is read back.
    Frames(3);
    const auto stored = StoredJson(App::SDKUserID);
    ASSERT_TRUE(stored.is_object());
    EXPECT_EQ(stored["UserID"], App::SDKUserID);
    EXPECT_EQ(stored["EquipRoleID"], 1001);
    EXPECT_EQ(stored["Roles"][0]["roleID"], 1001);
    EXPECT_EQ(stored["ThemeLevel"], 1);
    EXPECT_EQ(stored["IsShake"], true);
}

TEST_F(StartUpTest, FailingInitialisationAndLoginAreRetriedEveryThreeSeconds) {
    UseScriptedChannel();
    // Two failures each, then success. Initialisation is tried at 0, 3 and 6 s; login follows the
    // successful one at 6 s and is tried again at 9 and 12 s. That makes three calls of each kind.
    Channel().initFailures = 2;
    Channel().loginFailures = 2;
    auto queue = RunAlone(std::make_shared<Brivo::LoginCommand>());
    for (int i = 0; i < 200 && !completed_; ++i) Frames();
    ASSERT_TRUE(completed_);
    EXPECT_EQ(App::SDKUserID, "GAID-0001");

    std::vector<double> loginTimes;
    int inits = 0;
    for (const auto& call : Channel().calls) {
        if (call == "InitSdk") ++inits;
        if (call.rfind("Login@", 0) == 0) loginTimes.push_back(std::stod(call.substr(6)));
    }
    EXPECT_EQ(inits, 3);
    ASSERT_EQ(loginTimes.size(), 3u);
    // The tolerance allows for retries that fall on frame boundaries rather than on the exact
    // second.
    EXPECT_NEAR(loginTimes[0], 6.0, 0.25) << "two failed initialisations, 3 s apart";
    EXPECT_NEAR(loginTimes[1] - loginTimes[0], 3.0, 0.25);
    EXPECT_NEAR(loginTimes[2] - loginTimes[1], 3.0, 0.25);
}

TEST_F(StartUpTest, RemoteConfigurationIsAskedOnlyOnOverseasChannels) {
    for (const auto channel : {sdktest::kRecordingChannel, Pellon::AppChannel::Google}) {
        // Both passes run in one fixture, so the state is cleared, and the channel is chosen
        // before the SDK instance is asked for.
        Reset();
        SetChannel(channel);
        Pellon::PellonSdk::Instance();
        completed_ = false;
        auto queue = RunAlone(std::make_shared<Brivo::LoadCloudConfigCommand>());
        const bool overseas = channel == Pellon::AppChannel::Google;
        EXPECT_EQ(completed_, !overseas) << "elsewhere it completes at once";
        // The channel stores the answer callback only when the command asks for the configuration.
        // On the overseas channel nobody has called it yet, which is why the command is still
        // waiting.
        EXPECT_EQ(static_cast<bool>(Channel().remoteConfig), overseas);
    }
}

TEST_F(StartUpTest, CachedConfigurationOfThisVersionIsUsedWithoutAskingAndOlderOnesAreDropped) {
    // 137300 is the version the command accepts as current. One below it, 137299, must lose its
    // cached text, fall back to the default "0" and ask again.
    for (const int version : {137300, 137299}) {
        Reset();
        engine::Prefs::Shared().SetString("firebaseData", "{\"rc_showbanner\":\"1\"}");
        engine::Prefs::Shared().SetInt("fire_base_version", version);
        SetChannel(Pellon::AppChannel::Google);
        Pellon::PellonSdk::Instance();
        completed_ = false;
        auto queue = RunAlone(std::make_shared<Brivo::LoadCloudConfigCommand>());
        const bool current = version == 137300;
        EXPECT_EQ(completed_, current);
        EXPECT_EQ(Brivo::ABTest::rc_showbanner, current ? "1" : "0");
        EXPECT_EQ(static_cast<bool>(Channel().remoteConfig), !current);
        EXPECT_EQ(engine::Prefs::Shared().HasKey("firebaseData"), current);
    }
}

TEST_F(StartUpTest, RemoteAnswersAreCachedAppliedAndReportedAndBrokenOnesStillComplete) {
    struct Case {
        const char* answer;
        const char* banner;
        const char* firebase;
        bool cached;
    };
    // The number 1 is taken like the text "1". An empty value leaves the switch at its default,
    // yet the answer still counts as received and is cached. An empty object, an empty text and
    // broken JSON change no switch and store nothing.
    const Case cases[] = {
        {"{\"rc_showbanner\":\"1\"}", "1", "1", true},
        {"{\"rc_showbanner\":1}", "1", "1", true},
        {"{\"rc_showbanner\":\"\"}", "0", "1", true},
        {"{}", "0", "0", false},
        {"", "0", "0", false},
        {"not json", "0", "0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Reset();
        // Without this the answer cached by the previous case would be used directly, the channel
        // would not be asked, and remoteConfig below would be empty.
        engine::Prefs::Shared().DeleteAll();
        SetChannel(Pellon::AppChannel::Google);
        Pellon::PellonSdk::Instance();
        completed_ = false;
        auto queue = RunAlone(std::make_shared<Brivo::LoadCloudConfigCommand>());
        ASSERT_TRUE(Channel().remoteConfig);
        // Plays the part of the service by calling the stored callback; the command completes
        // within this call.
        Channel().remoteConfig(c.answer);
        EXPECT_TRUE(completed_);
        EXPECT_EQ(Brivo::ABTest::rc_showbanner, c.banner);
        EXPECT_EQ(Brivo::ABTest::rc_is_firebase, c.firebase);
        EXPECT_EQ(engine::Prefs::Shared().HasKey("firebaseData"), c.cached);
        // The version is written even when the answer was unusable, so the number alone does not
        // show that a cached text exists.
        EXPECT_EQ(engine::Prefs::Shared().GetInt("fire_base_version"), 137300);
        // The switches are reported once per answer, with the values in force: the case with the
        // empty text reports "0", not "".
        ASSERT_EQ(Channel().userProperties.size(), 1u);
        const Pellon::PelValue* banner = Channel().userProperties[0].Find(std::string("rc_showbanner"));
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(Pellon::ToText(*banner), c.banner);
    }
}

TEST_F(StartUpTest, CloudArchiveReplacesTheLocalFileOnlyWhenNewerOrNeverSynchronised) {
    struct Case {
        std::int64_t local;
        bool downloads;
    };
    // The cloud holds version 3. A local 2 is older and is replaced, 3 and 4 are kept, and -1
    // stands for no recorded version, which also downloads.
    for (const Case c : {Case{-1, true}, Case{2, true}, Case{3, false}, Case{4, false}}) {
        SCOPED_TRACE(c.local);
        Reset();
        engine::Prefs::Shared().DeleteAll();
        if (c.local >= 0) Brivo::ArchiveKit::WriteCloudArchiveLocalVersion("sdk_user_player", c.local);
        UseScriptedChannel();
        // The unrelated key has the higher version 9. If it were picked by mistake, the local
        // versions 3 and 4 would download too.
        Channel().cloudKeys.KeyVersion = {{"other", 9}, {"user_data", 3}};
        Channel().cloudContent = "{\"__Version\":1001,\"Coin\":77}";
        completed_ = false;
        auto command = std::make_shared<Brivo::SyncCloudArchiveCommand>();
        auto queue = RunAlone(command);
        EXPECT_TRUE(completed_) << "queued as a step it completes at once";
        std::error_code ec;
        // Clears the path so that a file found afterwards can only come from the call below. The
        // error code keeps an absent file from throwing.
        std::filesystem::remove(SavePath(), ec);
        command->InitializeCloudArchive();
        EXPECT_EQ(std::filesystem::exists(SavePath()), c.downloads);
        if (c.downloads) {
            // Opening the archive reads the downloaded file; 77 coins show that its content
            // arrived and not just some file.
            OpenArchive();
            EXPECT_EQ(Brivo::ArchiveKit::Coin(), 77);
        }
    }
}

}  // namespace

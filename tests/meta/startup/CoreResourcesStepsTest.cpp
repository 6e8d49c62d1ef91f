// The start-up steps around the core resources (loading them into the blackboard, the sound-effect
// player made from them) and the canvases fitted to the screen's shape by the UI step.
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/assetgroup/AssetsGroupings.h"
#include "framework/command/TaskCommandQueue.h"
#include "framework/localization/Localize.h"
#include "meta/app/AppCoreSource.h"
#include "meta/app/Blackboard.h"
#include "meta/sound/Sounds.h"
#include "meta/startup/InitializeSoundsCommand.h"
#include "meta/startup/InitializeUICommand.h"
#include "meta/startup/LoadCoreSourceCommand.h"
#include "meta/ui/UIBinding.h"
#include "tests/engine/assets/AssetTestSupport.h"
#include "tests/meta/MetaTestSupport.h"
#include "tests/playerdata/LogCapture.h"
#include "ui/UICanvas.h"
#include "ui/UIFramework.h"
#include "ui/UIManger.h"

namespace {

using Brivo::App;

// A silent mono WAV of `samples` samples at 8 kHz.
std::string Wav(int samples) {
    // Emits the low `bytes` bytes of v, least significant first, as the numeric fields of a RIFF
    // file require: le(8000, 4) gives 40 1F 00 00.
    auto le = [](std::uint32_t v, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        return out;
    };
    // Two bytes for each 16-bit sample: 8000 samples make 16000 bytes of data, one second of sound
    // at 8 kHz.
    const std::uint32_t data = static_cast<std::uint32_t>(samples) * 2;
    // The RIFF size counts what follows its own field: "WAVE" (4), the fmt chunk (8 + 16) and the
    // data header (8) make 36, so 8000 samples give 16036. The byte rate 16000 and the block size
    // 2 follow from 8000 mono samples of 16 bits; a change to the format has to change them
    // together.
    return "RIFF" + le(36 + data, 4) + "WAVE" + "fmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(8000, 4) + le(16000, 4) +
           le(2, 2) + le(16, 2) + "data" + le(data, 4) + std::string(data, '\0');
}

// Runs the core-resource steps against a temporary content folder. A test first calls
// UseContent(), then OpenArchive() if the step should find a stored volume, then Run(), and turns
// frames until completed_ is set. The steps find the blackboard already in the scene, since
// SetUp() puts it there.
class CoreSteps : public metatest::MetaTest {
protected:
    // The base goes first, since the audio module, the registered type and the blackboard object
    // are set up on top of it. AppCoreSource has to be registered before a load, because the asset
    // written by UseContent() names it in "$type".
    void SetUp() override {
        MetaTest::SetUp();
        engine::AudioModule::Install();
        Brivo::AppCoreSource::RegisterType();
        engine::SceneObject* board = engine::SceneObject::Create("Blackboard");
        board->AddComponent<Brivo::Blackboard>()->Initialize();
    }
    // The sound player is a static instance that outlives the fixture, so it is dropped here;
    // otherwise HasInstance() in the next test could speak of this one's player.
    void TearDown() override {
        Brivo::Sounds::SetInstanceNull();
        content_.reset();
        MetaTest::TearDown();
    }
    // Fills a fresh content folder. Without the core source both the asset and its clip grouping
    // are absent while the two WAV files stay, so the load fails on its very first asset. The
    // clips differ in length, 8000 against 16000 samples, so a test can tell which one a source
    // received.
    void UseContent(bool withCoreSource) {
        std::map<std::string, std::string> files{{"Audio/Open.wav", Wav(8000)}, {"Audio/Hit.wav", Wav(16000)}};
        if (withCoreSource) {
            files["Assets/GameData/AASources/AppCoreSource.asset"] = R"({"$type": "AppCoreSource", "Sounds": "Audio/Sfx.asset"})";
            // The two lists pair up by position: "BoxSongOpen" takes Audio/Open.wav and
            // "sfx_light_hit" takes Audio/Hit.wav. Reordering one list alone swaps the sounds.
            files["Audio/Sfx.asset"] = R"({"$type": "AudioClipGrouping", "m_Paths": ["BoxSongOpen", "sfx_light_hit"],
                                           "m_Objects": ["Audio/Open.wav", "Audio/Hit.wav"]})";
        }
        // Held in a member so that the folder exists for as long as the test may still load from
        // it.
        content_ = std::make_unique<assettest::TempContent>(files);
        engine::AssetStore::SetContentRoot(content_->root());
        engine::AssetStore::SetDeterministicFrames(1);
    }
    // Hands back the running queue, which the caller has to keep in a local until completion. The
    // load spans frames, and a command released before its answer arrives never reports
    // completion, as ACoreLoadOutlivedByItsCommandAnswersNobody shows.
    std::shared_ptr<MorvaneUtils::TaskCommandQueue> Run(std::vector<std::shared_ptr<MorvaneUtils::ITaskCommand>> commands) {
        auto queue = std::make_shared<MorvaneUtils::TaskCommandQueue>();
        for (auto& c : commands) queue->Add(std::move(c));
        queue->Execute([this] { completed_ = true; });
        return queue;
    }
    // Set by the completion callback of Run(). GoogleTest builds a new fixture object for each
    // test, so it starts out false without a reset.
    bool completed_ = false;
    std::unique_ptr<assettest::TempContent> content_;
};

TEST_F(CoreSteps, CoreResourcesReachTheBlackboardAndTheSoundPlayerGetsOneSourcePerClip) {
    UseContent(true);
    OpenArchive();
    // A volume other than 1.0, which a player made without an archive uses; finding 0.25 on the
    // sources therefore proves that the stored setting was read.
    Brivo::ArchiveKit::SetSfxVolume(0.25f, false);
    auto queue = Run({std::make_shared<Brivo::LoadCoreSourceCommand>(), std::make_shared<Brivo::InitializeSoundsCommand>()});
    EXPECT_FALSE(completed_) << "the load completes in a later frame";
    // The limit of ten turns makes a load that never ends fail at the assertion below instead of
    // hanging the test run.
    for (int i = 0; i < 10 && !completed_; ++i) Frames();
    ASSERT_TRUE(completed_);

    ASSERT_TRUE(App::Blackboard()->CoreSource);
    ASSERT_TRUE(Brivo::Sounds::HasInstance());
    Brivo::Sounds* sounds = Brivo::Sounds::Instance();
    ASSERT_EQ(sounds->SourceMap().size(), 2u);
    for (const auto& [key, source] : sounds->SourceMap()) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(source.Get());
        EXPECT_FLOAT_EQ(source->volume, 0.25f);
        EXPECT_FALSE(source->loop);
        EXPECT_FALSE(source->isPlaying()) << "not playing at creation";
    }
    // 8000 samples identify Audio/Open.wav, so key and clip were paired correctly and not merely
    // counted.
    EXPECT_EQ(sounds->SourceMap().at("BoxSongOpen")->clip()->samples(), 8000);
}

TEST_F(CoreSteps, MissingCoreResourcesAreReportedAndStartUpGoesOnWithASilentPlayer) {
    testing_support::LogCapture log;
    UseContent(false);
    OpenArchive();
    auto queue = Run({std::make_shared<Brivo::LoadCoreSourceCommand>(), std::make_shared<Brivo::InitializeSoundsCommand>()});
    for (int i = 0; i < 10 && !completed_; ++i) Frames();
    ASSERT_TRUE(completed_) << "the queue is not held by a missing asset";
    // The failed load leaves the blackboard's entry empty, and the sound step that follows still
    // creates its player, only with no sources in it.
    EXPECT_FALSE(App::Blackboard()->CoreSource);
    EXPECT_TRUE(log.Has("core resources not loaded 'Assets/GameData/AASources/AppCoreSource.asset'")) << log.All();
    ASSERT_TRUE(Brivo::Sounds::HasInstance());
    EXPECT_TRUE(Brivo::Sounds::Instance()->SourceMap().empty());
    Brivo::Sounds::Instance()->Play(Brivo::SoundName::BoxSongOpen);  // silently nothing
}

TEST_F(CoreSteps, ACoreLoadOutlivedByItsCommandAnswersNobody) {
    UseContent(true);
    bool completed = false;
    auto command = std::make_shared<Brivo::LoadCoreSourceCommand>();
    // Executed directly, without a queue, so this pointer is the sole owner and the reset below
    // destroys the command while its load is pending.
    command->Execute([&] { completed = true; });
    command.reset();  // the queue that held it is gone
    // Gives the load time to finish. Its answer must then neither call the callback, which refers
    // to a local of this test, nor fill the blackboard.
    Frames(5);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(App::Blackboard()->CoreSource);
}

TEST_F(CoreSteps, SoundsBeforeTheArchiveStillCompleteAtFullVolume) {
    testing_support::LogCapture log;
    UseContent(true);
    // OpenArchive() is left out on purpose: the sound step finds no stored volume, logs that, and
    // falls back to 1.0 instead of stopping the queue.
    auto queue = Run({std::make_shared<Brivo::LoadCoreSourceCommand>(), std::make_shared<Brivo::InitializeSoundsCommand>()});
    for (int i = 0; i < 10 && !completed_; ++i) Frames();
    ASSERT_TRUE(completed_) << "the queue is not held by a step out of order";
    EXPECT_TRUE(log.Has("sound effects before the archive")) << log.All();
    ASSERT_EQ(Brivo::Sounds::Instance()->SourceMap().size(), 2u);
    EXPECT_FLOAT_EQ(Brivo::Sounds::Instance()->SourceMap().begin()->second->volume, 1.0f);
}

TEST_F(CoreSteps, SoundsPlayNowLaterOrOverlappingAndFollowTheVolume) {
    UseContent(true);
    OpenArchive();
    auto queue = Run({std::make_shared<Brivo::LoadCoreSourceCommand>(), std::make_shared<Brivo::InitializeSoundsCommand>()});
    for (int i = 0; i < 10 && !completed_; ++i) Frames();
    ASSERT_TRUE(completed_);
    Brivo::Sounds* sounds = Brivo::Sounds::Instance();
    // Kept as plain pointers so that the end of the test can check that the map still holds the
    // very same source.
    engine::AudioSource* open = sounds->SourceMap().at("BoxSongOpen").Get();
    engine::AudioSource* hit = sounds->SourceMap().at("sfx_light_hit").Get();

    sounds->Play(Brivo::SoundName::BoxSongOpen);
    EXPECT_TRUE(open->isPlaying());
    EXPECT_FALSE(hit->isPlaying());

    // A delayed play starts nothing at once. At 0.1 s a frame, two frames reach 0.2 s, short of
    // 0.35, and three more reach 0.5 s, past it.
    sounds->Play(Brivo::SoundName::sfx_light_hit, 0.35f);
    EXPECT_FALSE(hit->isPlaying());
    Frames(2);
    EXPECT_FALSE(hit->isPlaying()) << "0.2 s of 0.35";
    Frames(3);
    EXPECT_TRUE(hit->isPlaying());

    // The source is still playing from the first Play(); the one-shot is counted on the same
    // source and lies over that sound.
    sounds->PlayOneShot(Brivo::SoundName::BoxSongOpen);
    EXPECT_EQ(open->oneShotCount(), 1);

    // The new volume has to reach sources that already exist, including both that have been
    // started, and ApplyVolume() is the call that carries it to them.
    sounds->SfxVolume = 0.5f;
    sounds->ApplyVolume();
    EXPECT_FLOAT_EQ(open->volume, 0.5f);
    EXPECT_FLOAT_EQ(hit->volume, 0.5f);

    // Opened only now, so the error count covers nothing but the repeated key. That call must
    // leave the first source in place, which the pointer comparison confirms.
    testing_support::LogCapture log;
    sounds->CreateSourceComponent("BoxSongOpen", nullptr);
    EXPECT_EQ(log.Errors(), 1) << "a second clip under one key";
    EXPECT_EQ(sounds->SourceMap().at("BoxSongOpen").Get(), open);
}

class UiStep : public metatest::MetaTest {
protected:
    // The screen size is static state; without the reset the last case's 1080x1920 would carry
    // over into later tests.
    void TearDown() override {
        engine::Screen::ResetForTests();
        MetaTest::TearDown();
    }
};

TEST_F(UiStep, EveryCanvasMatchesHeightOnTabletsWidthOnListedPhonesAndStaysOtherwise) {
    struct Case {
        int width, height;
        float match;  // < 0: as authored
    };
    // 750x1334 and 1080x1920 have nearly the same shape, about 1.78, yet only the first is matched
    // to width, so a phone's ratio alone does not decide the outcome. The tablets appear both in
    // landscape and in portrait.
    for (const Case& c : {Case{2048, 1536, 1}, Case{1668, 2388, 1}, Case{1620, 2160, 1}, Case{1170, 2532, 0},
                          Case{1284, 2778, 0}, Case{750, 1334, 0}, Case{828, 1792, 0}, Case{1080, 1920, -1}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        // The cases share one fixture, so each starts by clearing the previous UI and then
        // registers everything again, with the screen size set before the canvases exist.
        Reset();
        engine::RenderModule::Install();
        MorvaneUI::RegisterUIFramework();
        MorvaneUI::RegisterUIContent();
        MorvaneUI::RegisterUIBinding();
        engine::Screen::SetSize(c.width, c.height, 0);
        testing_support::LogCapture log;

        // The canvases as authored, before the step adapts them.
        MorvaneUI::UIManger::Initialize();
        std::map<MorvaneUI::CanvasLayer, float> authored;
        for (const auto& [layer, canvas] : MorvaneUI::UIManger::Canvases()) {
            ASSERT_TRUE(canvas.Get());
            ASSERT_TRUE(canvas->CanvasScaler.Get());
            authored[layer] = canvas->CanvasScaler->matchWidthOrHeight();
        }
        // With no canvases the loop further down would check nothing and the case would pass
        // unnoticed.
        ASSERT_FALSE(authored.empty());

        bool completed = false;
        auto command = std::make_shared<Brivo::InitializeUICommand>();
        command->Execute([&] { completed = true; });
        EXPECT_TRUE(completed);
        for (const auto& [layer, canvas] : MorvaneUI::UIManger::Canvases())
            EXPECT_EQ(canvas->CanvasScaler->matchWidthOrHeight(), c.match < 0 ? authored[layer] : c.match);
        // The notice is expected once per canvas, not once per run: an unlisted screen with n
        // canvases logs n lines, a listed one logs none.
        EXPECT_EQ(log.Count("This is an unknown device."), c.match < 0 ? static_cast<int>(authored.size()) : 0);
    }
}

TEST_F(UiStep, LanguageNoticesAfterTheManagerIsGoneTouchNothing) {
    engine::RenderModule::Install();
    MorvaneUI::RegisterUIFramework();
    MorvaneUI::RegisterUIContent();
    MorvaneUI::RegisterUIBinding();
    // Running the step twice covers a repeated subscription to the language notice as well as a
    // first one.
    for (int i = 0; i < 2; ++i) {
        auto command = std::make_shared<Brivo::InitializeUICommand>();
        command->Execute([] {});
    }
    Reset();  // the UI manager is destroyed; the language notice stays subscribed
    EXPECT_FALSE(MorvaneUI::UIManger::HasInstance());
    EXPECT_NO_THROW(MorvaneLocalize::Localize::InvokeLanguageChanged());  // the sanitizer watches the rest
    EXPECT_FALSE(MorvaneUI::UIManger::HasInstance()) << "a notice does not bring the manager back";
}

}  // namespace

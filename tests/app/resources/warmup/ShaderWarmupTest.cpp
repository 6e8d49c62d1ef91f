// Shader warm-up: one draw per shader and per keyword, in order, cut into 5 ms slices over frames,
// and the failures it reports while going on.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/resources/ShaderWarmup.h"
#include "engine/core/Stopwatch.h"
#include "engine/loop/Loop.h"
#include "engine/render/Material.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "tests/playerdata/LogCapture.h"

namespace {

using engine::RenderCommand;
using Varnel::ShaderWarmup;

// Time is simulated: the stopwatch reads a value computed from the number of passes the null
// backend has recorded. Slicing therefore depends only on drawMillis and not on the speed of the
// machine.
class ShaderWarmupTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Loop::ResetForTests();
        engine::Loop::SetFixedFrameTime(1.0 / 60.0);
        engine::SceneManager::ResetAll();
        // Reset, then install, so each test starts with an empty command list and the pass count
        // begins at zero.
        engine::RenderModule::ResetForTests();
        engine::RenderModule::Install();
        // Each pass set costs `drawMillis` of stopwatch time; nothing else takes any.
        engine::Stopwatch::SetTimeSource([this] {
            const auto passes = static_cast<double>(backend()->Count(RenderCommand::Kind::SetPass));
            // The source counts in ticks, 10,000 to a millisecond. Three passes at 2 ms give
            // 60,000 ticks, or 6 ms.
            return static_cast<std::int64_t>(passes * drawMillis * 10'000.0);
        });
    }
    void TearDown() override {
        // The time source captures the fixture and reads the backend, so it has to go before
        // either of them does.
        engine::Stopwatch::SetTimeSource({});
        // A test that stopped early may leave its routine suspended; it must not run on in the
        // next test.
        engine::RoutineScheduler::StopEverywhere();
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        engine::RenderModule::ResetForTests();
        engine::Loop::SetFixedFrameTime(0);
    }

    static engine::NullRenderBackend* backend() { return engine::RenderModule::nullBackend(); }

    // The keyword list may be left out, which gives a shader that is drawn only once, without
    // keywords.
    static ShaderWarmup::ShaderInfo Info(const std::string& shader, std::vector<std::string> keywords = {}) {
        return {std::make_shared<engine::Shader>(shader), std::move(keywords)};
    }

    // Runs the routine to its end; the number of draws made in each frame, the start's own first.
    std::vector<int> Run(ShaderWarmup& warmup, int frameLimit = 50) {
        std::vector<int> perFrame;
        auto drawsSoFar = [] { return static_cast<int>(backend()->Count(RenderCommand::Kind::SetPass)); };
        int before = drawsSoFar();
        // Start runs the routine up to its first wait, so the first slice is drawn here, before
        // any frame.
        engine::RoutineHandle handle = engine::RoutineScheduler::Shared().Start(warmup.WarmupShaders());
        perFrame.push_back(drawsSoFar() - before);
        // The handle turns invalid when the routine ends. The limit keeps a warm-up that never
        // ends from hanging the test.
        for (int i = 0; i < frameLimit && handle.IsValid(); ++i) {
            before = drawsSoFar();
            engine::Loop::RunFrame();
            perFrame.push_back(drawsSoFar() - before);
        }
        EXPECT_FALSE(handle.IsValid()) << "the warm-up did not end";
        return perFrame;
    }

    // "shader keyword" of every pass set, in order.
    static std::vector<std::string> Passes() {
        // A pass without keywords gives the bare shader name, and each keyword follows after a
        // space, so order and keyword state can be compared as plain strings.
        std::vector<std::string> out;
        for (const RenderCommand& c : backend()->CommandsOf(RenderCommand::Kind::SetPass)) {
            std::string keywords;
            for (const std::string& k : c.keywords) keywords += " " + k;
            out.push_back(c.shader + keywords);
        }
        return out;
    }

    // At zero the clock never moves and no slice ever fills up, so the whole list is drawn in one
    // go.
    double drawMillis = 0.0;
    testing_support::LogCapture log;
};

TEST_F(ShaderWarmupTest, DrawsEachShaderPlainThenWithEachKeyword) {
    ShaderWarmup warmup;
    // The first shader gives one plain draw and three with keywords, the second one plain draw,
    // five in all.
    warmup.ShaderInfos = {Info("Runner/Character", {"RIM", "FOG", "CURVED"}), Info("Runner/Track")};
    Run(warmup);
    EXPECT_EQ(Passes(), (std::vector<std::string>{"Runner/Character", "Runner/Character RIM", "Runner/Character FOG",
                                                  "Runner/Character CURVED", "Runner/Track"}));

    // One triangle each, into the small texture, which is released at the end.
    const auto draws = backend()->CommandsOf(RenderCommand::Kind::DrawImmediate);
    ASSERT_EQ(draws.size(), 5u);
    for (const RenderCommand& d : draws) {
        EXPECT_EQ(d.target, "ShaderWarmup");
        EXPECT_EQ(d.vertices, (std::vector<glm::vec3>{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}}));
    }
    const auto created = backend()->CommandsOf(RenderCommand::Kind::CreateRenderTexture);
    // One texture serves all five draws.
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(backend()->liveRenderTextures(), 0);
    EXPECT_EQ(engine::RenderTexture::active(), nullptr) << "the screen is the target again";
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

// Two shaders with three keywords each make 2 x (1 + 3) = 8 draws. At 2 ms the clock passes 2 and
// 4 and reaches 6 on the third draw, so the frames take 3, 3 and 2. At 2.5 ms the second draw
// lands exactly on 5, which already ends the slice. At 6 ms every draw fills a slice alone.
TEST_F(ShaderWarmupTest, TheWorkIsCutIntoSlicesOfFiveMilliseconds) {
    struct Case {
        double drawMillis;
        std::vector<int> drawsPerFrame;
    };
    // Eight draws in all; a slice ends after the draw that reaches 5 ms, so a slow draw still
    // gets a frame of its own.
    const std::vector<Case> cases = {
        {0.0, {8}},
        {2.0, {3, 3, 2}},
        {2.5, {2, 2, 2, 2}},
        {6.0, {1, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawMillis);
        drawMillis = c.drawMillis;
        // Clearing the commands sets the pass count, and with it the clock, back to zero. It has
        // to happen before the warm-up starts measuring.
        backend()->ClearCommands();
        ShaderWarmup warmup;
        warmup.ShaderInfos = {Info("A", {"K1", "K2", "K3"}), Info("B", {"K1", "K2", "K3"})};
        std::vector<int> perFrame = Run(warmup);
        // The frame that only releases the texture draws nothing.
        while (!perFrame.empty() && perFrame.back() == 0) perFrame.pop_back();
        EXPECT_EQ(perFrame, c.drawsPerFrame);
    }
}

TEST_F(ShaderWarmupTest, AnEmptyListEndsAtOnceWithoutATexture) {
    ShaderWarmup warmup;
    engine::RoutineHandle handle = engine::RoutineScheduler::Shared().Start(warmup.WarmupShaders());
    // The handle is invalid straight after the start: with nothing to draw, the routine ends
    // without waiting for a frame.
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(backend()->Count(RenderCommand::Kind::CreateRenderTexture), 0u);
}

TEST_F(ShaderWarmupTest, FailuresAreReportedAndTheRestIsWarmed) {
    backend()->RejectShader("Broken");
    ShaderWarmup warmup;
    // One shader the backend refuses, one entry without any shader, and a good one last, to show
    // that the loop gets past both failures.
    warmup.ShaderInfos = {Info("Broken", {"KW"}), {nullptr, {}}, Info("Good")};
    Run(warmup);
    // The plain draw and the keyword draw fail separately. The text says null when there is no
    // keyword and quotes the name when there is one.
    EXPECT_EQ(log.Count("setPass call failed 'Broken' keyword null"), 1) << log.All();
    EXPECT_EQ(log.Count("setPass call failed 'Broken' keyword 'KW'"), 1) << log.All();
    EXPECT_EQ(log.Count("material with null shader '(Manual Instance)' keyword null"), 1) << log.All();
    // Only the good shader gets as far as a draw; a failed pass is followed by no triangle.
    EXPECT_EQ(backend()->CommandsOf(RenderCommand::Kind::DrawImmediate).size(), 1u);
    EXPECT_EQ(backend()->liveRenderTextures(), 0);

    // A material without a shader, drawn directly.
    log.Clear();
    const std::string keyword = "FOG";
    // The keyword is passed by pointer, so null means none. Here the texture and the material are
    // null as well, and the message shows null in place of the material's name.
    ShaderWarmup::WarmupShader(nullptr, nullptr, &keyword);
    EXPECT_EQ(log.Count("material with null shader null keyword 'FOG'"), 1) << log.All();
}

TEST_F(ShaderWarmupTest, WithoutATextureNothingIsDrawn) {
    backend()->SetFailRenderTextureCreation(true);
    ShaderWarmup warmup;
    warmup.ShaderInfos = {Info("A", {"K1"})};
    // Run also checks that the routine ends, so the failed texture stops the warm-up without
    // leaving it waiting.
    Run(warmup);
    EXPECT_EQ(log.Count("Cannot create render texture"), 1) << log.All();
    EXPECT_EQ(backend()->Count(RenderCommand::Kind::SetPass), 0u);
}

TEST_F(ShaderWarmupTest, ADrawRestoresTheTargetItFound) {
    // A target other than the screen is active beforehand, so a draw that always reset to the
    // screen would be caught.
    auto own = std::make_shared<engine::RenderTexture>(16, 16, 0);
    own->setName("Own");
    ASSERT_TRUE(own->Create());
    engine::RenderTexture::setActive(own);
    auto scratch = std::make_shared<engine::RenderTexture>(8, 8, 32, engine::RenderTextureFormat::ARGB32);
    scratch->setName("Scratch");
    ASSERT_TRUE(scratch->Create());
    ShaderWarmup::WarmupShader(scratch, std::make_shared<engine::Material>(std::make_shared<engine::Shader>("A")),
                               nullptr);
    EXPECT_EQ(engine::RenderTexture::active(), own);
    const auto draws = backend()->CommandsOf(RenderCommand::Kind::DrawImmediate);
    ASSERT_EQ(draws.size(), 1u);
    // The triangle went into the texture passed in, although another one was active before and
    // after.
    EXPECT_EQ(draws[0].target, "Scratch");
    // Null stands for the screen, which is where the next test expects to draw.
    engine::RenderTexture::setActive(nullptr);
}

}  // namespace

// The autopilot plays 3 km of the authored track by itself: the real game started in this program
// as `brivo --headless --start-run --autopilot` starts it (fixed frame time, seeded randomness, no
// window), stepped frame by frame. Each run is made in a child process of its own, since the
// engine's state is process-wide; two runs with the same seed play the same frames. The player is
// past the first run, whose tutorial blocks (and prompts) are the first run's own test's
// (tests/run/TutorialChaseRunTest.cpp).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "core/enums/GLOBALTYPE.h"
#include "app/resources/ResLoad.h"
#include "engine/loop/Loop.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/GameHost.h"
#include "level/EnergyController.h"
#include "level/LevelManager.h"
#include "runmodes/AutopilotController.h"
#include "runner/BaseMovementController.h"
#include "runner/MainCharacterController.h"
#include "tests/support/PastFirstRun.h"

namespace {

constexpr float kDistance = 3000;
constexpr std::int64_t kStartLimit = 5000;
// At the starting speed and double game speed a frame covers about 0.67 m.
constexpr std::int64_t kRunFrameLimit = 12000;
constexpr std::uint32_t kSeed = 7;

// What a child hands back through its pipe: plain bytes.
struct Outcome {
    bool handed = false;
    bool autopilotOn = false;
    bool died = false;
    float metres = 0;
    float timeScale = 0;
    std::int64_t frames = 0;
    std::int32_t hits = 0;
    std::uint64_t digest = 0;
    char death[512] = {};   // block and cause of the death
    char firstHits[1024] = {};  // block and obstacle of the first hits taken on the way
    char error[256] = {};
};

void Copy(char* out, std::size_t size, const std::string& text) {
    std::snprintf(out, size, "%s", text.c_str());
}

std::uint64_t Mix(std::uint64_t h, std::int64_t value) {
    for (int i = 0; i < 8; ++i) {
        h ^= static_cast<std::uint64_t>(value >> (i * 8)) & 0xFFu;
        h *= 1099511628211ull;
    }
    return h;
}

std::int64_t Millimetres(float metres) { return static_cast<std::int64_t>(std::lround(metres * 1000.0f)); }

Brivo::MainCharacterController* Character() {
    Brivo::LevelManager* level = Brivo::LevelManager::Instance();
    return level && level->InitializeDone() ? level->MainCharacterController.Get() : nullptr;
}

// The child's whole life: start the game, hand the run to the autopilot, run 3 km or until death.
Outcome PlayInChild(const std::filesystem::path& dataDir) {
    Outcome out;
    Brivo::CommandLine options;
    options.headless = true;
    options.startRun = true;
    options.autopilot = true;
    options.seed = kSeed;
    options.dataDir = dataDir.string();
    options.contentDir = BRIVO_SOURCE_DIR "/content";
    // Never destroyed: the child ends with _exit, as the binary leaves its workers to the process.
    auto* host = new Brivo::GameHost(options);
    brivo_test::PassFirstRunOnceStarted();
    if (host->Start() != 0) {
        Copy(out.error, sizeof out.error, "the game did not start (see brivo.log in " + dataDir.string() + ")");
        return out;
    }
    for (std::int64_t f = 0; !Character() && f < kStartLimit && !engine::Loop::isQuitting(); ++f) engine::Loop::RunFrame();
    Brivo::MainCharacterController* character = Character();
    if (!character) {
        Copy(out.error, sizeof out.error, "no run was handed over");
        return out;
    }
    out.handed = true;
    engine::Loop::RunFrame();
    out.autopilotOn = character->gameObject()->GetComponent<Brivo::AutopilotController>() != nullptr;
    // The autopilot steers a runner of normal size: a giant (4 m tall, sliding under nothing) meets
    // low bars it cannot pass, so the batteries on the track start no giant mode in this run.
    if (Brivo::ResLoad* registry = Brivo::ResLoad::instance.Get(); registry && registry->characterInfoAsset)
        for (auto& info : registry->characterInfoAsset->Characters)
            std::erase_if(info.PowerUps, [](const auto& p) { return p.PowerUp == Brivo::Enums::GLOBALTYPE::Skill_Brooster; });
    // The first mission's goal would end the run at 1 km: its meters count as already won.
    Brivo::LevelManager* level = Brivo::LevelManager::Instance();
    if (Brivo::EnergyController* energy = level->energyController.Get())
        for (auto& meter : energy->runtimeEnergies)
            if (meter.energyType != Brivo::EnergyType::Power) meter.win = true;

    const float startZ = character->transform()->position().z;
    std::int32_t power = -1;
    std::string hits;
    std::uint64_t digest = 1469598103934665603ull;
    for (; out.frames < kRunFrameLimit && !engine::Loop::isQuitting(); ++out.frames) {
        engine::Loop::RunFrame();
        level = Brivo::LevelManager::Instance();
        character = Character();
        if (!character) {
            Copy(out.error, sizeof out.error, "the run left the level after " + std::to_string(out.metres) + " m");
            break;
        }
        const glm::vec3 p = character->transform()->position();
        const Brivo::BaseMovementController* mode = character->ActiveController.Get();
        digest = Mix(digest, Millimetres(p.x));
        digest = Mix(digest, Millimetres(p.y));
        digest = Mix(digest, Millimetres(p.z));
        digest = Mix(digest, mode ? static_cast<std::int64_t>(mode->MovementState) : -1);
        out.metres = p.z - startZ;
        out.timeScale = engine::Time::timeScale();
        const Brivo::EnergyController* energy = level->energyController.Get();
        const std::int32_t now = energy ? energy->GetRuntimeEnergy(Brivo::EnergyType::Power).curValueInt : 0;
        if (power >= 0 && now < power) {
            ++out.hits;
            if (hits.size() < 700)
                hits += "hit at " + std::to_string(static_cast<int>(out.metres)) + " m (" + level->reasonOfDeath + ") in " +
                        Brivo::LevelManager::GetCurrentBlockString().substr(0, 80) + "; ";
        }
        power = now;
        if (character->State() == Brivo::MainCharacterController::CharacterState::Dead) {
            out.died = true;
            const bool drop = mode && mode->MovementState == Brivo::BaseMovementController::MOVEMENTSTATE::FreeFalling;
            Copy(out.death, sizeof out.death,
                 std::string(drop ? "drop" : "collision with " + level->reasonOfDeath) + " at " +
                     std::to_string(static_cast<int>(out.metres)) + " m in " + Brivo::LevelManager::GetCurrentBlockString());
            break;
        }
        if (out.metres >= kDistance) break;
    }
    Copy(out.firstHits, sizeof out.firstHits, hits);
    out.digest = digest;
    return out;
}

struct Child {
    pid_t pid = -1;
    int fd = -1;
    std::filesystem::path dataDir;
};

Child Spawn(const std::string& name) {
    Child child;
    child.dataDir = std::filesystem::temp_directory_path() / (name + "." + std::to_string(getpid()));
    std::error_code ignored;
    std::filesystem::remove_all(child.dataDir, ignored);
    int fds[2];
    if (pipe(fds) != 0) return child;
    child.pid = fork();
    if (child.pid == 0) {
        close(fds[0]);
        const Outcome out = PlayInChild(child.dataDir);
        const char* bytes = reinterpret_cast<const char*>(&out);
        std::size_t written = 0;
        while (written < sizeof out) {
            const ssize_t n = write(fds[1], bytes + written, sizeof out - written);
            if (n <= 0) break;
            written += static_cast<std::size_t>(n);
        }
        // The game's workers and singletons live for the process, as in the binary.
        _exit(written == sizeof out ? 0 : 3);
    }
    close(fds[1]);
    child.fd = fds[0];
    return child;
}

// Waits for the child; an outcome with an error when it died without answering.
Outcome Collect(Child& child) {
    Outcome out;
    if (child.pid < 0) {
        Copy(out.error, sizeof out.error, "the child could not be started");
        return out;
    }
    std::size_t got = 0;
    char* bytes = reinterpret_cast<char*>(&out);
    while (got < sizeof out) {
        const ssize_t n = read(child.fd, bytes + got, sizeof out - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    close(child.fd);
    int status = 0;
    waitpid(child.pid, &status, 0);
    std::error_code ignored;
    std::filesystem::remove_all(child.dataDir, ignored);
    if (got != sizeof out) {
        out = Outcome{};
        Copy(out.error, sizeof out.error, "the child ended without an answer, status " + std::to_string(status));
    }
    return out;
}

TEST(AutopilotOnTheTrack, ThreeKilometresAreRunAliveAndTheSameSeedPlaysTheSameFrames) {
    // Both runs side by side: each is a whole game of its own.
    Child first = Spawn("test_runmodes_autopilot_track.a");
    Child second = Spawn("test_runmodes_autopilot_track.b");
    const Outcome a = Collect(first);
    const Outcome b = Collect(second);
    for (const Outcome* o : {&a, &b}) {
        SCOPED_TRACE(o == &a ? "first run" : "second run");
        ASSERT_TRUE(o->handed) << o->error;
        EXPECT_TRUE(o->autopilotOn) << "--autopilot put no autopilot on the character";
        EXPECT_STREQ(o->error, "");
        EXPECT_FALSE(o->died) << "died: " << o->death << "\nhits before: " << o->firstHits;
        EXPECT_GE(o->metres, kDistance) << "in " << o->frames << " frames; hits: " << o->firstHits;
        EXPECT_FLOAT_EQ(o->timeScale, 2.0f) << "the autopilot doubles the game speed";
    }
    EXPECT_EQ(a.digest, b.digest) << "the same seed played different frames";
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.hits, b.hits);
    std::printf("autopilot: %.0f m in %lld frames, %d hits taken (%s)\n", a.metres, static_cast<long long>(a.frames), a.hits,
                a.firstHits);
}

}  // namespace

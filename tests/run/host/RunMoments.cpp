// Linked only into brivo_test_host: with BRIVO_TEST_MOMENTS=PREFIX a run is pictured at its moments
// (window only; a headless run prints the moments without pictures):
// - PREFIXprompt.png once the first tutorial prompt has held the run for a third of a second;
// - PREFIXportal.png once a dressed teleport portal (its picture set, its wormhole added) stands
//   12 to 30 m ahead of the character;
// - PREFIXteleport.png half a second into a teleport, the wormhole shown and the character drawn
//   over it;
// - PREFIXlane.png once the ramp of a lane entrance has carried the character 10 m up or down;
// - PREFIXstunt.png once the stunt lane's scooter has flown for three frames;
// - PREFIXfirstperson.png once the goggles' first-person view has been on for a second;
// - PREFIXflight.png two seconds into the super-hero flight;
// - PREFIXscene.png two seconds into the mission's celebration scene; the game quits a few frames
//   later, as it does once the portal, the lane entrance and the stunt are all pictured.
// The shipping binary has none of this.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/loop/Loop.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/GLRenderBackend.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/timeline/PlayableDirector.h"
#include "level/LevelManager.h"
#include "level/building/LevelTrigger.h"
#include "level/objects/LaneObject.h"
#include "runmodes/TutorialSystem.h"
#include "runmodes/skills/FirstPersonSkill.h"
#include "runner/GeneralRunner.h"
#include "runner/MainCharacterController.h"
#include "runner/StuntState.h"

namespace {

constexpr long long kPromptFrames = 20;
constexpr float kPortalNear = 12.0f, kPortalFar = 30.0f;
constexpr float kLaneRampDrop = 10.0f;
constexpr long long kFlightFrames = 3;
constexpr float kSceneSeconds = 2.0f;
constexpr float kFirstPersonSeconds = 1.0f, kSuperHeroSeconds = 2.0f;
constexpr float kTeleportSeconds = 0.5f;
constexpr long long kQuitDelay = 5;

struct Moments {
    std::string prefix;
    long long promptFrames = 0, flightFrames = 0;
    float laneStartY = NAN;  // the height a lane change of level started at
    bool prompt = false, portal = false, teleport = false, lane = false, stunt = false, scene = false, firstPerson = false, superHero = false;
    float firstPersonSince = -1.0f, superHeroSince = -1.0f;  // game time each mode came on; -1 while off
    long long quitAt = -1;
};

Moments& M() {
    static Moments m;
    return m;
}

void Picture(const char* name, long long frame, const std::string& what) {
    auto* gl = dynamic_cast<engine::GLRenderBackend*>(&engine::RenderModule::backend());
    const std::string file = M().prefix + name + ".png";
    if (gl) gl->RequestScreenshot(file);
    std::printf("test host: frame %lld %s pictured %s\n", frame, what.c_str(), gl ? file.c_str() : "nowhere (no window)");
    std::fflush(stdout);
}

// The z of a dressed portal, NaN when the trigger's lane object has none.
float DressedPortalZ(const Brivo::LevelTrigger& trigger) {
    const auto* portal = trigger.gameObject()->GetComponentInParent<Brivo::LaneObject>(true);
    const engine::Transform* graphics = portal ? portal->LaneObjectGraphics.Get() : nullptr;
    if (!graphics || graphics->childCount() < 1) return NAN;
    bool wormhole = false;
    for (std::size_t i = 0; i < portal->transform()->childCount(); ++i)
        wormhole = wormhole || portal->transform()->GetChild(i)->gameObject()->name().starts_with("WormholeCanvas");
    auto* renderer = graphics->GetChild(0)->gameObject()->GetComponent<engine::MeshRenderer>();
    const auto material = renderer ? renderer->sharedMaterial() : nullptr;
    static const int theme = engine::Shader::PropertyToID("_PortalThemeTex");
    if (!wormhole || !material || !material->GetTexture(theme)) return NAN;
    return portal->transform()->position().z;
}

void Observe() {
    Moments& m = M();
    const auto frame = static_cast<long long>(engine::Time::frameCount());
    if (m.quitAt >= 0) {
        if (frame >= m.quitAt && !engine::Loop::isQuitting()) engine::Loop::Quit(0);
        return;
    }
    const Brivo::LevelManager* level = Brivo::LevelManager::Instance();
    const Brivo::MainCharacterController* player = level ? level->MainCharacterController.Get() : nullptr;
    if (!level || !player) return;
    const float z = player->transform()->position().z;

    const Brivo::TutorialSystem* tutorial = Brivo::TutorialSystem::Instance();
    m.promptFrames = tutorial && tutorial->IsWaiting() ? m.promptFrames + 1 : 0;
    if (!m.prompt && m.promptFrames >= kPromptFrames) {
        m.prompt = true;
        Picture("prompt", frame, "tutorial prompt");
    }
    if (!m.portal) {
        for (const Brivo::LevelTrigger* trigger : engine::SceneObject::FindObjectsOfType<Brivo::LevelTrigger>()) {
            if (trigger->GlobalType != Brivo::Enums::GLOBALTYPE::Trigger_SiteChangeTeleport) continue;
            const float ahead = DressedPortalZ(*trigger) - z;
            if (ahead >= kPortalNear && ahead <= kPortalFar) {
                m.portal = true;
                Picture("portal", frame, "dressed portal " + std::to_string(static_cast<int>(ahead)) + " m ahead");
                break;
            }
        }
    }
    if (!m.teleport && std::isfinite(level->timeLastTeleport) && engine::Time::time() - level->timeLastTeleport >= kTeleportSeconds) {
        m.teleport = true;
        Picture("teleport", frame, "teleport");
    }
    if (const Brivo::GeneralRunner* runner = player->generalRunner.Get()) {
        // A teleport holds the change of level too, without moving the character up or down.
        const float y = player->transform()->position().y;
        if (!runner->LaneHeightChangeInProgress) m.laneStartY = NAN;
        else if (std::isnan(m.laneStartY)) m.laneStartY = y;
        if (!m.lane && std::fabs(y - m.laneStartY) >= kLaneRampDrop) {
            m.lane = true;
            Picture("lane", frame, "lane entrance ramp " + std::to_string(static_cast<int>(y - m.laneStartY)) + " m");
        }
        m.flightFrames = runner->StuntState == ::Enums::StuntState::StuntFly ? m.flightFrames + 1 : 0;
        if (!m.stunt && m.flightFrames >= kFlightFrames) {
            m.stunt = true;
            Picture("stunt", frame, "scooter flight");
        }
    }
    // Seconds a mode has been on, starting its clock when it comes on.
    const auto onFor = [](bool on, float& since) {
        if (!on) since = -1.0f;
        else if (since < 0) since = engine::Time::time();
        return on ? engine::Time::time() - since : -1.0f;
    };
    if (!m.firstPerson && onFor(Varnel::Skills::FirstPersonSkill::FirstPersonActive, m.firstPersonSince) >= kFirstPersonSeconds) {
        m.firstPerson = true;
        Picture("firstperson", frame, "first-person view");
    }
    if (!m.superHero && onFor(level->CurrentGameMode == Brivo::Enums::GameMode::SuperHero, m.superHeroSince) >= kSuperHeroSeconds) {
        m.superHero = true;
        Picture("flight", frame, "super-hero flight");
    }
    if (m.portal && m.lane && m.stunt && m.quitAt < 0) m.quitAt = frame + kQuitDelay;
    if (!m.scene) {
        for (const engine::PlayableDirector* director : engine::SceneObject::FindObjectsOfType<engine::PlayableDirector>()) {
            if (director->state() != engine::PlayState::Playing || director->time() < kSceneSeconds) continue;
            m.scene = true;
            Picture("scene", frame, "mission scene " + director->gameObject()->name());
            m.quitAt = frame + kQuitDelay;
            break;
        }
    }
}

const bool kInstalled = [] {
    const char* prefix = std::getenv("BRIVO_TEST_MOMENTS");
    if (!prefix || !*prefix) return false;
    M().prefix = prefix;
    engine::Loop::AddPhaseHandler(engine::FramePhase::EndOfFrame, [] { Observe(); });
    return true;
}();

}  // namespace

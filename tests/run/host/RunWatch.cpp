// Linked only into brivo_test_host: with BRIVO_TEST_RUN_WATCH=1 the host
// - raises one error once the menu is up and one 30 frames after a run is handed over, so the crash
//   reports they leave show what the error metadata says outside and inside a run;
// - prints the player's saved coin total when the menu is up and once the run's result is shown;
// - prints each digit the revive offer shows and the frame the run's result opens;
// - prints, at exit, a digest of where every lane object (obstacles flying off, thrown coins) stood
//   in every frame of the run, so two runs can be compared beyond the character's own trace, and
//   how many frames had obstacles flying off.
// The shipping binary has none of this.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/loading/LoadingBase.h"
#include "core/logging/Log.h"
#include "engine/loop/Loop.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "level/LevelManager.h"
#include "level/objects/LaneObject.h"
#include "meta/panels/RevivePanelMediator.h"
#include "meta/panels/SettlementPanelMediator.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/IntValues.h"
#include "ui/UIManagerImpl.h"

namespace {

constexpr std::int64_t kRunErrorDelay = 30;

struct Watch {
    bool menuErrorDone = false;
    bool menuCoinsDone = false;
    bool runErrorDone = false;
    bool settlementCoinsDone = false;
    std::int64_t runFrames = 0;
    std::int64_t flyOffFrames = 0;
    std::int32_t reviveDigit = -2;  // none shown yet
    // Per frame, a sum of per-object hashes: the order in which objects are found does not count.
    std::uint64_t digest = 14695981039346656037ull;
    std::uint64_t objectFrames = 0;
};

Watch& W() {
    static Watch w;
    return w;
}

std::uint64_t Fnv(std::uint64_t hash, const void* bytes, std::size_t size) {
    const auto* b = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ b[i]) * 1099511628211ull;
    return hash;
}

int SavedCoins() {
    const Brivo::DataHandler* data = Brivo::DataHandler::instance.Get();
    return data && data->userData ? data->userData->getInt(Varnel::UserDataHandling::IntValues::Coins) : -1;
}

const Brivo::RevivePanelMediator* VisibleRevivePanel() {
    const MorvaneUI::UIManagerImpl* ui = MorvaneUI::UIManagerImpl::Existing();
    if (!ui) return nullptr;
    for (const auto& [name, ref] : ui->Panels())
        if (const auto* panel = dynamic_cast<const Brivo::RevivePanelMediator*>(ref.Get()); panel && panel->IsVisible) return panel;
    return nullptr;
}

void DigestFrame(const Brivo::LevelManager& level) {
    std::uint64_t frame = 0;
    for (const Brivo::LaneObject* object : engine::SceneObject::FindObjectsOfType<Brivo::LaneObject>()) {
        const glm::vec3 p = object->transform()->position();
        const auto type = static_cast<std::int32_t>(object->ObjectType);
        std::uint64_t h = Fnv(14695981039346656037ull, &p, sizeof p);
        frame += Fnv(h, &type, sizeof type);
        ++W().objectFrames;
    }
    const float z = level.PlayerZ();
    W().digest = Fnv(Fnv(W().digest, &frame, sizeof frame), &z, sizeof z);
}

void Observe() {
    Watch& w = W();
    if (Varnel::LoadingBase::DoneFrame() == 0) return;
    Brivo::LevelManager* level = Brivo::LevelManager::Instance();
    if (!w.settlementCoinsDone && Brivo::SettlementPanelMediator::LastOpened()) {
        w.settlementCoinsDone = true;
        std::printf("test host: frame %lld the run's result opened, win %s\n", static_cast<long long>(engine::Time::frameCount()),
                    Brivo::SettlementPanelMediator::LastOpened()->IsWin ? "true" : "false");
        std::printf("test host: saved coins %d with the run's result shown\n", SavedCoins());
    }
    if (!level) {
        if (!w.menuCoinsDone) {
            w.menuCoinsDone = true;
            std::printf("test host: saved coins %d with the menu up\n", SavedCoins());
        }
        if (!w.menuErrorDone) {
            w.menuErrorDone = true;
            Varnel::Log::WriteError("test host: an error in the menu");
        }
        return;
    }
    if (!level->InitializeDone() || !level->MainCharacterController.Get()) return;
    ++w.runFrames;
    DigestFrame(*level);
    if (!level->laneObjectsFlyingOff.empty()) ++w.flyOffFrames;
    if (const Brivo::RevivePanelMediator* revive = VisibleRevivePanel(); revive && revive->IconIndex() != w.reviveDigit) {
        w.reviveDigit = revive->IconIndex();
        std::printf("test host: frame %lld revive offer shows %d\n", static_cast<long long>(engine::Time::frameCount()),
                    w.reviveDigit);
    }
    if (!w.runErrorDone && w.runFrames >= kRunErrorDelay) {
        w.runErrorDone = true;
        Varnel::Log::WriteError("test host: an error in the run");
    }
}

const bool kInstalled = [] {
    const char* on = std::getenv("BRIVO_TEST_RUN_WATCH");
    if (!on || std::string_view(on) != "1") return false;
    engine::Loop::AddPhaseHandler(engine::FramePhase::EndOfFrame, [] { Observe(); });
    std::atexit([] {
        std::printf("test host: lane object digest %016llx over %llu object frames in %lld run frames, %lld with obstacles flying off\n",
                    static_cast<unsigned long long>(W().digest), static_cast<unsigned long long>(W().objectFrames),
                    static_cast<long long>(W().runFrames), static_cast<long long>(W().flyOffFrames));
    });
    return true;
}();

}  // namespace

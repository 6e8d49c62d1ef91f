// Linked only into brivo_test_host: a game played from the menu by an input script, watched panel by
// panel. The shipping binary has none of this.
// - BRIVO_TEST_MENU_RUN=1: prints "test host: frame F panels: A B" whenever the set of open panels
//   changes, "test host: frame F the run is handed over" and "... the character dies" for each run,
//   the balances, chapter and progress dots the main panel shows whenever the open panels change
//   with it open, the map's five level cards (name, result and lit stars) once they have flown in
//   after each opening of the map and whenever they change, and the coins and skin fragments a run's result paid;
// - BRIVO_TEST_MENU_COINS=N: once start-up is done, N coins are added to the meta archive (and
//   saved), as earlier runs would have earned them;
// - BRIVO_TEST_MENU_SHOTS=PREFIX (window only): each panel that stays open for a second is pictured
//   once, in PREFIX<name>.png, <name> being the panel's name without namespace and "Mediator" (the
//   toast panel, always open, is not).
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "app/loading/LoadingBase.h"
#include "engine/loop/Loop.h"
#include "engine/render/RenderModule.h"
#include "engine/render/gl/GLRenderBackend.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "framework/common/Errors.h"
#include "level/LevelManager.h"
#include "meta/archive/ArchiveKit.h"
#include "engine/ui/CanvasGroup.h"
#include "meta/panels/LevelProgressItemMediator.h"
#include "meta/panels/MainPanelMediator.h"
#include "meta/panels/MapItemMediator.h"
#include "meta/panels/MapPanelMediator.h"
#include "meta/panels/SettlementPanelMediator.h"
#include "meta/views/LevelProgressItem.h"
#include "meta/views/MainPanel.h"
#include "meta/views/MapItem.h"
#include "runner/MainCharacterController.h"
#include "ui/UIManagerImpl.h"
#include "ui/UIManger.h"
#include "ui/UIPanel.h"

namespace {

constexpr long long kShotAfter = 60;  // frames a panel has been open: its cards have flown in
constexpr const char* kAlwaysOpen = "Brivo.ToastPanelMediator";

struct Watch {
    bool report = false;
    int coins = 0;
    bool coinsGiven = false;
    std::string shots;
    std::string panels;                       // the open panels as last printed
    std::map<std::string, long long> opened;  // open panel -> frame it opened
    std::set<std::string> pictured;
    std::string mapSaid;  // the map's cards as last printed; empty while the map is closed
    bool inRun = false, dead = false, paid = false;
};

Watch& W() {
    static Watch w;
    return w;
}

long long Frame() { return static_cast<long long>(engine::Time::frameCount()); }

void Say(const std::string& what) {
    std::printf("test host: frame %lld %s\n", Frame(), what.c_str());
    std::fflush(stdout);
}

std::string ShortName(std::string name) {
    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos) name = name.substr(dot + 1);
    if (name.ends_with("Mediator")) name.resize(name.size() - 8);
    return name;
}

void Picture(const std::string& panel) {
    Watch& w = W();
    if (!w.pictured.insert(panel).second) return;
    auto* gl = dynamic_cast<engine::GLRenderBackend*>(&engine::RenderModule::backend());
    if (!gl) {
        Say("no window to picture " + panel);
        return;
    }
    // One picture per frame: another panel waits for the next.
    if (gl->screenshotPending()) {
        w.pictured.erase(panel);
        return;
    }
    const std::string path = w.shots + ShortName(panel) + ".png";
    gl->RequestScreenshot(path);
    Say("picture " + path);
}

std::string TextOf(const engine::Ref<engine::Text>& text) {
    const engine::Text* t = text.Get();
    return t ? "\"" + t->text() + "\"" : "(none)";
}

bool Shown(const engine::Ref<engine::CanvasGroup>& group) {
    const engine::CanvasGroup* g = group.Get();
    return g && g->alpha() > 0.5f;
}

// A progress dot as drawn: "done" for its completed mark, else the number it shows.
std::string DotOf(const Brivo::LevelProgressItemMediator* dot) {
    const MorvaneUIExport::LevelProgressItem* view = dot ? dot->View() : nullptr;
    if (!view) return "(none)";
    if (Shown(view->ImgCompleteCanvasGroup)) return Shown(view->TxtLvCanvasGroup) ? "done+number" : "done";
    const engine::Text* number = view->TxtLvRichText.Get();
    return Shown(view->TxtLvCanvasGroup) && number ? number->text() : "(blank)";
}

void SayMainPanel() {
    const Brivo::MainPanelMediator* main = MorvaneUI::UIManger::GetPanel<Brivo::MainPanelMediator>();
    const MorvaneUIExport::MainPanel* view = main && main->IsVisible ? main->View() : nullptr;
    if (!view) return;
    std::string dots;
    for (int i = 0; i < 5; ++i) dots += " " + DotOf(main->ProgressItem(i));
    Say("the main panel shows coins " + TextOf(view->TxtCoinNum) + " diamonds " + TextOf(view->TxtDiamondNum) +
        " level " + TextOf(view->TxtCurrentLvRichText) + " dots" + dots);
}

// Each card as "[name result stars]" with the chosen one marked "*", once the cards have flown in
// after the map opened, and again whenever a page turn or a choice changes them.
void SayMap() {
    Watch& w = W();
    const auto open = w.opened.find("Brivo.MapPanelMediator");
    if (open == w.opened.end()) {
        w.mapSaid.clear();
        return;
    }
    const Brivo::MapPanelMediator* map = MorvaneUI::UIManger::GetPanel<Brivo::MapPanelMediator>();
    if (!map || Frame() - open->second < kShotAfter) return;
    std::string cards;
    for (int i = 0; i < 5; ++i) {
        const Brivo::MapItemMediator* card = map->Card(i);
        const MorvaneUIExport::MapItem* view = card && card->gameObject()->activeSelf() ? card->View() : nullptr;
        if (!view) {
            cards += " [none]";
            continue;
        }
        int stars = 0;
        if (const engine::SceneObject* row = view->Star.Get())
            for (std::size_t s = 0; s < row->transform()->childCount(); ++s)
                if (row->transform()->GetChild(s)->gameObject()->activeSelf()) ++stars;
        const engine::Text* name = view->TxtLevel.Get();
        const engine::Text* result = view->TxtPropNum.Get();
        cards += std::string(" [") + (Shown(view->ImgSelectCanvasGroup) ? "*" : "") + (name ? name->text() : "?") + " " +
                 (result ? result->text() : "?") + " " + std::to_string(stars) + "]";
    }
    if (cards == w.mapSaid) return;
    w.mapSaid = cards;
    Say("the map shows" + cards);
}

void WatchPanels() {
    Watch& w = W();
    const MorvaneUI::UIManagerImpl* ui = MorvaneUI::UIManagerImpl::Existing();
    if (!ui) return;
    std::string names;
    std::map<std::string, long long> open;
    for (const auto& [name, ref] : ui->Panels()) {
        const MorvaneUI::UIPanel* panel = ref.Get();
        if (!panel || !panel->IsVisible) continue;
        names += " " + name;
        const auto was = w.opened.find(name);
        open[name] = was == w.opened.end() ? Frame() : was->second;
    }
    w.opened = std::move(open);
    if (w.report && names != w.panels) {
        Say("panels:" + (names.empty() ? std::string(" (none)") : names));
        SayMainPanel();
    }
    w.panels = names;
    if (w.shots.empty()) return;
    for (const auto& [name, since] : w.opened)
        if (name != kAlwaysOpen && Frame() - since >= kShotAfter) Picture(name);
}

void WatchRun() {
    Watch& w = W();
    const Brivo::LevelManager* level = Brivo::LevelManager::Instance();
    const Brivo::MainCharacterController* player = level && level->InitializeDone() ? level->MainCharacterController.Get() : nullptr;
    if (!player) {
        w.inRun = w.dead = false;
    } else {
        if (!w.inRun) {
            w.inRun = true;
            w.paid = false;
            Say("the run is handed over");
        }
        if (!w.dead && player->State() == Brivo::MainCharacterController::CharacterState::Dead) {
            w.dead = true;
            Say("the character dies");
        }
    }
    const Brivo::SettlementPanelMediator* result = MorvaneUI::UIManagerImpl::Existing()
                                                       ? MorvaneUI::UIManger::GetPanel<Brivo::SettlementPanelMediator>()
                                                       : nullptr;
    if (result && result->IsVisible && !w.paid) {
        w.paid = true;
        Say("the run's result paid " + std::to_string(result->CoinReward()) + " coins and " +
            std::to_string(result->SkinFragmentReward()) + " skin fragments");
    }
}

void GiveCoins() {
    Watch& w = W();
    if (w.coinsGiven || w.coins == 0 || Varnel::LoadingBase::DoneFrame() == 0) return;
    w.coinsGiven = true;
    try {
        Brivo::ArchiveKit::AddCoin(w.coins, true);
        Say("gave " + std::to_string(w.coins) + " coins");
    } catch (const MorvaneUtils::FrameworkError& e) {
        Say(std::string("no archive to give coins to: ") + e.what());
    }
}

void Observe() {
    GiveCoins();
    WatchPanels();
    if (W().report) {
        SayMap();
        WatchRun();
    }
}

const bool kInstalled = [] {
    const char* report = std::getenv("BRIVO_TEST_MENU_RUN");
    const char* coins = std::getenv("BRIVO_TEST_MENU_COINS");
    const char* shots = std::getenv("BRIVO_TEST_MENU_SHOTS");
    if (!report && !coins && !shots) return false;
    W().report = report != nullptr;
    if (coins) W().coins = std::atoi(coins);
    if (shots) W().shots = shots;
    engine::Loop::AddPhaseHandler(engine::FramePhase::EndOfFrame, [] { Observe(); });
    return true;
}();

}  // namespace

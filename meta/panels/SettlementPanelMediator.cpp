/*
 * Turns the result of a run into stored rewards, a result screen and the next destination.
 * BeforeShow takes the open data and runs PayRun before Refresh, because Refresh writes the reward
 * amounts PayRun has set and the balances it has raised. Refresh also starts the routine that
 * lights the stars one by one. A press travels from OnBtnClick to RunClicked, which may put an
 * advert in front, and then to GoOn, which picks the destination and closes the panel. The members
 * _openModel, paidRun_ and interstitialPending_ carry the state between these steps.
 */
#include "meta/panels/SettlementPanelMediator.h"

#include <exception>
#include <string>

#include "core/enums/AudioEffectClips.h"
#include "scenes/audio/AudioSystem.h"
#include "core/enums/GAMESTATE.h"
#include "core/enums/MissionType.h"
#include "core/enums/RUNTIMESTAT.h"
#include "core/extensions/CanvasGroupExtension.h"
#include "playerdata/data/RuntimeStatisticsBase.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/routines/Routine.h"
#include "engine/routines/Waits.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/event/EventKit.h"
#include "framework/localization/Localize.h"
#include "level/results/RunResults.h"
#include "playerdata/tables/BOOLEANFLAGS.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "playerdata/tables/MissionsAsset.h"
#include "meta/abtest/ABTest.h"
#include "meta/ads/AdManager.h"
#include "meta/archive/ArchiveKit.h"
#include "meta/host/MetaHost.h"
#include "core/messages/StandAloneMessages.h"
#include "meta/panels/CoinExchangePanelMediator.h"
#include "meta/ui/UIPanelType.h"
#include "meta/views/SettlementPanel.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/Mission.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "playerdata/db/AccountData.h"
#include "playerdata/host/PlayerDataHost.h"
#include "sdk/analytics/LevelEvent.h"
#include "sdk/core/PellonSdk.h"
#include "ui/UIManagerExtensions.h"
#include "ui/UIManger.h"
#include "ui/widgets/ButtonScale.h"

namespace Brivo {

namespace {

// Callers always get a usable reference: the loaded configs, or one default-constructed set that
// is static and so outlives the call.
const GeneralConfigsAsset& Tuning() {
    if (const GeneralConfigsAsset* configs = DataHandler::Configs()) return *configs;
    static const GeneralConfigsAsset defaults;
    return defaults;
}

void PlayEffect(AudioEffectClips clip, bool force) {
    if (Varnel::AudioSystem* audio = Varnel::AudioSystem::instance.Get()) audio->playEffectClip(clip, force);
}

// The text of `key`, or `fallback` when the tables lack it: a tip must say something.
std::string Tip(const char* key, const char* fallback) {
    std::string text;
    try {
        text = MorvaneLocalize::Localize::Get(key);
    } catch (const std::exception&) {
        text.clear();
    }
    // A missing text can show itself as an exception (cleared to empty above), an empty string,
    // the key handed back, or the localizer's own marker for unknown keys. All four lead to the
    // fallback.
    const bool missing = text.empty() || text == key || text == MorvaneLocalize::LocalizeImpl::kUnknown;
    return missing ? std::string(fallback) : text;
}

// Without a missions table the count is 0, so the range check in GoOn accepts no next mission.
std::int32_t MissionCount() {
    const MissionsAsset* missions = Varnel::PlayerDataHost::Get().Missions();
    return missions ? static_cast<std::int32_t>(missions->Missions.size()) : 0;
}

void Toast(const char* key, const char* fallback) { MorvaneEvent::EventKit::Publish(PopUpToastMessage(Tip(key, fallback))); }

// Only the plus sign is coloured by the tag; the number keeps the text's own colour. An amount of
// 25 gives "<color=#FDFBF4>+</color>25".
std::string PlusText(std::int32_t amount) { return "<color=#FDFBF4>+</color>" + std::to_string(amount); }

// Puts an animation on the clip of `state` from its start; the clip's length, 0 without one.
float PlayState(engine::Animation& animation, const char* state) {
    // A state without a clip leaves the animation untouched, and the 0 returned tells LightStars
    // not to wait for it.
    std::shared_ptr<engine::AnimationClip> clip = animation.GetClip(state);
    if (!clip) return 0.0f;
    animation.clip = clip;
    animation.Play();
    // Sampling right after Play applies the clip's pose now, so the object does not keep its old
    // look until the next animation update.
    animation.Sample();
    return clip->length;
}

}  // namespace

SettlementPanelMediator::SettlementPanelMediator() = default;
SettlementPanelMediator::~SettlementPanelMediator() = default;

void SettlementPanelMediator::OnInitialize() {
    MorvaneUI::UIObject* view = ViewObject();
    if (!view) {
        engine::Log::Error("SettlementPanel: no node list on the panel's template");
        return;
    }
    try {
        view->CreateView(_ui);
    } catch (const std::exception& e) {
        // A template short of nodes: the panel still opens and closes, without its controls.
        engine::Log::Error(std::string("SettlementPanel: ") + e.what());
        _ui.reset();
        return;
    }
    // Each listener holds a Ref to the panel and one to its own button, so a single OnBtnClick can
    // tell the buttons apart and a press that finds no panel is dropped.
    engine::Ref<SettlementPanelMediator> self = this;
    for (MorvaneUI::ButtonScale* button : {_ui->BtnRetry.Get(), _ui->BtnDouble.Get(), _ui->BtnNext.Get(), _ui->BtnAddCoin.Get()}) {
        if (!button) continue;
        engine::Ref<engine::Button> pressed = button;
        button->onClick().AddListener([self, pressed] {
            if (SettlementPanelMediator* panel = self.Get()) panel->OnBtnClick(pressed.Get());
        });
    }
    if (engine::RectTransform* top = _ui->TopArea.Get()) {
        // Both positions are worked out once and stored as absolute targets, so opening the panel
        // repeatedly never adds up the shift. With a banner height of 160, an authored y of -40
        // gives a shifted y of -200.
        _lastPos = top->anchoredPosition();
        _changePos = _lastPos - glm::vec2(0.0f, _bannerHeight);
    }
    if (engine::RectTransform* middle = _ui->MidleArea.Get()) {
        _otherLastPos = middle->anchoredPosition();
        _otherChangePos = _otherLastPos - glm::vec2(0.0f, _bannerHeight);
    }
}

void SettlementPanelMediator::BeforeShow() {
    UIPanel::BeforeShow();
    // An open without a model keeps the one before.
    if (const OpenModel* model = std::any_cast<OpenModel>(&DataOpen)) _openModel = *model;
    if (!_openModel) engine::Log::Warning("Settlement: opened without a result, shown as a loss");
    // A default-constructed model stands in for the log, the analytics event and lastOpened_ only.
    // _openModel itself stays empty, which Refresh and GoOn both treat as not won.
    const OpenModel model = _openModel.value_or(OpenModel{});
    lastOpened_ = model;
    engine::Log::Info("Settlement: level " + std::to_string(model.LevelID) + ", win " + (model.IsWin ? "true" : "false"));
    // A flag left over from an earlier showing would make the first press here count as the second
    // one and skip the forced advert.
    interstitialPending_ = false;

    Harlo::LevelEvent::Send(model.IsWin ? Harlo::LevelEvent::ConditionType::win : Harlo::LevelEvent::ConditionType::fail);
    PayRun();
    Refresh();

    const bool banner = ABTest::rc_showbanner == "1";
    if (_ui) {
        if (engine::RectTransform* top = _ui->TopArea.Get()) top->setAnchoredPosition(banner ? _changePos : _lastPos);
        if (engine::RectTransform* middle = _ui->MidleArea.Get()) middle->setAnchoredPosition(banner ? _otherChangePos : _otherLastPos);
    }
    if (banner) AdManager::ShowBanner();
}

void SettlementPanelMediator::PayRun() {
    const RunResults run = RunResults::Collect();
    if (!run.HasRun()) {
        // Opened outside a run (the developer scene): there is nothing to pay.
        currentLevelCoinRewardNum = 0;
        currentLevelCharFragmentRewardNum = 0;
        return;
    }
    // The amounts are set before the check for a paid run, so a second opening still shows what
    // the run earned although it adds nothing.
    currentLevelCoinRewardNum = run.coins;
    currentLevelCharFragmentRewardNum = run.skinFragments;
    // The run's end and the mission's victory may both open the panel: one run pays once.
    if (paidRun_ == run.run) {
        engine::Log::Info("Settlement: the run was paid already");
        return;
    }
    // The run's mission record and rewards are in the runner save, which is otherwise written when
    // the session closes: it is written now, before the archive that follows it a frame later, so a
    // game killed on this screen keeps the coins only together with the mission. Without an account
    // (a panel opened outside the game's start-up) there is no save row to write.
    if (DataHandler* data = DataHandler::instance.Get(); data && data->userData && Varnel::Database::selectedAccount)
        data->savePlayerData(false, false, false, false, true, false);
    try {
        ArchiveKit::AddCoin(currentLevelCoinRewardNum, true);
        ArchiveKit::AddRolePiece(currentLevelCharFragmentRewardNum, true);
        // The run is marked once both rewards are in and before the level result is written. An
        // exception from SetMapPropValue is then only logged, and the next opening does not add
        // the coins and fragments again.
        paidRun_ = run.run;
        const DataHandler* data = DataHandler::instance.Get();
        const std::int32_t mapId = data ? data->SelectedMissionIndex() : 0;
        ArchiveKit::SetMapPropValue(mapId, MissionValue(), 0, true);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Settlement: the run's rewards were not stored: ") + e.what());
    }
}

std::int32_t SettlementPanelMediator::MissionValue() { return RunResults::Collect().missionValue; }

std::int32_t SettlementPanelMediator::StarsOfRun(bool starsGained) {
    if (!starsGained) return 0;
    if (Tuning().CheckFlag(BOOLEANFLAGS::UseOneStarMissions)) return 3;
    return RunResults::Collect().missionCompletion;
}

std::string SettlementPanelMediator::LevelName(std::int32_t missionIndex) {
    // Five levels make a chapter and both numbers count from one: index 7 gives 7 / 5 + 1 = 2 and
    // 7 % 5 + 1 = 3, so "2_3". A negative index is taken as 0 and reads "1_1".
    const std::int32_t index = missionIndex < 0 ? 0 : missionIndex;
    return std::to_string(index / 5 + 1) + "_" + std::to_string(index % 5 + 1);
}

void SettlementPanelMediator::Refresh() {
    const bool win = _openModel && _openModel->IsWin;
    if (!_ui) {
        // Without a view LightStars still stores the star count for StarsToLight, then stops
        // because it has no stars to animate.
        LightStars(StarsOfRun(win));
        return;
    }
    // A failure to read the balances costs only these two texts; the stars, rewards, level name
    // and win or fail face below are still drawn.
    try {
        if (engine::Text* coins = _ui->TxtCoinNum.Get()) coins->setText(std::to_string(ArchiveKit::Coin()));
        if (engine::Text* stars = _ui->TxtStarNum.Get()) stars->setText(std::to_string(ArchiveKit::GetTotalStar()));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Settlement: no balance to show: ") + e.what());
    }
    LightStars(StarsOfRun(win));
    if (engine::Text* got = _ui->TxtGetCoinNum.Get()) got->setText(PlusText(currentLevelCoinRewardNum));
    if (engine::Text* pieces = _ui->TxtSkinFragmentNum.Get()) pieces->setText(PlusText(currentLevelCharFragmentRewardNum));
    // The level name comes from the mission index of the collected run. The LevelID of the open
    // model is not used for it and only goes to the log.
    if (engine::Text* level = _ui->TxtLevel.Get())
        level->setText(" CHAPTER3 <color=#FBD600>" + LevelName(RunResults::Collect().missionIndex) + "</color>");
    CanvasGroupExtension::SetValid(_ui->Win.Get(), win);
    CanvasGroupExtension::SetValid(_ui->Fail.Get(), !win);
}

void SettlementPanelMediator::LightStars(std::int32_t n) {
    lightStarNum = n;
    lightStarCounter = 0;
    // The routine of an earlier opening must end first, otherwise two routines would advance the
    // same counter and stars would be skipped.
    if (!starRoutine_.IsEmpty()) {
        engine::StopRoutine(this, starRoutine_);
        starRoutine_.Reset();
    }
    engine::SceneObject* starRoot = _ui ? _ui->SettlementStar.Get() : nullptr;
    if (!starRoot) return;
    engine::Transform* stars = starRoot->transform();
    // Every star is put in its hidden state before any is lit, so a reopened panel does not start
    // with the stars of the last result still showing.
    for (std::size_t i = 0; i < stars->childCount(); ++i)
        if (auto* animation = stars->GetChild(i)->gameObject()->GetComponent<engine::Animation>()) PlayState(*animation, kStarHideState);
    engine::Ref<SettlementPanelMediator> self = this;
    engine::Ref<engine::Transform> root = stars;
    // The routine runs on across waits, during which the panel or the stars may go away. It
    // therefore looks both up again at the start of each round and ends when either is gone or the
    // counter has reached the goal.
    starRoutine_ = engine::StartRoutine(this, engine::MakeRoutine([self, root]() -> engine::Routine {
        while (true) {
            SettlementPanelMediator* panel = self.Get();
            engine::Transform* parent = root.Get();
            if (!panel || !parent || panel->lightStarCounter >= panel->lightStarNum) co_return;
            engine::Transform* star = parent->GetChild(static_cast<std::size_t>(panel->lightStarCounter));
            if (!star) co_return;
            float wait = 0.0f;
            if (auto* animation = star->gameObject()->GetComponent<engine::Animation>()) {
                wait = PlayState(*animation, kStarLightState);
                PlayEffect(AudioEffectClips::StarLight, true);
            }
            // The wait is the length of the clip just started, so stars follow one another without
            // overlap. With two stars and clips of 0.5 seconds, the second starts at 0.5 and the
            // counter reaches 2 at 1.0. A star without an animation or clip waits for nothing and
            // is counted at once.
            if (wait > 0.0f) co_await engine::WaitForSeconds(wait);
            // The panel is looked up afresh because the pointer taken before the wait may no
            // longer be valid. Counting after the wait means StarsLit gives the stars whose clip
            // has finished.
            if (SettlementPanelMediator* again = self.Get()) ++again->lightStarCounter;
        }
    }));
}

void SettlementPanelMediator::AfterShow() {
    UIPanel::AfterShow();
    Pellon::PellonSdk* sdk = Pellon::PellonSdk::Instance();
    // This advert is separate from the forced one: it has an empty callback and leaves
    // interstitialPending_ alone, so the first press afterwards is handled as a first press.
    if (sdk->GetIntersFlag()) sdk->ShowInters(kInterstitialScene, {});
}

void SettlementPanelMediator::OnBtnClick(engine::Button* btn) {
    UIPanel::OnBtnClick(btn);
    PlayEffect(AudioEffectClips::Click, false);
    // A press that arrives while the panel is not visible must not make a choice, since GoOn could
    // move the mission selection or use energy once more. The click sound has played by then.
    if (!btn || !_ui || !IsVisible) return;
    if (btn == _ui->BtnRetry.Get() || btn == _ui->BtnNext.Get() || btn == _ui->BtnDouble.Get()) {
        // Double has no reward behind it yet: it goes on as next does.
        RunClicked();
    } else if (btn == _ui->BtnAddCoin.Get()) {
        UIManagerExtensions::OpenPanel<CoinExchangePanelMediator>(UIPanelType::CoinExchangePanel);
    }
}

SettlementPanelMediator::RunChoice SettlementPanelMediator::RunClicked() {
    // A second press while the forced advert shows goes on: a host that never reports the close
    // must not keep the player on this screen.
    if (interstitialPending_) {
        // Clearing the flag first makes a close report that comes later return without effect, so
        // GoOn runs once for this advert.
        interstitialPending_ = false;
        return GoOn();
    }
    MetaHost::Get().SetGameStartType("DeathRestart");
    const DataHandler* data = DataHandler::instance.Get();
    // The order matters for the call: the DataHandler is asked whether an advert is due only when
    // the configs enable forced adverts and a handler exists.
    const bool forced = Tuning().IsForcedAdsEnabled() && data && data->ShouldInterstitialBeShown();
    if (forced) {
        Toast(kForcedAdTipKey, "An advert plays before you go on");
        Pellon::PellonSdk* sdk = Pellon::PellonSdk::Instance();
        if (sdk->GetIntersFlag()) {
            // The flag is set before the advert is requested, so a close reported during the
            // ShowInters call itself still leads on to GoOn.
            interstitialPending_ = true;
            engine::Ref<SettlementPanelMediator> self = this;
            sdk->ShowInters(kInterstitialScene, [self] {
                SettlementPanelMediator* panel = self.Get();
                // Nothing is left to do when the panel is gone or a second press has already moved
                // on.
                if (!panel || !panel->interstitialPending_) return;
                panel->interstitialPending_ = false;
                panel->GoOn();
            });
            // The panel stays open behind the advert; GoOn closes it later, from the callback or
            // from a second press.
            return RunChoice::Interstitial;
        }
        // No advert to show: the player goes on rather than waits for one.
    }
    return GoOn();
}

SettlementPanelMediator::RunChoice SettlementPanelMediator::GoOn() {
    const MetaHost& host = MetaHost::Get();
    DataHandler* data = DataHandler::instance.Get();
    RunChoice choice = RunChoice::Menu;
    // An empty _openModel takes the loss branch, in line with the face Refresh shows.
    if (_openModel && _openModel->IsWin) {
        choice = RunChoice::NextMission;
        // After the last mission there is no next one: the selection stays.
        const std::int32_t next = data ? data->GetSelectedNextMissionIndex() : -1;
        // The value -1 stands for an absent DataHandler, so passing the lower bound also proves
        // that data is not null. The upper bound keeps the index inside the table: with 40
        // missions 39 is accepted and 40 is not.
        if (next >= 0 && next < MissionCount()) data->SelectedMissionIndex(next);
        if (Tuning().CheckFlag(BOOLEANFLAGS::SimplifiedUIFlow)) host.LoadMenu();
        else host.LoadMenuMissionCompleted();
    } else {
        // TryUseEvergy does more than ask, so it is reached only when mission energy is in use;
        // with MissionEnergyDisabled set the test stops before it. An absent DataHandler counts as
        // having no energy. The menu loads either way, and only the toast and the returned choice
        // differ.
        if (!Tuning().CheckFlag(BOOLEANFLAGS::MissionEnergyDisabled) && !(data && data->TryUseEvergy())) {
            // No energy to play the mission again: home, where the energy refills.
            choice = RunChoice::MenuWithoutEnergy;
            Toast(kNoEnergyTipKey, "No energy left to play the mission again");
        }
        host.LoadMenu("", Enums::GAMESTATE::MainMenu);
    }
    // Wins and losses both end here, so the panel closes whichever destination was picked.
    MorvaneUI::UIManger::ClosePanel<SettlementPanelMediator>();
    return choice;
}

}  // namespace Brivo

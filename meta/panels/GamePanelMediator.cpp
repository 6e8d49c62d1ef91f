/*
 * Builds and drives the HUD of a run. Initialising creates the view, a pool for each kind of
 * widget item and the fixed set of power-up items, and notes the positions the template gives its
 * lists and top area. Each show looks up the map and role rows, derives the three task thresholds
 * and then rebuilds the mission widget. From there on, changes arrive as event messages through
 * the proxies, as button clicks or as direct life updates. Hiding gives the show's items back to
 * their pools and kills the tweens, while the power-up items stay with the panel.
 */
#include "meta/panels/GamePanelMediator.h"

#include <algorithm>
#include <exception>
#include <string>

#include "scenes/audio/AudioSystem.h"
#include "core/enums/MissionType.h"
#include "core/enums/RUNTIMESTAT.h"
#include "core/extensions/CanvasGroupExtension.h"
#include "core/resources/SpriteRuntimeLoadHandler.h"
#include "core/logging/Log.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/event/EventKit.h"
#include "framework/event/EventProxy.h"
#include "framework/pool/Pool.h"
#include "framework/pool/PoolManager.h"
#include "framework/tables/TableHelper.h"
#include "level/LevelManager.h"
#include "playerdata/host/PlayerDataHost.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "meta/abtest/ABTest.h"
#include "meta/ads/AdManager.h"
#include "meta/hud/GoldCupItemMediator.h"
#include "meta/hud/HpItemMediator.h"
#include "meta/hud/LetterItemMediator.h"
#include "meta/hud/LineItemMediator.h"
#include "meta/hud/PropSkillItemMediator.h"
#include "meta/hud/StarPowerItemMediator.h"
#include "meta/host/MetaHost.h"
#include "core/messages/UIMessage.h"
#include "meta/hud/HudViewAccess.h"
#include "meta/views/GamePanel.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "sdk/analytics/LevelEvent.h"

namespace Brivo {

namespace Export = Morvane::Excel2Json::Export;
using hud::Ptr;

namespace {

RuntimeStatisticsData* RunStats() { return MetaHost::Get().RunStatistics(); }

// The full life of the strongest role: the last row of the attributes table.
float FullLifeOfTable() {
    try {
        const auto& rows = Export::TableHelper::AllTables().attributes.Data;
        if (!rows.empty()) return static_cast<float>(rows.back().Hp);
    } catch (const std::exception& e) {
        Varnel::Log::WriteError(std::string("attributes table unavailable: ") + e.what());
    }
    // Zero stands for an empty or unreadable table. BeforeShow then draws an empty bar instead of
    // dividing by zero, until UpdateCurrentLifeRemainCount raises the maximum.
    return 0.0f;
}

// Like SetText, accepts a null element, so callers can pass a view slot straight in without
// testing it first.
void SetFill(engine::Image* image, float value) {
    if (image) image->setFillAmount(value);
}

void SetText(engine::Text* text, const std::string& value) {
    if (text) text->setText(value);
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares GamePanel,
// and the unique_ptr holding the view needs the complete type to destroy it.
GamePanelMediator::GamePanelMediator() = default;
GamePanelMediator::~GamePanelMediator() = default;

// Has to run before the first BeforeShow, which uses the view without a null check.
void GamePanelMediator::OnInitialize() {
    MorvaneUIExport::GamePanel* ui = ViewObject()->CreateView(_ui);

    struct ItemPoolSource {
        MapItemPool kind;
        engine::RectTransform* node;
        const char* name;
    };
    // Pairs each pool with the template node it copies. The name serves both as the pool's name
    // and in the error log.
    const ItemPoolSource pools[] = {
        {MapItemPool::GoldCupPool, Ptr(ui->GoldCupItem), "Pool-(GoldCupItem)"},
        {MapItemPool::PlotFragmentLetterPool, Ptr(ui->LetterItemRectTransform), "Pool-(LetterItem)"},
        {MapItemPool::PlotFragmentLinePool, Ptr(ui->LineItemRectTransform), "Pool-(LineItem)"},
        {MapItemPool::StarPowerPool, Ptr(ui->StarPowerItemRectTransform), "Pool-(StarPowerItem)"},
        {MapItemPool::PropSkillPool, Ptr(ui->PropRectTransform), "Pool-(PropSkillItem)"},
    };
    for (const ItemPoolSource& item : pools) {
        engine::SceneObject* source = item.node ? item.node->gameObject() : nullptr;
        if (!source) {
            Varnel::Log::WriteError(std::string("GamePanel template lacks the item of ") + item.name);
            // The kind gets no map entry, so ItemPool returns null for it and the other pools are
            // still built.
            continue;
        }
        // Each pool hands out its own item kind; a copy without the component gets a bare one.
        MorvanePool::Pool* pool = nullptr;
        switch (item.kind) {
            case MapItemPool::GoldCupPool:
                pool = MorvanePool::PoolManager::CreatePool<GoldCupItemMediator>(source, item.name, true);
                break;
            case MapItemPool::PlotFragmentLetterPool:
                pool = MorvanePool::PoolManager::CreatePool<LetterItemMediator>(source, item.name, true);
                break;
            case MapItemPool::PlotFragmentLinePool:
                pool = MorvanePool::PoolManager::CreatePool<LineItemMediator>(source, item.name, true);
                break;
            case MapItemPool::StarPowerPool:
                pool = MorvanePool::PoolManager::CreatePool<StarPowerItemMediator>(source, item.name, true);
                break;
            // Of the five kinds listed above, only PropSkillPool reaches the default branch.
            default: pool = MorvanePool::PoolManager::CreatePool<PropSkillItemMediator>(source, item.name, true); break;
        }
        _itemPool[item.kind] = pool;
    }

    // The button pointer is captured by value since the loop variable ends with each pass.
    // OnBtnClick later compares that pointer with the view's buttons to pick the action.
    for (engine::Button* button : {static_cast<engine::Button*>(Ptr(ui->SkillButtonScale)),
                                   static_cast<engine::Button*>(Ptr(ui->BtnPause))})
        if (button) button->onClick().AddListener([this, button] { OnBtnClick(button); });

    // The lists' anchored positions are read here, before a show or a scroll tween can have moved
    // them.
    if (engine::RectTransform* list = Ptr(ui->GoldCupListRectTransform)) _goldCupList = list->anchoredPosition();
    if (engine::RectTransform* list = Ptr(ui->PlotScrollListRectTransform)) _plotScrollList = list->anchoredPosition();
    if (engine::RectTransform* list = Ptr(ui->StarPowerListRectTransform)) _starPowerList = list->anchoredPosition();

    // These items are taken once and kept for every show: AfterHide leaves them out of its
    // recycling, and ShowPropSkill picks among them. Without the pool the vector stays empty and
    // power-up messages have no visible effect.
    if (MorvanePool::Pool* pool = ItemPool(MapItemPool::PropSkillPool)) {
        engine::RectTransform* column = Ptr(ui->PropListRectTransform);
        for (int i = 0; i < kPropSkillItemCount; ++i) {
            auto* item = pool->GetPoolObjectAs<PropSkillItemMediator>();
            if (column) item->transform()->SetParent(column->transform(), false);
            item->transform()->setLocalScale(glm::vec3(1.0f));
            _propSkillItemMediators.push_back(item);
        }
        // The first power-up's icon would otherwise have all the group's pictures read on its frame.
        SpriteRuntimeLoadHandler::Prefetch(SpriteGroupEnum::IconSkill);
    }

    // Two resting places for the top area: the template's own, and one lower by the banner height.
    // With an anchored y of -20 and a height of 150, the second lies at -170. BeforeShow chooses
    // between them.
    if (engine::RectTransform* top = Ptr(ui->TopArea)) {
        _lastPos = top->anchoredPosition();
        _changePos = _lastPos - glm::vec2(0.0f, _bannerHeight);
    }
}

// Uses find rather than operator[], which would insert a null entry for an unknown kind and could
// not be called from a const method.
MorvanePool::Pool* GamePanelMediator::ItemPool(MapItemPool kind) const {
    auto it = _itemPool.find(kind);
    return it == _itemPool.end() ? nullptr : it->second;
}

// The index counts from 1 to match the field names; anything outside 1 to 3 yields 0.
std::int32_t GamePanelMediator::Target(int index) const {
    switch (index) {
        case 1: return _target1;
        case 2: return _target2;
        case 3: return _target3;
        default: return 0;
    }
}

// Prepares one run. The row look-ups and thresholds come before UpdateUI because the widget is
// rebuilt from them, and the top area is placed last.
void GamePanelMediator::BeforeShow() {
    UIPanel::BeforeShow();
    MorvaneUIExport::GamePanel* ui = _ui.get();
    // Registers the panel with the level, which gives the run its handle for calling the HUD
    // directly.
    if (LevelManager* level = LevelManager::Instance()) level->gamePanelMediator = engine::Ref<GamePanelMediator>(this);

    // Without statistics the run counts as having no life left and as not being a break-point
    // mission, so the battery is hidden.
    const RuntimeStatisticsData* stats = RunStats();
    const float remaining = stats ? stats->GetFloatValue(Enums::RUNTIMESTAT::CountLifeRemain) : 0.0f;
    maxLife = FullLifeOfTable();
    // The fill is the share of the full life: 2 remaining of 4 gives 0.5.
    SetFill(Ptr(ui->ImgHpItemShow), maxLife > 0.0f ? remaining / maxLife : 0.0f);

    if (stats && stats->MissionType == Enums::MissionType::Get_BreakPoint) {
        const GeneralConfigsAsset* tuning = Varnel::PlayerDataHost::Get().GeneralConfigs();
        // This panel handles the message itself through EventProxies, which stores the target,
        // shows the battery and resets its counter. A missing config gives a target of 0.
        MorvaneEvent::EventKit::Publish(InitEnergyBattery{tuning ? tuning->EnergyBatteryNumForBrooster : 0});
    } else {
        MorvaneEvent::EventKit::Publish(HideEnergyBattery{0});
    }

    // The pointer form of any_cast returns null for another payload instead of throwing, in which
    // case the ids of the previous show stay in use.
    if (const auto* data = std::any_cast<OpenData>(&DataOpen)) {
        _mapId = data->MapId;
        _roleId = data->RoleId;
    }
    // Cleared before the look-ups, so that a failed one leaves null and not the row of the
    // previous show.
    _table = nullptr;
    _tableRole = nullptr;
    _taskTypeId = 0;
    try {
        _table = &Export::TableHelper::AllTables().FindTableMapById(_mapId);
        const auto* taskType = _table->__TaskType();
        _taskTypeId = taskType ? taskType->Id : 0;
    } catch (const std::exception& e) {
        Varnel::Log::WriteError("GamePanel: no map row " + std::to_string(_mapId) + ": " + e.what());
    }
    // Kept apart from the map look-up, so a bad map id does not also cost the role row that the
    // skill button needs.
    try {
        _tableRole = &Export::TableHelper::AllTables().FindTableRoleById(_roleId);
    } catch (const std::exception& e) {
        Varnel::Log::WriteError("GamePanel: no role row " + std::to_string(_roleId) + ": " + e.what());
    }
    _isScroll = true;

    _target1 = _target2 = _target3 = 0;
    if (_table) {
        const auto& task = _table->Task;
        // For task type 4 the thresholds are the lengths of the arguments, not their numeric
        // values: an Arg1 of "ABCD" gives a first target of 4. For other types an Arg1 of "20" is
        // parsed to 20.
        if (_taskTypeId == 4) {
            _target1 = static_cast<std::int32_t>(task.Arg1.size());
            _target2 = static_cast<std::int32_t>(task.Arg2.size());
            _target3 = static_cast<std::int32_t>(task.Arg3.size());
        } else {
            // All three are parsed before the results are tested. Joined in one condition, the
            // first failure would short-circuit and leave the later targets unread.
            const bool first = hud::ParseInt(task.Arg1, _target1);
            const bool second = hud::ParseInt(task.Arg2, _target2);
            const bool third = hud::ParseInt(task.Arg3, _target3);
            if (!first || !second || !third)
                Varnel::Log::WriteError("GamePanel: map row " + std::to_string(_mapId) + " has a task threshold that is no number: \"" +
                                        task.Arg1 + "\" \"" + task.Arg2 + "\" \"" + task.Arg3 + "\"");
        }
    }

    UpdateUI();

    // The position is set in both cases, because an earlier show may have left the area in the
    // lowered place.
    engine::RectTransform* top = Ptr(ui->TopArea);
    if (ABTest::rc_showbanner == "1") {
        if (top) top->setAnchoredPosition(_changePos);
        AdManager::ShowBanner();
    } else if (top) {
        top->setAnchoredPosition(_lastPos);
    }
}

// Undoes what a show took. Each item is deactivated before it goes back to its pool, and
// references whose object has since been destroyed are skipped.
void GamePanelMediator::AfterHide() {
    UIPanel::AfterHide();
    for (auto* objects : {&_goldCupPoolObjects, &_letterPoolObjects, &_linePoolObjects, &_starPowerPoolObjects, &_hpPoolObjects}) {
        for (const engine::Ref<MorvanePool::PoolObject>& ref : *objects) {
            MorvanePool::PoolObject* object = ref.Get();
            if (!object) continue;
            object->gameObject()->SetActive(false);
            object->RecycleToPool();
        }
        objects->clear();
    }
    // These vectors hold plain pointers to components on the recycled items, so they must be
    // emptied together with the pool references; the pool may hand the same items to another user.
    _goldCupItemMediators.clear();
    _letterItemMediators.clear();
    _lineItemMediators.clear();
    _starPowerItemMediators.clear();
    _hpItemMediators.clear();
    // The skill tween calls back into this panel, so it must not outlive the show.
    _tweenAppear.Kill();
    _skillTweenAppear.Kill();
    _propSkillTweenAppear.Kill();
}

// Maps each message to its update method. Handlers that touch the view directly test it first,
// since a message can arrive while no view exists.
MorvaneEvent::ProxyArray GamePanelMediator::EventProxies() {
    using MorvaneEvent::MakeProxy;
    return {
        MakeProxy<UIMessage::DoubleModeChange>([this](const UIMessage::DoubleModeChange& m) { UpdateDoubleMode(m.Grade); }),
        MakeProxy<UIMessage::ChaseChange>(
            [this](const UIMessage::ChaseChange& m) { UpdateChase(static_cast<float>(m.ChaseDistance)); }),
        MakeProxy<UIMessage::GoldCupChange>([this](const UIMessage::GoldCupChange& m) { UpdateGoldCup(m.GoldCupNum); }),
        MakeProxy<UIMessage::PlotFragmentChange>(
            [this](const UIMessage::PlotFragmentChange& m) { UpdatePlotFragments(m.Letter, m.Stage); }),
        MakeProxy<UIMessage::StarPowerChange>(
            [this](const UIMessage::StarPowerChange& m) { UpdateStarPower(m.StarPowerNum); }),
        MakeProxy<UIMessage::HpChange>([this](const UIMessage::HpChange& m) { UpdateHp(m.AddHp); }),
        MakeProxy<UIMessage::GameCoinChange>([this](const UIMessage::GameCoinChange& m) {
            if (_ui) SetText(Ptr(_ui->TxtCoinNumRichText), std::to_string(m.CoinNum));
        }),
        MakeProxy<CurrentGameCharSkinFragment>([this](const CurrentGameCharSkinFragment& m) {
            if (_ui) SetText(Ptr(_ui->TxtCharSkinFragmentNumRichText), std::to_string(m.curnetFragmentCount));
        }),
        MakeProxy<UIMessage::GamePropSkillChange>(
            [this](const UIMessage::GamePropSkillChange& m) { ShowPropSkill(m.PropId); }),
        MakeProxy<InitEnergyBattery>([this](const InitEnergyBattery& m) {
            // The order matters: the counter text includes the target, and
            // RefreshEnergyBatteryCounter does nothing while the battery is inactive. So the
            // target is stored first, then the battery shown, then the text written.
            energyBatteryTargetCount = m.targetCount;
            if (engine::SceneObject* battery = _ui ? hud::ObjectOf(_ui->EnergyBattery) : nullptr) battery->SetActive(true);
            RefreshEnergyBatteryCounter(0);
        }),
        MakeProxy<RefreshEnergyBattery>(
            [this](const RefreshEnergyBattery& m) { RefreshEnergyBatteryCounter(m.currentBatteryCount); }),
        MakeProxy<HideEnergyBattery>([this](const HideEnergyBattery&) {
            if (engine::SceneObject* battery = _ui ? hud::ObjectOf(_ui->EnergyBattery) : nullptr) battery->SetActive(false);
        }),
        MakeProxy<CollectableObjFlyToTargetArgsRef>([this](const CollectableObjFlyToTargetArgsRef& args) {
            // FlyToTarget dereferences the arguments at once, so an empty reference has to stop
            // here.
            if (!args) return;
            engine::StartRoutine(engine::Ref<engine::Component>(this), FlyToTarget(args));
        }),
    };
}

void GamePanelMediator::RefreshEnergyBatteryCounter(std::int32_t current) {
    engine::SceneObject* battery = _ui ? hud::ObjectOf(_ui->EnergyBattery) : nullptr;
    // Refresh messages that arrive outside a break-point mission end here, as the battery is
    // hidden then. Otherwise 3 collected of 10 reads "3/10".
    if (!battery || !battery->activeSelf()) return;
    SetText(Ptr(_ui->EnergyBatteryCounterText), std::to_string(current) + "/" + std::to_string(energyBatteryTargetCount));
}

// The maximum grows with the life, so the fill never exceeds 1. With a maximum of 3, a life of 4
// raises it to 4 and fills the bar; a later life of 2 shows half.
void GamePanelMediator::UpdateCurrentLifeRemainCount(float life) {
    if (life > maxLife) maxLife = life;
    if (_ui) SetFill(Ptr(_ui->ImgHpItemShow), maxLife > 0.0f ? life / maxLife : 0.0f);
}

// Takes a change, not a total. Heart i is lit while i is below the running count: at 2, hearts 0
// and 1 are lit and heart 2 is not. The index is cast to signed so that a negative count compares
// correctly and lights none.
void GamePanelMediator::UpdateHp(std::int32_t addHp) {
    _lastHp += addHp;
    for (std::size_t i = 0; i < _hpItemMediators.size(); ++i)
        if (HpItemMediator* heart = _hpItemMediators[i]) heart->UpdateUI(static_cast<std::int32_t>(i) < _lastHp);
}

void GamePanelMediator::ShowPropSkill(std::int32_t propId) {
    // This pass must finish before an idle item is considered. An idle item ahead of the running
    // one would otherwise be taken, and the same power-up would show twice.
    for (PropSkillItemMediator* item : _propSkillItemMediators) {
        if (item && item->IsActive && item->propSkillId == propId) {
            item->UpdatePropSkill(propId);
            return;
        }
    }
    for (PropSkillItemMediator* item : _propSkillItemMediators) {
        if (item && !item->IsActive) {
            item->UpdatePropSkill(propId);
            return;
        }
    }
}

void GamePanelMediator::OnBtnClick(engine::Button* btn) {
    if (Varnel::AudioSystem* audio = Varnel::AudioSystem::instance.Get()) audio->playEffectClip(AudioEffectClips::Click, false);
    if (!_ui || !btn) return;
    if (btn == static_cast<engine::Button*>(Ptr(_ui->SkillButtonScale))) OnSkillClicked();
    else if (btn == static_cast<engine::Button*>(Ptr(_ui->BtnPause))) OnPauseClicked();
}

// Starts the cooldown: the button is locked here and UpdateSkill unlocks it when the progress
// reaches 1.
void GamePanelMediator::OnSkillClicked() {
    // A tween still running from an earlier click would write the same progress image as the new
    // one.
    _skillTweenAppear.Kill();
    auto* button = static_cast<engine::Button*>(Ptr(_ui->SkillButtonScale));
    if (button) button->setInteractable(false);
    float seconds = 0.0f;
    const auto* skill = _tableRole ? _tableRole->__SkillID() : nullptr;
    // Without a skill row the duration stays 0, and the button becomes usable again right away.
    if (skill) seconds = skill->SkillTime;
    else Varnel::Log::WriteError("GamePanel: role " + std::to_string(_roleId) + " has no skill row");
    _skillTweenAppear = engine::Tweens::Float(0.0f, 1.0f, seconds, [this](float v) { UpdateSkill(v); });
    _skillTweenAppear.SetTarget(engine::Ref<engine::Object>(this));
    // A cooldown of no length is completed by hand, so unlocking does not depend on the tween
    // delivering a final value.
    if (seconds <= 0.0f) UpdateSkill(1.0f);
}

// Draws one cooldown step. The two canvas groups are always opposites, and the button follows the
// ready one: 0.99 still counts as cooling down, 1 as ready.
void GamePanelMediator::UpdateSkill(float value) {
    if (!_ui) return;
    const float v = std::clamp(value, 0.0f, 1.0f);
    SetFill(Ptr(_ui->SkillProgressImage), v);
    const bool ready = v >= 1.0f;
    CanvasGroupExtension::SetValid(Ptr(_ui->ImgSkillShowCanvasGroup), ready);
    CanvasGroupExtension::SetValid(Ptr(_ui->ImgSkillHIdeCanvasGroup), !ready);
    if (auto* button = static_cast<engine::Button*>(Ptr(_ui->SkillButtonScale))) button->setInteractable(ready);
}

// A failure to send the analytics event is logged and swallowed, because it must not keep the
// player from pausing. Time is stopped before the pause screen opens.
void GamePanelMediator::OnPauseClicked() {
    try {
        Harlo::LevelEvent::Send(Harlo::LevelEvent::ConditionType::pause);
    } catch (const std::exception& e) {
        Varnel::Log::WriteError(std::string("level pause not sent: ") + e.what());
    }
    MetaHost::Get().SetTimescale(0.0f, true);
    OpenPausePanel();
}

}  // namespace Brivo

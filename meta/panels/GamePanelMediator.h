#pragma once
// The run's HUD: coins and skin fragments, the life bar, the level's mission widget with its star
// row, the power-up timers, the energy battery of break-point missions, the role skill button and
// the pause button. It follows the run through event-kit messages (subscribed while attached, so
// also while hidden), is called by the runner for the life bar and stunts, and flies collected
// objects to their HUD element. Opened for every run; each show rebuilds the mission widget from
// the level's map row, each hide gives the widget's items back to their pools.
//
// Split by concern: GamePanelMediator.cpp (panel, counters, life, skill, pause, power-ups),
// GamePanelMediatorMission.cpp (mission widgets, stars, slot look-ups),
// GamePanelMediatorFlight.cpp (fly-to-target and stunt view routines).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "playerdata/tables/CharacterInfoAsset.h"
#include "playerdata/tables/StuntType.h"
#include "meta/hud/MapItemPool.h"
#include "core/messages/StandAloneMessages.h"
#include "ui/UIPanel.h"

namespace engine {
class Button;
class RectTransform;
class Routine;
class SceneObject;
class Transform;
}  // namespace engine

namespace MorvanePool {
class Pool;
class PoolObject;
}  // namespace MorvanePool

namespace MorvaneUIExport {
class GamePanel;
}

namespace Morvane::Excel2Json::Export {
struct TableMap;
struct TableRole;
}  // namespace Morvane::Excel2Json::Export

namespace Brivo {

class GoldCupItemMediator;
class HpItemMediator;
class LetterItemMediator;
class LineItemMediator;
class PropSkillItemMediator;
class StarPowerItemMediator;

class GamePanelMediator : public MorvaneUI::UIPanel {
public:
    // What the HUD is opened with.
    struct OpenData {
        std::int32_t MapId = 0;
        std::int32_t RoleId = 0;
    };

    static constexpr float kBannerHeight = 150.0f;
    static constexpr int kPropSkillItemCount = 4;
    static constexpr const char* kFlightClipKey = "Animations/CollectableFly_Straight";

    GamePanelMediator();
    ~GamePanelMediator() override;

    // --- called by the run ---
    // The life bar shows `life` of the largest life seen (or of the full life taken at show).
    void UpdateCurrentLifeRemainCount(float life);
    // Plays the trick trail on the character for about a second; a timing in 0..1 forgives a
    // missed stunt lane. Stunt type and record are not used.
    void StuntStarted(float timing, StuntType stuntType, const CharacterInfoAsset::Stunt& stunt);
    // The HUD elements a collected object flies to; none before the view exists.
    engine::SceneObject* GetTargetRectTransformOfCharSkinFragment();
    engine::SceneObject* GetTargetRectTransformOfEnergyBattery();
    // Cup slot n, or none (logged) when the row has no such slot.
    engine::SceneObject* GetTargetRectTransformOfCup(std::int32_t n);
    // The slot the letter will light next (the first of its slots once all are lit); none when no
    // slot shows the letter.
    engine::SceneObject* GetTargetRectTransformOfWord(const std::string& letter);

    // --- the mission widget (rebuilt at every show) ---
    void UpdateUI();
    void UpdateChase(float distance);
    void UpdateGoldCup(std::int32_t goldCupNum);
    void UpdateStarPower(std::int32_t starPowerNum);
    void UpdatePlotFragments(const std::string& letter, std::int32_t stage);
    void UpdateDoubleMode(std::int32_t grade);
    // Lights the stars of `value` against the level's thresholds; stars never go out in a run.
    void UpdateStar(std::int32_t value, bool isFragments);
    // The grade (0..3) of `value` against thresholds t1 <= t2 <= t3.
    static std::int32_t StarGrade(std::int32_t value, std::int32_t t1, std::int32_t t2, std::int32_t t3);
    void UpdateHp(std::int32_t addHp);

    // --- power-ups and skill ---
    // Restarts the item already showing `propId`, else starts the first idle item; with four other
    // power-ups running nothing is shown.
    void ShowPropSkill(std::int32_t propId);
    void UpdateSkill(float value);

    MorvaneEvent::ProxyArray EventProxies() override;
    void OnBtnClick(engine::Button* btn) override;

    // --- state read by the run and by tests ---
    MorvaneUIExport::GamePanel* View() const { return _ui.get(); }
    const std::vector<PropSkillItemMediator*>& PropSkillItems() const { return _propSkillItemMediators; }
    const std::vector<GoldCupItemMediator*>& GoldCupItems() const { return _goldCupItemMediators; }
    const std::vector<StarPowerItemMediator*>& StarPowerItems() const { return _starPowerItemMediators; }
    const std::vector<LetterItemMediator*>& LetterItems() const { return _letterItemMediators; }
    const std::vector<LineItemMediator*>& LineItems() const { return _lineItemMediators; }
    MorvanePool::Pool* ItemPool(MapItemPool kind) const;
    std::int32_t LastStar() const { return _lastStar; }
    std::int32_t Target(int index) const;
    float IsScrollLength() const { return _isScrollLength; }
    bool IsScroll() const { return _isScroll; }

    float maxLife = 0.0f;
    std::int32_t energyBatteryTargetCount = 0;

protected:
    void OnInitialize() override;
    void BeforeShow() override;
    void AfterHide() override;

private:
    // Shows `current`/target while the battery is shown.
    void RefreshEnergyBatteryCounter(std::int32_t current);
    // An item of the kind, parented to `list` at sibling `index`, active, remembered for the hide.
    MorvanePool::PoolObject* TakeItem(MapItemPool kind, engine::Transform* list, int index);
    void BuildChase();
    void BuildSlotList(MapItemPool kind);
    void BuildPlotFragments();
    // Slides `list` left by `distance` over half a second (the one-time scroll of a long row).
    void TweenAppear(engine::RectTransform* list, float distance);
    void OnSkillClicked();
    void OnPauseClicked();
    // The pause screen comes with the run's panels.
    void OpenPausePanel();

    engine::Routine FlyToTarget(CollectableObjFlyToTargetArgsRef args);
    engine::Routine StuntView(float timing);

    std::unique_ptr<MorvaneUIExport::GamePanel> _ui;
    std::map<MapItemPool, MorvanePool::Pool*> _itemPool;
    std::int32_t _mapId = 0;
    std::int32_t _roleId = 0;
    const Morvane::Excel2Json::Export::TableMap* _table = nullptr;
    const Morvane::Excel2Json::Export::TableRole* _tableRole = nullptr;

    std::vector<GoldCupItemMediator*> _goldCupItemMediators;
    std::vector<LetterItemMediator*> _letterItemMediators;
    std::vector<LineItemMediator*> _lineItemMediators;
    std::vector<StarPowerItemMediator*> _starPowerItemMediators;
    std::vector<HpItemMediator*> _hpItemMediators;
    // What each show took from a pool, given back at hide.
    std::vector<engine::Ref<MorvanePool::PoolObject>> _goldCupPoolObjects, _letterPoolObjects, _linePoolObjects,
        _starPowerPoolObjects, _hpPoolObjects;
    std::vector<PropSkillItemMediator*> _propSkillItemMediators;

    std::int32_t _target1 = 0, _target2 = 0, _target3 = 0;
    std::int32_t _taskTypeId = 0;
    std::int32_t _lastGoldCupNum = 0;
    std::int32_t _lastStarPowerNum = 0;
    std::int32_t _plotFragmentLength = 0;
    std::int32_t _lastStar = -1;
    std::int32_t _lastHp = 0;
    bool _isScroll = false;
    float _isScrollLength = 0.0f;
    std::string _plotFragmentString;
    float _chaseProgressValue = 0.0f;
    glm::vec2 _goldCupList{0.0f}, _plotScrollList{0.0f}, _starPowerList{0.0f};

    engine::Tween _tweenAppear, _skillTweenAppear, _propSkillTweenAppear;
    glm::vec2 _lastPos{0.0f}, _changePos{0.0f};
    float _bannerHeight = kBannerHeight;
};

}  // namespace Brivo

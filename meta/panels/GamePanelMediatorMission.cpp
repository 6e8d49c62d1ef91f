// The mission widget of the HUD: one widget per task type, built from the level's map row at show,
// lit by the run's messages, and the star row above it.
#include <algorithm>
#include <string>

#include "core/extensions/CanvasGroupExtension.h"
#include "core/logging/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/pool/Pool.h"
#include "framework/tables/TableHelper.h"
#include "meta/app/RuntimeKit.h"
#include "meta/hud/GoldCupItemMediator.h"
#include "meta/hud/HudViewAccess.h"
#include "meta/hud/LetterItemMediator.h"
#include "meta/hud/LineItemMediator.h"
#include "meta/hud/PropSkillItemMediator.h"
#include "meta/hud/StarPowerItemMediator.h"
#include "meta/panels/GamePanelMediator.h"
#include "meta/views/GamePanel.h"

namespace Brivo {

using hud::Ptr;

namespace {

// The letter at character `i` of a word as text (words are authored in ASCII capitals).
std::string CharAt(const std::string& text, std::size_t i) { return text.substr(i, 1); }

// A missing rect counts as zero width, so the row length computed from it cannot become positive
// through a missing slot.
float Width(engine::RectTransform* rect) { return rect ? rect->rect().width : 0.0f; }

// The width comes from the slot's own RectTransform, and a null slot gives 0. The builders rely on
// this when a row turned out empty.
float SlotWidth(engine::Component* slot) {
    return slot ? Width(slot->gameObject()->GetComponent<engine::RectTransform>()) : 0.0f;
}

// Only x changes. The authored height of the marker or label is read back and kept.
void MoveX(engine::RectTransform* rect, float x) {
    if (!rect) return;
    glm::vec2 p = rect->anchoredPosition();
    p.x = x;
    rect->setAnchoredPosition(p);
}

}  // namespace

// Assumes t1 <= t2 <= t3. The third threshold is tested before the second because a value past t3
// is also past t2. With 10, 20, 30: 9 gives 0, 10 gives 1, 25 gives 2 and 30 gives 3.
std::int32_t GamePanelMediator::StarGrade(std::int32_t value, std::int32_t t1, std::int32_t t2, std::int32_t t3) {
    if (value >= t1 && value < t2) return 1;
    if (value >= t3) return 3;
    if (value >= t2) return 2;
    return 0;
}

// Resets the widget to its empty state, then shows and builds the one group that fits the task
// type. The reset has to come first, because the builders end in an update with a zero count that
// reads the fields cleared here.
void GamePanelMediator::UpdateUI() {
    MorvaneUIExport::GamePanel* ui = _ui.get();
    if (!ui) return;
    // Every group is hidden before one is shown, so a widget from an earlier show with another
    // task type does not stay on screen.
    CanvasGroupExtension::SetValid(Ptr(ui->DoubleModeCanvasGroup), false);
    CanvasGroupExtension::SetValid(Ptr(ui->GoldCup), false);
    CanvasGroupExtension::SetValid(Ptr(ui->WordMode), false);
    CanvasGroupExtension::SetValid(Ptr(ui->StarPower), false);
    CanvasGroupExtension::SetValid(Ptr(ui->Chase), false);
    CanvasGroupExtension::SetValid(Ptr(ui->PropCanvasGroup), false);

    // The builders shift these lists relative to where they stand and the scroll tween moves them
    // again. Going back to the stored positions keeps those offsets from adding up from one show
    // to the next.
    if (engine::RectTransform* list = Ptr(ui->GoldCupListRectTransform)) list->setAnchoredPosition(_goldCupList);
    if (engine::RectTransform* list = Ptr(ui->PlotScrollListRectTransform)) list->setAnchoredPosition(_plotScrollList);
    if (engine::RectTransform* list = Ptr(ui->StarPowerListRectTransform)) list->setAnchoredPosition(_starPowerList);

    // -1 lies below the lowest grade, so the first UpdateStar call passes its "has it risen" test
    // even with grade 0.
    _lastStar = -1;
    _lastHp = 0;
    _lastGoldCupNum = 0;
    _lastStarPowerNum = 0;
    _isScrollLength = 0.0f;

    RuntimeKit::SetStarNum(Ptr(ui->Star) ? Ptr(ui->Star)->transform() : nullptr, 0, true);
    for (PropSkillItemMediator* item : _propSkillItemMediators)
        if (item) item->Hide();

    // A task type outside 1 to 5 leaves all the groups hidden, with the star row at zero.
    switch (_taskTypeId) {
        case 1:
            CanvasGroupExtension::SetValid(Ptr(ui->Chase), true);
            BuildChase();
            break;
        case 2:
            CanvasGroupExtension::SetValid(Ptr(ui->GoldCup), true);
            BuildSlotList(MapItemPool::GoldCupPool);
            break;
        case 3:
            CanvasGroupExtension::SetValid(Ptr(ui->StarPower), true);
            BuildSlotList(MapItemPool::StarPowerPool);
            break;
        case 4:
            CanvasGroupExtension::SetValid(Ptr(ui->WordMode), true);
            BuildPlotFragments();
            break;
        case 5:
            CanvasGroupExtension::SetValid(Ptr(ui->DoubleModeCanvasGroup), true);
            UpdateDoubleMode(0);
            break;
        default: break;
    }
}

// --- chase ---

void GamePanelMediator::BuildChase() {
    // Places the two target markers along the bar in proportion to the third target, which stands
    // for the full length. With targets 100, 200 and 400 on a bar 300 wide, the markers land at x
    // = 75 and x = 150. A third target of 0 puts both at 0 instead of dividing by it.
    MorvaneUIExport::GamePanel* ui = _ui.get();
    const std::string end = _table ? _table->Task.Arg3 : std::string();
    if (engine::Text* text = Ptr(ui->TxtEndRichText)) text->setText(end + "<size=\"22\">M</size>");
    const float w = Width(Ptr(ui->ImgChaseProgressRectTransform));
    const float length = static_cast<float>(_target3);
    const float x1 = length != 0.0f ? static_cast<float>(_target1) / length * w : 0.0f;
    const float x2 = length != 0.0f ? static_cast<float>(_target2) / length * w : 0.0f;
    MoveX(Ptr(ui->ImgTarget1RectTransform), x1);
    MoveX(Ptr(ui->TxtTarget1RectTransform), x1);
    MoveX(Ptr(ui->ImgTarget2RectTransform), x2);
    MoveX(Ptr(ui->TxtTarget2RectTransform), x2);
    if (engine::Text* text = Ptr(ui->TxtTarget1RichText)) text->setText(_table->Task.Arg1 + "M");
    if (engine::Text* text = Ptr(ui->TxtTarget2RichText)) text->setText(_table->Task.Arg2 + "M");
    // Has to be set before the UpdateChase call below, which divides by it to get the fill.
    _chaseProgressValue = length;
    UpdateChase(0.0f);
}

// The fill stops at 1 once the distance passes the third target. The star grade works on whole
// units with the fraction cut off, so 99.9 does not yet reach a target of 100.
void GamePanelMediator::UpdateChase(float distance) {
    if (_ui)
        if (engine::Image* fill = Ptr(_ui->ImgChaseProgressImage))
            fill->setFillAmount(_chaseProgressValue > 0.0f ? std::clamp(distance / _chaseProgressValue, 0.0f, 1.0f) : 0.0f);
    UpdateStar(static_cast<std::int32_t>(distance), false);
}

// --- cups and star power ---

MorvanePool::PoolObject* GamePanelMediator::TakeItem(MapItemPool kind, engine::Transform* list, int index) {
    // Takes one object from the pool of this kind, puts it at the given place in the list and
    // records it in that kind's own object list. Returns null when there is no pool or the pool
    // yields no PoolObject, and callers must expect that.
    MorvanePool::Pool* pool = ItemPool(kind);
    if (!pool) return nullptr;
    auto* object = dynamic_cast<MorvanePool::PoolObject*>(pool->GetPoolObject());
    if (!object) return nullptr;
    engine::Transform* t = object->transform();
    if (list) t->SetParent(list, false);
    // A pooled object may come back with any place, scale or active state, so all three are set on
    // each take. The sibling index is what gives the row its order.
    t->SetSiblingIndex(static_cast<std::size_t>(index));
    t->setLocalScale(glm::vec3(1.0f));
    object->gameObject()->SetActive(true);
    switch (kind) {
        case MapItemPool::GoldCupPool: _goldCupPoolObjects.emplace_back(object); break;
        case MapItemPool::StarPowerPool: _starPowerPoolObjects.emplace_back(object); break;
        case MapItemPool::PlotFragmentLetterPool: _letterPoolObjects.emplace_back(object); break;
        case MapItemPool::PlotFragmentLinePool: _linePoolObjects.emplace_back(object); break;
        case MapItemPool::HpPool: _hpPoolObjects.emplace_back(object); break;
        default: break;
    }
    return object;
}

void GamePanelMediator::BuildSlotList(MapItemPool kind) {
    MorvaneUIExport::GamePanel* ui = _ui.get();
    const bool cups = kind == MapItemPool::GoldCupPool;
    engine::RectTransform* list = cups ? Ptr(ui->GoldCupListRectTransform) : Ptr(ui->StarPowerListRectTransform);
    // One slot is made per unit of the third target, in order, and the loop stops at the first one
    // the pool cannot deliver.
    for (int i = 0; i < _target3; ++i) {
        MorvanePool::PoolObject* object = TakeItem(kind, list ? list->transform() : nullptr, i);
        if (!object) break;
        if (cups) {
            auto* slot = dynamic_cast<GoldCupItemMediator*>(object);
            if (slot) slot->UpdateUI(false);
            // A slot that fails the cast is still pushed, as null, so that the index in the vector
            // stays equal to the count it stands for. Users of the vector therefore test each
            // entry.
            _goldCupItemMediators.push_back(slot);
        } else {
            auto* slot = dynamic_cast<StarPowerItemMediator*>(object);
            if (slot) slot->UpdateUI(false);
            _starPowerItemMediators.push_back(slot);
        }
    }
    // The row keeps each slot at its own size, so the first slot tells how wide they all are.
    engine::Component* first = nullptr;
    if (cups && !_goldCupItemMediators.empty()) first = _goldCupItemMediators.front();
    if (!cups && !_starPowerItemMediators.empty()) first = _starPowerItemMediators.front();
    // The scroll length is how far the row sticks out of its background. Ten cups 50 wide over a
    // background of 400 give 100; star-power slots 62 wide give the same, since each adds only 50.
    // Zero or less means the row fits and never scrolls.
    const float slotWidth = SlotWidth(first);
    // The star-power row's slots overlap by 12 units.
    _isScrollLength = cups ? slotWidth * static_cast<float>(_target3) - Width(Ptr(ui->GoldCupListBg))
                           : (slotWidth - 12.0f) * static_cast<float>(_target3) - Width(Ptr(ui->StarPowerListBg));
    // An overflowing row starts half the overflow to the right, and TweenAppear later moves it
    // left by the whole overflow. With 100 it starts at +50 from its stored position and ends at
    // -50.
    if (_isScrollLength > 0.0f && list) list->setAnchoredPosition(list->anchoredPosition() + glm::vec2(_isScrollLength / 2.0f, 0.0f));
    if (cups) UpdateGoldCup(0);
    else UpdateStarPower(0);
}

// Takes the total so far, not an increment. Only slots between the last total and the new one are
// lit, so going from 2 to 5 lights indices 2, 3 and 4. A total beyond the row lights what exists
// and still counts for the stars.
void GamePanelMediator::UpdateGoldCup(std::int32_t goldCupNum) {
    for (std::int32_t i = std::max(_lastGoldCupNum, 0); i < goldCupNum; ++i) {
        if (i >= static_cast<std::int32_t>(_goldCupItemMediators.size())) break;
        if (GoldCupItemMediator* slot = _goldCupItemMediators[static_cast<std::size_t>(i)]) slot->UpdateUI(true);
    }
    _lastGoldCupNum = goldCupNum;
    // The slide runs once: _isScroll is cleared with the first tween, so later cups do not push
    // the row further left.
    if (_isScrollLength > 0.0f && _isScroll && goldCupNum > _target1 && _ui) {
        TweenAppear(Ptr(_ui->GoldCupListRectTransform), _isScrollLength);
        _isScroll = false;
    }
    UpdateStar(goldCupNum, false);
}

// Works on running totals like UpdateGoldCup, but on the star-power slots, and grades against the
// targets as they stand, without summing them.
void GamePanelMediator::UpdateStarPower(std::int32_t starPowerNum) {
    for (std::int32_t i = std::max(_lastStarPowerNum, 0); i < starPowerNum; ++i) {
        if (i >= static_cast<std::int32_t>(_starPowerItemMediators.size())) break;
        if (StarPowerItemMediator* slot = _starPowerItemMediators[static_cast<std::size_t>(i)]) slot->UpdateUI(true);
    }
    if (_isScrollLength > 0.0f && _isScroll && starPowerNum >= _target1 && _ui) {
        TweenAppear(Ptr(_ui->StarPowerListRectTransform), _isScrollLength);
        _isScroll = false;
    }
    _lastStarPowerNum = starPowerNum;
    UpdateStar(starPowerNum, false);
}

// --- plot fragments (the word row) ---

void GamePanelMediator::BuildPlotFragments() {
    // Builds one row out of the three parts of the word, with a line between neighbouring parts.
    // "AB", "CD" and "EF" become "AB-CD-EF": six letter slots and lines at positions 2 and 5. Any
    // '-' inside a part would become a line too.
    MorvaneUIExport::GamePanel* ui = _ui.get();
    const auto& task = _table->Task;
    _plotFragmentString = task.Arg1 + task.Arg2 + task.Arg3;
    const std::string display = task.Arg1 + "-" + task.Arg2 + "-" + task.Arg3;
    engine::RectTransform* list = Ptr(ui->PlotScrollListRectTransform);
    engine::Transform* parent = list ? list->transform() : nullptr;
    for (std::size_t i = 0; i < display.size(); ++i) {
        if (display[i] == '-') {
            // The index into the display text is also the sibling index, so letters and lines
            // share one numbering and interleave correctly.
            auto* line = dynamic_cast<LineItemMediator*>(TakeItem(MapItemPool::PlotFragmentLinePool, parent, static_cast<int>(i)));
            if (!line) continue;
            line->UpdateUI(false);
            _lineItemMediators.push_back(line);
        } else {
            auto* slot = dynamic_cast<LetterItemMediator*>(TakeItem(MapItemPool::PlotFragmentLetterPool, parent, static_cast<int>(i)));
            // Unlike the cup row, a failed take is skipped instead of stored as null. The loops
            // over these vectors depend on that, as they use the entries unchecked.
            if (!slot) continue;
            slot->UpdateUI(false, CharAt(display, i));
            _letterItemMediators.push_back(slot);
        }
    }
    const float slotWidth = SlotWidth(_letterItemMediators.empty() ? nullptr : _letterItemMediators.front());
    _isScrollLength =
        slotWidth * static_cast<float>(_letterItemMediators.size()) + 18.6f - Width(Ptr(ui->WordScrollListBg));
    if (_isScrollLength > 0.0f && list) list->setAnchoredPosition(list->anchoredPosition() + glm::vec2(_isScrollLength / 2.0f, 0.0f));

    _plotFragmentLength = 0;
    for (LetterItemMediator* slot : _letterItemMediators) slot->UpdateUI(false, slot->Letter());
    for (LineItemMediator* line : _lineItemMediators) line->UpdateUI(false);
}

// Called once per collected letter. The counter rises by one each time, even when no slot matches,
// and the lines, the scroll and the stars follow this counter, not the number of lit slots.
void GamePanelMediator::UpdatePlotFragments(const std::string& letter, std::int32_t stage) {
    static_cast<void>(stage);
    ++_plotFragmentLength;
    for (LetterItemMediator* slot : _letterItemMediators) {
        // Only the first unlit slot with this letter is lit. In a word with two L's, the first L
        // lights the earlier slot and the second L the later one.
        if (slot->Letter() != letter || slot->IsLit()) continue;
        slot->UpdateUI(true, slot->Letter());
        break;
    }
    if (_isScrollLength > 0.0f && _target1 < _plotFragmentLength && _isScroll && _ui) {
        TweenAppear(Ptr(_ui->PlotScrollListRectTransform), _isScrollLength);
        _isScroll = false;
    }
    // Here the targets are the sizes of the three parts, so the limits are running sums. With 2, 2
    // and 2, the counts 2 and 3 light the first line, 4 and 5 the second, and 6 completes the word
    // without touching a line.
    const std::int32_t length = _plotFragmentLength;
    const std::int32_t firstEnd = _target1 + _target2;
    const std::int32_t secondEnd = firstEnd + _target3;
    if (_target1 <= length && length < firstEnd) {
        if (!_lineItemMediators.empty()) _lineItemMediators[0]->UpdateUI(true);
    } else if (firstEnd <= length && length < secondEnd) {
        if (_lineItemMediators.size() > 1) _lineItemMediators[1]->UpdateUI(true);
    }
    UpdateStar(length, true);
}

// --- double mode ---

void GamePanelMediator::UpdateDoubleMode(std::int32_t grade) {
    // Shows the score against the next target still ahead. With 10, 20 and 30: 5 reads 5/10, 10
    // reads 10/20, and 35 is cut to 30/30. The cut does not lower the star grade, since the third
    // target itself already earns three.
    std::int32_t goal = _target1;
    if (grade >= _target1) {
        goal = _target2;
        if (grade >= _target2) {
            goal = _target3;
            grade = std::min(grade, _target3);
        }
    }
    if (_ui)
        if (engine::Text* text = Ptr(_ui->TxtDoubleMode))
            text->setText(std::to_string(grade) + "/<color=#FFFF00>" + std::to_string(goal) + "</color> <size=\"34\">P</size>");
    UpdateStar(grade, false);
}

// --- shared ---

void GamePanelMediator::TweenAppear(engine::RectTransform* list, float distance) {
    // The running tween is stopped before the new start position is read, so two tweens never
    // write to the same list at once. A null list still stops the old one.
    _tweenAppear.Kill();
    if (!list) return;
    // The tween's callback runs after this function has returned, so it holds a Ref and asks it on
    // every step instead of keeping the raw pointer.
    engine::Ref<engine::RectTransform> target(list);
    const glm::vec2 from = list->anchoredPosition();
    const glm::vec2 to(from.x - distance, from.y);
    _tweenAppear = engine::Tweens::Vector2(from, to, 0.5f, [target](glm::vec2 p) {
        if (engine::RectTransform* rect = target.Get()) rect->setAnchoredPosition(p);
    });
    _tweenAppear.SetEase(engine::Ease::InOutCubic);
    _tweenAppear.SetTarget(engine::Ref<engine::Object>(list));
}

// For fragments the targets are part sizes and are summed into thresholds: 2, 2 and 2 become 2, 4
// and 6. For the other task types they are thresholds already.
void GamePanelMediator::UpdateStar(std::int32_t value, bool isFragments) {
    const std::int32_t t1 = _target1;
    const std::int32_t t2 = isFragments ? _target1 + _target2 : _target2;
    const std::int32_t t3 = isFragments ? _target1 + _target2 + _target3 : _target3;
    const std::int32_t grade = StarGrade(value, t1, t2, t3);
    // The star row only ever rises within a show. An equal or lower grade returns here, which also
    // spares a redraw on every message.
    if (grade <= _lastStar) return;
    if (_ui) RuntimeKit::SetStarNum(Ptr(_ui->Star) ? Ptr(_ui->Star)->transform() : nullptr, grade, true);
    _lastStar = grade;
}

// Takes a zero-based slot index, not a cup count. An index out of range or a null slot is logged
// and gives null.
engine::SceneObject* GamePanelMediator::GetTargetRectTransformOfCup(std::int32_t n) {
    if (n >= 0 && n < static_cast<std::int32_t>(_goldCupItemMediators.size()) && _goldCupItemMediators[static_cast<std::size_t>(n)])
        return _goldCupItemMediators[static_cast<std::size_t>(n)]->gameObject();
    Varnel::Log::WriteError("_goldCupItemMediators " + std::to_string(n) + " not exist!");
    return nullptr;
}

// Prefers the first unlit slot with this letter, which is the same one UpdatePlotFragments will
// light next, so ask before that call. When all matches are lit the first of them is returned, and
// a letter not in the word gives null.
engine::SceneObject* GamePanelMediator::GetTargetRectTransformOfWord(const std::string& letter) {
    LetterItemMediator* first = nullptr;
    for (LetterItemMediator* slot : _letterItemMediators) {
        if (slot->Letter() != letter) continue;
        if (!slot->IsLit()) return slot->gameObject();
        if (!first) first = slot;
    }
    return first ? first->gameObject() : nullptr;
}

engine::SceneObject* GamePanelMediator::GetTargetRectTransformOfCharSkinFragment() {
    return _ui ? hud::ObjectOf(_ui->CharSkinFragment) : nullptr;
}

engine::SceneObject* GamePanelMediator::GetTargetRectTransformOfEnergyBattery() {
    return _ui ? hud::ObjectOf(_ui->EnergyBattery) : nullptr;
}

}  // namespace Brivo

/*
 * Shows one level on a card and animates its arrival. The map panel calls Appear, which refreshes
 * texts and frame at once and, when animated, parks the card at its start point and sets a timer
 * that leads to TweenAppear. Icons load in a routine of their own. A click goes the other way: the
 * card marks itself chosen and publishes a message, leaving it to the map panel to unmark the
 * previous card.
 */
#include "meta/panels/MapItemMediator.h"

#include <charconv>
#include <exception>
#include <string>

#include "core/extensions/CanvasGroupExtension.h"
#include "core/enums/SpriteGroupEnum.h"
#include "core/resources/SpriteRuntimeLoadHandler.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/event/EventKit.h"
#include "framework/tables/TableHelper.h"
#include "framework/tables/TableTaskType.h"
#include "meta/app/RuntimeKit.h"
#include "meta/archive/ArchiveKit.h"
#include "core/messages/UIMessage.h"
#include "meta/views/MapItem.h"
#include "ui/widgets/ButtonScale.h"

namespace Brivo {

namespace {

using Morvane::Excel2Json::Export::TableHelper;
using Morvane::Excel2Json::Export::TableMap;

// The whole number a result or target text starts with; 0 for none.
long long WholeNumber(const std::string& text) {
    long long value = 0;
    // Parsing stops at the first character that is no digit, so "12.5" gives 12. Leading spaces
    // are not skipped and a number too large leaves value untouched, so both give 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Without a sprite or texture the image is cleared, so a reused card does not keep the icon of the
// level it showed before.
void PutSprite(const engine::Ref<engine::Image>& target, const std::shared_ptr<engine::Sprite>& sprite) {
    engine::Image* image = target.Get();
    if (!image) return;
    // A sprite cut from a group's image has no key of its own; its texture's key names the picture.
    const std::string key = sprite && sprite->texture() ? sprite->texture()->key() : std::string();
    image->setSprite(key.empty() ? engine::SpriteInfo{} : engine::SpriteInfo::FromKey(key));
}

}  // namespace

// Defined here because the header only forward-declares the view that unique_ptr deletes.
MapItemMediator::MapItemMediator() = default;
MapItemMediator::~MapItemMediator() = default;

void MapItemMediator::OnInitialize() {
    MorvaneUI::UIObject* view = ViewObject();
    if (!view) {
        engine::Log::Error("MapItem: no node list on the card's template");
        return;
    }
    try {
        view->CreateView(_ui);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("MapItem: ") + e.what());
        _ui.reset();
        return;
    }
    if (MorvaneUI::ButtonScale* button = _ui->BtnSelect.Get()) {
        engine::Ref<MapItemMediator> self = this;
        button->onClick().AddListener([self] {
            MapItemMediator* item = self.Get();
            if (!item) return;
            // The frame changes before the message goes out, so listeners already find this card
            // marked as chosen.
            item->UpdateState(true);
            MorvaneEvent::EventKit::Publish(UIMessage::OnMapItemClick(item));
        });
    }
}

void MapItemMediator::OnDestroy() {
    // The timer, both tweens and the icon routine work on this card, so they are stopped before
    // the base class tears it down.
    if (_delayAppear) _delayAppear->ClearAction();
    _tweenAppear.Kill();
    _tweenAlpha.Kill();
    engine::RoutineScheduler::Shared().Kill(refresh_);
    UIComponent::OnDestroy();
}

void MapItemMediator::SetSeatPoint(engine::Transform* seatPoint) { seatPoint_ = seatPoint; }

// A timer that was cleared counts as not pending, just like one that has fired.
bool MapItemMediator::AppearPending() const { return _delayAppear && !_delayAppear->IsComplete && !_delayAppear->IsClear; }

void MapItemMediator::UpdateUI(int id) {
    // Stored even when the view or the row is missing, as the map panel identifies cards by this
    // id.
    mapId = id;
    if (!_ui) return;
    const TableMap* row = nullptr;
    try {
        row = &TableHelper::AllTables().FindTableMapById(id);
    } catch (const std::exception& e) {
        engine::Log::Error("MapItem: no map row " + std::to_string(id) + ": " + e.what());
        return;
    }
    if (engine::Text* level = _ui->TxtLevel.Get()) level->setText(row->LevelName);
    if (engine::Text* caption = _ui->TxtCaption.Get()) caption->setText(row->TaskName);

    // These defaults stand for a level without a saved result, and also for an archive that cannot
    // be read.
    std::string value = "0";
    int stars = 0;
    try {
        if (const GameLevelData* saved = ArchiveKit::GetCurrentMap(id)) {
            value = saved->propValue.value_or("0");
            stars = saved->star;
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("MapItem: no level result from the archive: ") + e.what());
    }
    const std::string& target = row->Task.Arg3;
    const Morvane::Excel2Json::Export::TableTaskType* type = row->__TaskType();
    const int typeId = type ? type->Id : 0;
    std::string result;
    // Type 1 cuts both numbers to whole ones: a result of "12.5" against "30" shows "12/30". Type
    // 4 ignores the target text and counts out of 3, as in "2/3". Other types, or a row without
    // one, show both texts unchanged.
    if (typeId == 1)
        result = std::to_string(WholeNumber(value)) + "/" + std::to_string(WholeNumber(target));
    else if (typeId == 4)
        result = value + "/3";
    else
        result = value + "/" + target;
    if (engine::Text* prop = _ui->TxtPropNum.Get()) prop->setText(result);
    if (engine::SceneObject* star = _ui->Star.Get()) RuntimeKit::SetStarNum(star->transform(), stars);

    // The icons come last: the text is right at once, the pictures when loaded.
    engine::RoutineScheduler::Shared().Kill(refresh_);
    refresh_ = engine::RoutineScheduler::Shared().Start(engine::MakeRoutine(
        [big = _ui->ImgBigProp, small = _ui->ImgProp, icon = row->TaskIcon]() -> engine::Routine {
            PutSprite(big, co_await SpriteRuntimeLoadHandler::GetSprite(icon, SpriteGroupEnum::IconLevel));
            PutSprite(small, co_await SpriteRuntimeLoadHandler::GetSprite(icon, SpriteGroupEnum::IconLevel));
        }));
}

void MapItemMediator::Appear(glm::vec3 from, engine::Transform* seatPoint, float delay, int id, bool isPlayAni, bool isSelect) {
    UpdateUI(id);
    // The map panel deactivates cards past the table's end, so a card reused for a valid level has
    // to be switched on again.
    if (engine::SceneObject* object = gameObject()) object->SetActive(true);
    UpdateState(isSelect);
    // Turning a page ends here: the card changes its content in place and keeps its position.
    if (!isPlayAni) return;
    // An earlier timer or move would otherwise pull the card toward its seat while it waits at the
    // new start point.
    if (_delayAppear) _delayAppear->ClearAction();
    _delayAppear.reset();
    _tweenAppear.Kill();
    if (_ui)
        if (engine::CanvasGroup* group = _ui->MapItemCanvasGroup.Get()) group->setAlpha(0.0f);
    transform()->setPosition(from);
    // TweenAppear reads the seat when the timer fires, so it must be set by then.
    SetSeatPoint(seatPoint);
    engine::Ref<MapItemMediator> self = this;
    _delayAppear = MorvaneUtils::TimerManager::Instance()->WaitUpdateTimeToDo(delay, [self] {
        if (MapItemMediator* item = self.Get()) item->TweenAppear();
    });
}

void MapItemMediator::TweenAppear() {
    engine::Transform* seat = SeatPoint();
    // The seat's position is taken when the move starts. Without a seat the card stays where it is
    // and just becomes visible.
    if (seat) _tweenAppear = engine::Tweens::Position(transform(), seat->position(), TWEEN_APPEAR_DURATION);
    engine::Ref<engine::CanvasGroup> group = _ui ? _ui->MapItemCanvasGroup : engine::Ref<engine::CanvasGroup>();
    _tweenAlpha = engine::Tweens::Int(0, 1, TWEEN_APPEAR_DURATION, [group](int v) {
        if (engine::CanvasGroup* g = group.Get()) g->setAlpha(static_cast<float>(v));
    });
    _tweenAlpha.SetTarget(engine::Ref<engine::Object>(this));
}

void MapItemMediator::UpdateState(bool isSelect) {
    if (!_ui) return;
    CanvasGroupExtension::SetValid(_ui->ImgSelectCanvasGroup.Get(), isSelect);
    CanvasGroupExtension::SetValid(_ui->ImgNotSelectCanvasGroup.Get(), !isSelect);
    // Black text goes with the chosen frame, white with the other.
    if (engine::Text* level = _ui->TxtLevel.Get()) level->setColor(isSelect ? glm::vec4(0, 0, 0, 1) : glm::vec4(1, 1, 1, 1));
}

}  // namespace Brivo

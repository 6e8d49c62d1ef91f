/*
 * Runs one power-up timer from table row to hidden item. UpdatePropSkill reads the row, activates
 * the item and starts a routine that waits for the icon; StartCountdown then shows the picture and
 * starts a tween that feeds SetCountdown until 0 ends the timer. A new start kills the previous
 * load, and the start counter tells a late routine that it has been overtaken. The load and the
 * tween are both stopped in OnDestroy.
 */
#include "meta/hud/PropSkillItemMediator.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "core/extensions/CanvasGroupExtension.h"
#include "core/logging/Log.h"
#include "core/resources/SpriteRuntimeLoadHandler.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/tables/TableHelper.h"
#include "meta/hud/HudViewAccess.h"

namespace Brivo {

void PropSkillItemMediator::UpdatePropSkill(std::int32_t id) {
    float seconds = 0.0f;
    std::string icon;
    // The row is read before any state changes, so an id without a row leaves the item as it was,
    // a running countdown included.
    try {
        const auto& row = Morvane::Excel2Json::Export::TableHelper::AllTables().FindTablePropSkillById(id);
        seconds = row.SkillTime;
        icon = row.GameIcon;
    } catch (const std::exception& e) {
        Varnel::Log::WriteError("propSkill row missing " + std::to_string(id) + ": " + e.what());
        return;
    }
    if (engine::SceneObject* object = gameObject()) object->SetActive(true);
    // True from here, while the icon is still loading, until the countdown reaches 0.
    IsActive = true;
    propSkillId = id;
    const std::uint64_t start = ++start_;
    // On the shared scheduler: hiding the item while its icon loads must not strand the timer.
    engine::RoutineScheduler::Shared().Kill(iconLoad_);
    // The routine resumes after this call has returned, so it holds a Ref and looks the item up
    // again instead of using a bare this.
    engine::Ref<PropSkillItemMediator> self(this);
    iconLoad_ = engine::RoutineScheduler::Shared().Start(
        engine::MakeRoutine([self, start, icon, seconds]() -> engine::Routine {
            std::shared_ptr<engine::Sprite> sprite =
                co_await SpriteRuntimeLoadHandler::GetSprite(icon, SpriteGroupEnum::IconSkill);
            PropSkillItemMediator* item = self.Get();
            // Gone, or a later start owns the item now and brings its own icon and countdown.
            if (!item || start != item->start_) co_return;
            item->StartCountdown(sprite.get(), seconds);
        }));
}

void PropSkillItemMediator::StartCountdown(const engine::Sprite* icon, float seconds) {
    // A sprite cut from a group's image has no key of its own; its texture's key names the picture.
    const std::string key = icon && icon->texture() ? icon->texture()->key() : std::string();
    // Without a key the image keeps its current picture, and the countdown runs all the same.
    if (!key.empty())
        if (engine::Image* image = ImgPropImage.Get()) image->setSprite(engine::SpriteInfo::FromKey(key));
    CanvasGroupExtension::SetValid(PropCanvasGroup.Get(), true);
    // Killed before the fill is reset, so a countdown from an earlier start cannot go on writing
    // to the same fill.
    _propSkillTweenAppear.Kill();
    SetCountdown(1.0f);
    // A zero time has nothing to count down.
    if (seconds <= 0.0f) {
        // Ends the timer through the same path as a finished countdown, which also hides the item.
        SetCountdown(0.0f);
        return;
    }
    // The callback captures a bare this, which is why OnDestroy has to kill this tween.
    _propSkillTweenAppear = engine::Tweens::Float(1.0f, 0.0f, seconds, [this](float v) { SetCountdown(v); });
    _propSkillTweenAppear.SetTarget(engine::Ref<engine::Object>(this));
}

void PropSkillItemMediator::SetCountdown(float value) {
    // The clamp applies to the fill only: 0.25 leaves a quarter of it, while the raw value decides
    // below whether the timer is over.
    if (engine::Image* fill = ImgPropBgImage.Get()) fill->setFillAmount(std::clamp(value, 0.0f, 1.0f));
    if (value > 0.0f) return;
    IsActive = false;
    CanvasGroupExtension::SetValid(PropCanvasGroup.Get(), false);
    Hide();
}

void PropSkillItemMediator::Hide() {
    if (engine::SceneObject* object = gameObject()) object->SetActive(false);
}

void PropSkillItemMediator::OnDestroy() {
    engine::RoutineScheduler::Shared().Kill(iconLoad_);
    _propSkillTweenAppear.Kill();
}

void PropSkillItemMediator::OnPoolObjectCreate() {
    hud::BindPart(*this, ImgPropImage, "ImgProp");
    // The empty path binds the group on the item's own object, not on a child.
    hud::BindPart(*this, PropCanvasGroup, "");
    hud::BindPart(*this, ImgPropBgImage, "ImgPropBg");
}

void PropSkillItemMediator::Register() {
    engine::RegisterComponent<PropSkillItemMediator>("PropSkillItemMediator")
        .Field("ImgPropImage", &PropSkillItemMediator::ImgPropImage)
        .Field("PropCanvasGroup", &PropSkillItemMediator::PropCanvasGroup)
        .Field("ImgPropBgImage", &PropSkillItemMediator::ImgPropBgImage);
}

}  // namespace Brivo

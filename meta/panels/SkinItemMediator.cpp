/*
 * Fills a pooled list cell from a role row and turns its three buttons into archive changes and
 * messages. UpdateContent stores the row and calls Refill, which reads ownership and the equipped
 * role from the archive and starts loading the icon. The press handlers change the card first and
 * publish afterwards, so the panel that answers finds the card in its new state. The card in use
 * is also shared through the blackboard, which OnDestroy has to clear.
 */
#include "meta/panels/SkinItemMediator.h"

#include <exception>
#include <string>

#include <fmt/format.h>

#include "core/enums/AudioEffectClips.h"
#include "scenes/audio/AudioSystem.h"
#include "core/config/OldNewConfigHelper.h"
#include "core/extensions/CanvasGroupExtension.h"
#include "core/resources/SpriteRuntimeLoadHandler.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/event/EventKit.h"
#include "framework/localization/Localize.h"
#include "framework/tables/TableRole.h"
#include "meta/app/App.h"
#include "meta/app/Blackboard.h"
#include "meta/archive/ArchiveKit.h"
#include "core/messages/StandAloneMessages.h"
#include "core/messages/UIMessage.h"
#include "meta/panels/SkinPanelMediator.h"
#include "meta/views/SkinItem.h"
#include "playerdata/data/DataHandler.h"
#include "sdk/analytics/UIEvent.h"

namespace Brivo {

namespace {

using Morvane::Excel2Json::Export::TableRole;

void SendClick(const std::string& click) {
    Harlo::UIEvent event;
    event.scene = SkinPanelMediator::kAnalyticsScene;
    event.ue_click = click;
    Harlo::UIEvent::Send(event);
}

// Analytics names for the role ids 1001 to 1005. Another id gets an empty name, and the event is
// sent all the same.
std::string RoleClickName(std::int32_t roleId) {
    switch (roleId) {
        case 1001: return "click_yolvar";
        case 1002: return "click_roduredo";
        case 1003: return "click_dirovude";
        case 1004: return "click_zuzirorero";
        case 1005: return "click_rudive";
        default: return "";
    }
}

// Connects one button to one member function. A button the template lacks is skipped, and the card
// is looked up at the press, so a press after its end does nothing.
void Wire(engine::Button* button, engine::Ref<SkinItemMediator> self, void (SkinItemMediator::*press)()) {
    if (!button) return;
    button->onClick().AddListener([self, press] {
        if (SkinItemMediator* item = self.Get()) (item->*press)();
    });
}

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references to the caller's temporaries would dangle after the wait. The image is resolved only
// after the wait, since it may have gone in the meantime.
engine::Routine LoadIcon(engine::Ref<engine::Image> target, std::string name) {
    std::shared_ptr<engine::Sprite> sprite = co_await SpriteRuntimeLoadHandler::GetSprite(name, SpriteGroupEnum::IconRole);
    engine::Image* image = target.Get();
    // A sprite cut from a group's image has no key of its own; its texture's key names the picture.
    if (!sprite || !image || !sprite->texture()) co_return;
    image->setSprite(engine::SpriteInfo::FromKey(sprite->texture()->key()));
}

}  // namespace

SkinItemMediator::SkinItemMediator() = default;
SkinItemMediator::~SkinItemMediator() = default;

void SkinItemMediator::OnInitialize() {
    MorvaneUI::UIObject* view = ViewObject();
    if (!view) {
        engine::Log::Error("SkinItem: no node list on the card's template");
        return;
    }
    try {
        view->CreateView(_ui);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("SkinItem: ") + e.what());
        _ui.reset();
        return;
    }
    const engine::Ref<SkinItemMediator> self = this;
    Wire(_ui->BtnSelect.Get(), self, &SkinItemMediator::OnClickSelect);
    Wire(_ui->BtnUseButtonScale.Get(), self, &SkinItemMediator::OnClickUse);
    Wire(_ui->BtnUnlock.Get(), self, &SkinItemMediator::OnClickUnlock);
    SetSelect(false);
}

void SkinItemMediator::UpdateContent(int /*index*/, const std::any& data) {
    // The cast matches the exact type: the list must hand over a const TableRole*, and a copied
    // row or a pointer to non-const is logged and refused. The card keeps the pointer, so the
    // table row must live as long as the card uses it.
    const TableRole* const* row = std::any_cast<const TableRole*>(&data);
    if (!row || !*row) {
        engine::Log::Error("SkinItem: a list item that is no role row");
        return;
    }
    _roleData = *row;
    chooseId = _roleData->Id;
    currentCharacter = Varnel::OldNewConfigHelper::GetCharacterTypeByID(chooseId);
    Refill();
}

// Redraws the whole card for the current row, both after a list fill and after an unlock. It takes
// the highlight off, so a caller that wants the card selected must call SetSelect afterwards.
void SkinItemMediator::Refill() {
    if (!_roleData || !_ui) return;
    SetSelect(false);
    // These defaults stand for whatever the archive could not deliver: if the first read throws,
    // the card is drawn as locked with its price.
    bool owned = false;
    std::int32_t equipped = 0;
    try {
        owned = ArchiveKit::GetCurrentRole(chooseId) != nullptr;
        equipped = ArchiveKit::EquipRoleID();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("SkinItem: roles not readable: ") + e.what());
    }
    CanvasGroupExtension::SetValid(_ui->ImgNotUnlock.Get(), !owned);
    CanvasGroupExtension::SetValid(_ui->ImgUnlock.Get(), owned);
    // The state goes on at once; only the picture waits for its group, so a press meanwhile
    // already sees the right buttons.
    if (owned)
        SetUseState(chooseId == equipped);
    else if (engine::Text* price = _ui->TxtSkinPieceNumRichText.Get())
        price->setText(fmt::format("{0}", _roleData->Piece));
    // A cell can be refilled while its earlier icon is still loading. Stopping that load keeps the
    // former role's picture from landing on the new card.
    engine::StopRoutine(this, fill_);
    fill_ = engine::StartRoutine(this, LoadIcon(_ui->ImgRoleSkinImage, _roleData->Icon));
}

void SkinItemMediator::SetUseState(bool inUse) {
    // Kept apart from the view, so InUse also answers for a card that has none.
    inUse_ = inUse;
    if (_ui) {
        CanvasGroupExtension::SetValid(_ui->BtnUseCanvasGroup.Get(), !inUse);
        CanvasGroupExtension::SetValid(_ui->BtnChooseCanvasGroup.Get(), inUse);
    }
    if (!inUse) return;
    if (Blackboard* board = App::Blackboard(); board && !board->initUseSkinItemMediator) board->initUseSkinItemMediator = this;
}

void SkinItemMediator::SetSelect(bool selected) {
    if (_ui) CanvasGroupExtension::SetValid(_ui->ImgSelect.Get(), selected);
}

// The selection has no flag of its own; it is read back from the highlight's alpha, and a card
// without a view counts as not selected.
bool SkinItemMediator::Selected() const {
    const engine::CanvasGroup* highlight = _ui ? _ui->ImgSelect.Get() : nullptr;
    return highlight && highlight->alpha() > 0.0f;
}

void SkinItemMediator::OnClickSelect() {
    // The card lights itself; the panel, answering the message, takes the highlight off the card
    // chosen before.
    SetSelect(true);
    MorvaneEvent::EventKit::Publish(UIMessage::OnSkinItemClick(this));
    SendClick(RoleClickName(chooseId));
}

void SkinItemMediator::OnClickUse() {
    SetUseState(true);
    SetSelect(true);
    try {
        ArchiveKit::SetUseRole(chooseId, true);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("SkinItem: equipped role not stored: ") + e.what());
    }
    // Click goes out before equip: the panel first makes this the selected card and redraws the
    // attributes, then moves the use state and the skill text over to it.
    MorvaneEvent::EventKit::Publish(UIMessage::OnSkinItemClick(this));
    MorvaneEvent::EventKit::Publish(UIMessage::OnSkinItemEquip(this));
}

void SkinItemMediator::OnClickUnlock() {
    if (!_roleData) return;
    const std::int32_t price = _roleData->Piece;
    try {
        // A price of 30 is refused with 29 pieces, which shows the toast and changes nothing; 30
        // pieces are enough and leave 0.
        if (ArchiveKit::RolePiece() < price) {
            MorvaneEvent::EventKit::Publish(PopUpToastMessage(MorvaneLocalize::Localize::Get(kBuyTipKey)));
            return;
        }
        ArchiveKit::AddRolePiece(-price, true);
        ArchiveKit::UnlockRole(chooseId, true);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("SkinItem: unlock not stored: ") + e.what());
        return;
    }
    // Reached only when both archive calls have returned, so DataHandler hears of the role after
    // the archive has it.
    if (DataHandler* data = DataHandler::instance.Get()) data->UnlockCharacter(chooseId);
    if (Varnel::AudioSystem* audio = Varnel::AudioSystem::instance.Get()) audio->playEffectClip(AudioEffectClips::RewardCollected, false);
    // The second pass finds the role owned and swaps the price for the use button. It also clears
    // the highlight, which is why SetSelect follows.
    Refill();
    SetSelect(true);
    MorvaneEvent::EventKit::Publish(UIMessage::OnSkinItemClick(this));
    SendClick("click_unlock");
}

void SkinItemMediator::OnDestroy() {
    // The blackboard outlives the cards: it must not keep one that is gone.
    if (Blackboard* board = App::Blackboard(); board && board->initUseSkinItemMediator == this) board->initUseSkinItemMediator = nullptr;
    UIComponent::OnDestroy();
}

}  // namespace Brivo

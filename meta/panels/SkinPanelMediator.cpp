/*
 * Runs the role screen: it fills the list of cards, answers their click and equip messages, and
 * shows the chosen role's attributes and model. OnInitialize builds what lasts as long as the
 * panel, while BeforeShow borrows a render texture and AfterHide gives it back. The showcase and
 * the model camera draw into that texture, and the panel's picture shows it. Selected and equipped
 * card are tracked separately, because selecting a role does not equip it. The preview moves the
 * menu's own player character under a model holder, so each start must be matched by
 * EndCharacterPreview.
 */
#include "meta/panels/SkinPanelMediator.h"

#include <any>
#include <cmath>
#include <exception>
#include <string>

#include <fmt/format.h>

#include "core/enums/AudioEffectClips.h"
#include "scenes/audio/AudioSystem.h"
#include "core/config/GameConstant.h"
#include "core/config/OldNewConfigHelper.h"
#include "core/extensions/CanvasGroupExtension.h"
#include "core/resources/SpriteRuntimeLoadHandler.h"
#include "core/utils/TransformExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/routines/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutRebuilder.h"
#include "framework/event/EventKit.h"
#include "framework/event/EventProxy.h"
#include "framework/localization/Localize.h"
#include "framework/tables/TableHelper.h"
#include "level/LevelManager.h"
#include "playerdata/tables/AccessoryType.h"
#include "playerdata/tables/CharacterInfoAsset.h"
#include "meta/abtest/ABTest.h"
#include "meta/ads/AdManager.h"
#include "meta/app/App.h"
#include "meta/app/Blackboard.h"
#include "meta/archive/ArchiveKit.h"
#include "meta/messages/ArchiveMessage.h"
#include "core/messages/StandAloneMessages.h"
#include "core/messages/UIMessage.h"
#include "meta/panels/CoinExchangePanelMediator.h"
#include "meta/panels/RoleAttributeItem.h"
#include "meta/panels/SkinItemMediator.h"
#include "meta/skin/ShowRoleSkin.h"
#include "meta/ui/UIPanelType.h"
#include "meta/views/SkinPanel.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/host/PlayerDataHost.h"
#include "runner/MainCharacterController.h"
#include "scenes/menu/MainMenuCamera.h"
#include "scenes/menu/MenuCharController.h"
#include "scenes/legacyui/UIController.h"
#include "sdk/analytics/UIEvent.h"
#include "ui/UIManagerExtensions.h"
#include "ui/UIManger.h"
#include "ui/scroll/UIScrollRect.h"
#include "ui/widgets/ButtonScale.h"

namespace Brivo {

namespace {

using Morvane::Excel2Json::Export::TableHelper;
using Morvane::Excel2Json::Export::TableRole;

void SendAction(const char* action) {
    Harlo::UIEvent event;
    event.scene = SkinPanelMediator::kAnalyticsScene;
    event.ue_action = action;
    Harlo::UIEvent::Send(event);
}

void PlayEffect(AudioEffectClips clip, bool force) {
    if (Varnel::AudioSystem* audio = Varnel::AudioSystem::instance.Get()) audio->playEffectClip(clip, force);
}

// Without a DataHandler the answer is Yolvar, so the preview still starts from a real character.
Enums::Character SelectedCharacter() {
    DataHandler* data = DataHandler::instance.Get();
    return data ? data->SelectedCharacter() : Enums::Character::Yolvar;
}

// The controller holds the camera's transform; the Camera component is looked up on its object. A
// missing link on the way gives null, which callers test for.
engine::Camera* ModelCameraOf(const UIController* ui) {
    engine::Transform* camera = ui ? ui->ModelCamera.Get() : nullptr;
    return camera ? camera->gameObject()->GetComponent<engine::Camera>() : nullptr;
}

// Does nothing unless both the player and the holder exist, so the result of InstantiatePlayer can
// be passed in unchecked.
void ParentUnderModelHandler(engine::Transform* player) {
    const UIController* ui = UIController::Instance();
    engine::Transform* handler = ui ? ui->ModelHandler.Get() : nullptr;
    if (player && handler) player->SetParent(handler, false);
}

// Whether the player owns the role; false, logged, when the archive cannot say.
bool Owned(std::int32_t roleID) {
    try {
        return ArchiveKit::GetCurrentRole(roleID) != nullptr;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("SkinPanel: roles not readable: ") + e.what());
        return false;
    }
}

// Name and target are held by value across the wait, and the image is resolved after it. If the
// sprite, its texture or the image is missing, the picture stays as it was.
engine::Routine LoadSkillIcon(engine::Ref<engine::Image> target, std::string name) {
    std::shared_ptr<engine::Sprite> sprite = co_await SpriteRuntimeLoadHandler::GetSprite(name, SpriteGroupEnum::IconSkill);
    engine::Image* image = target.Get();
    if (!sprite || !image || !sprite->texture()) co_return;
    image->setSprite(engine::SpriteInfo::FromKey(sprite->texture()->key()));
}

}  // namespace

// The loader is made together with the panel, so BeforeShow and PlayShowcase can use it without a
// null check.
SkinPanelMediator::SkinPanelMediator() : RoleSkinLoader(std::make_unique<Brivo::RoleSkinLoader>()) {}
SkinPanelMediator::~SkinPanelMediator() = default;

SkinItemMediator* SkinPanelMediator::LastSelected() const { return _lastSkinItemMediator.Get(); }

SkinItemMediator* SkinPanelMediator::LastEquipped() const { return _lastUseSkinItemMediator.Get(); }

// Gives null without a view, for a row the template lacks and for a type with no case here;
// callers skip such a row.
RoleAttributeItem* SkinPanelMediator::AttributeRow(AttributeType type) const {
    if (!_ui) return nullptr;
    switch (type) {
        case AttributeType::SensitivityAttribute: return _ui->RoleAttributeSprintRoleAttributeItem.Get();
        case AttributeType::JumpHeightAttribute: return _ui->RoleAttributeJumpRoleAttributeItem.Get();
        case AttributeType::DamageReductionAttribute: return _ui->RoleAttributeShieldRoleAttributeItem.Get();
        case AttributeType::LuckyAttribute: return _ui->RoleAttributeLuckyRoleAttributeItem.Get();
        case AttributeType::HpAttribute: return _ui->RoleAttributeLifeRoleAttributeItem.Get();
        default: return nullptr;
    }
}

void SkinPanelMediator::OnInitialize() {
    MorvaneUI::UIObject* view = ViewObject();
    if (!view) {
        engine::Log::Error("SkinPanel: no node list on the panel's template");
        return;
    }
    try {
        view->CreateView(_ui);
    } catch (const std::exception& e) {
        // A template short of nodes: the panel still opens and closes, without its controls.
        engine::Log::Error(std::string("SkinPanel: ") + e.what());
        _ui.reset();
        return;
    }
    const engine::Ref<SkinPanelMediator> self = this;
    // The buttons differ in type, and a braced list in a range-for needs one common type, hence
    // the casts to Button*. They share one handler: each passes itself to OnBtnClick, which tells
    // them apart by pointer.
    for (engine::Button* button : {static_cast<engine::Button*>(_ui->BtnReturn.Get()), static_cast<engine::Button*>(_ui->BtnSkillButtonScale.Get()),
                                   _ui->BtnHideSkillDescipte.Get(), static_cast<engine::Button*>(_ui->BtnAddCoinButtonScale.Get()),
                                   static_cast<engine::Button*>(_ui->BtnClickTip.Get())}) {
        if (!button) continue;
        const engine::Ref<engine::Button> pressed = button;
        button->onClick().AddListener([self, pressed] {
            if (SkinPanelMediator* panel = self.Get()) panel->OnBtnClick(pressed.Get());
        });
    }
    // The list is told its card type once, here; BeforeShow hands rows only to a list that reports
    // itself initialised.
    if (MorvaneUI::UIScrollRect* list = _ui->SkinUIScrollRec.Get())
        list->Initialize<SkinItemMediator>();
    else
        engine::Log::Error("SkinPanel: the panel's template has no role list");

    _tableRoles.clear();
    try {
        // The loop variable must stay a reference: its address is that of the table's own row,
        // whereas the address of a copy would dangle after the pass. The list follows the table's
        // order, and its first row becomes the default role.
        for (const TableRole& role : TableHelper::AllTables().role.Data) _tableRoles.push_back(&role);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("SkinPanel: no role table: ") + e.what());
    }
    _roleTableData = _tableRoles;
    _defaultRoleId = _tableRoles.empty() ? 0 : _tableRoles.front()->Id;
    for (int type = 1; type <= 5; ++type)
        if (RoleAttributeItem* row = AttributeRow(static_cast<AttributeType>(type))) row->Initialize(static_cast<AttributeType>(type), this);
    if (engine::RectTransform* top = _ui->TopArea.Get()) {
        // Both places are worked out once, from the template's position. With the top area at y =
        // -20 and a banner 150 high, the second place is y = -170. Deriving it anew from the
        // current position at each show would push the area further down every time.
        _lastPos = top->anchoredPosition();
        _changePos = _lastPos - glm::vec2(0.0f, _bannerHeight);
    }
}

void SkinPanelMediator::OnEnable() {
    UIPanel::OnEnable();
    const engine::Ref<SkinPanelMediator> self = this;
    // The returned handle is kept so that OnDisable can remove this very listener. Without the
    // removal, disabling and enabling the panel would leave two listeners answering one press.
    iconListener_ = OnClickRoleAttributeIcon.AddListener([self](RoleAttributeItem* row, const RoleAttributeItemArgs& args) {
        if (SkinPanelMediator* panel = self.Get()) panel->OnRoleAttributeIconClick(row, args);
    });
}

void SkinPanelMediator::OnDisable() {
    OnClickRoleAttributeIcon.RemoveListener(iconListener_);
    iconListener_ = 0;
    UIPanel::OnDisable();
}

MorvaneEvent::ProxyArray SkinPanelMediator::EventProxies() {
    using MorvaneEvent::MakeProxy;
    // The messages carry the card under a more general type. The dynamic_cast gives null for an
    // object that is not a SkinItemMediator, and both handlers return on null. Coins and pieces
    // share one redraw, which reads both values again.
    return {
        MakeProxy<UIMessage::OnSkinItemClick>([this](const UIMessage::OnSkinItemClick& m) { OnSkinItemClick(dynamic_cast<SkinItemMediator*>(m.SkinItemMediator)); }),
        MakeProxy<UIMessage::OnSkinItemEquip>([this](const UIMessage::OnSkinItemEquip& m) { OnSkinItemEquip(dynamic_cast<SkinItemMediator*>(m.SkinItemMediator)); }),
        MakeProxy<ArchiveMessage::CoinValueChanged>([this](const ArchiveMessage::CoinValueChanged&) { UpdateCounters(); }),
        MakeProxy<ArchiveMessage::PieceValueChange>([this](const ArchiveMessage::PieceValueChange&) { UpdateCounters(); }),
    };
}

void SkinPanelMediator::BeforeShow() {
    UIPanel::BeforeShow();
    EnableAllEvent();
    SendAction("show");
    if (!_ui) return;

    if (engine::RectTransform* area = _ui->RoleRawImageRectTransform.Get()) {
        // The texture takes the picture's size cut to whole pixels: an area of 512.8 by 300.5
        // gives 512 by 300. It has to exist before the picture, the showcase and the model camera
        // are pointed at it further down.
        const engine::Rect r = area->rect();
        RenderTexture = engine::RenderTexture::GetTemporary(static_cast<int>(r.width), static_cast<int>(r.height), 16,
                                                            engine::RenderTextureFormat::ARGB32);
    }
    if (engine::RawImage* picture = _ui->RoleRawImageRawImage.Get(); picture && RenderTexture) picture->setTexture(RenderTexture);

    if (MorvaneUI::UIScrollRect* list = _ui->SkinUIScrollRec.Get(); list && list->IsInitialized()) {
        std::vector<std::any> items;
        // Each element holds a const TableRole*, the exact type the card asks for in
        // UpdateContent; another type would leave the cards unfilled.
        for (const TableRole* role : _tableRoles) items.emplace_back(role);
        list->UpdateData(std::move(items));
    }
    // A showing opens on the table's first role, whichever role is equipped or was selected last
    // time.
    UpdateAttributes(_defaultRoleId);
    UpdateSkill(_defaultRoleId);
    UpdateCounters();
    // Asked once per showing: if the loader is not done at this moment, this showing goes on
    // without the showcase.
    if (RoleSkinLoader->IsLoadedDone && !_tableRoles.empty()) PlayShowcase(*_tableRoles.front());
    ShowSkillDescription(false);

    const bool banner = ABTest::rc_showbanner == "1";
    // The position is set in both cases, so a showing without the banner also undoes the move made
    // by an earlier one.
    if (engine::RectTransform* top = _ui->TopArea.Get()) top->setAnchoredPosition(banner ? _changePos : _lastPos);
    if (banner) AdManager::ShowBanner();
    StartCharacterPreview();
}

void SkinPanelMediator::AfterHide() {
    UIPanel::AfterHide();
    DisableAllEvent();
    // The cards stay in the list between showings, so the highlight has to be taken off by hand
    // before the reference is dropped.
    if (SkinItemMediator* selected = _lastSkinItemMediator.Get()) selected->SetSelect(false);
    _lastSkinItemMediator.Reset();
    // The equipped card is handed to the blackboard before the panel forgets it. If nothing was
    // equipped in this showing the slot becomes null, and the next card put into use fills it,
    // since SetUseState takes an empty slot.
    if (Blackboard* board = App::Blackboard()) board->initUseSkinItemMediator = _lastUseSkinItemMediator.Get();
    _lastUseSkinItemMediator.Reset();
    // Closed other than by the return button (another panel of the layer took the screen): the
    // player character must not stay under the model holder.
    if (previewActive_) EndCharacterPreview();
    // Runs on both ways of closing: Return ends the preview but leaves the texture to this call.
    ReleaseCharacterPreview();
    SendAction("hide");
}

void SkinPanelMediator::OnBtnClick(engine::Button* btn) {
    if (!btn || !_ui) return;
    // The sound comes before the button is identified, so a button without a branch below clicks
    // too.
    PlayEffect(AudioEffectClips::Click, false);
    if (btn == _ui->BtnReturn.Get()) {
        Return();
    } else if (btn == _ui->BtnSkillButtonScale.Get()) {
        ShowSkillDescription(true);
    } else if (btn == _ui->BtnHideSkillDescipte.Get()) {
        ShowSkillDescription(false);
    } else if (btn == _ui->BtnAddCoinButtonScale.Get()) {
        UIManagerExtensions::OpenPanel<CoinExchangePanelMediator>(UIPanelType::CoinExchangePanel);
    } else if (btn == _ui->BtnClickTip.Get()) {
        MorvaneEvent::EventKit::Publish(PopUpToastMessage(MorvaneLocalize::Localize::Get(kClickTipKey)));
    }
}

void SkinPanelMediator::Return() {
    // Ending the preview clears previewActive_, so the AfterHide that follows the close does not
    // end it a second time.
    EndCharacterPreview();
    MorvaneUI::UIManger::ClosePanel<SkinPanelMediator>();
}

void SkinPanelMediator::ShowSkillDescription(bool show) {
    if (_ui) CanvasGroupExtension::SetValid(_ui->SkillDescripte.Get(), show);
}

void SkinPanelMediator::OnSkinItemClick(SkinItemMediator* item) {
    if (!item) return;
    engine::Log::Info("选择皮肤   " + std::to_string(item->ChooseId()));
    SkinItemMediator* last = _lastSkinItemMediator.Get();
    // Compared by role id and not by card, because the cells are pooled and what counts is the
    // role on show. Selecting the same role again does not rebuild the model.
    if (last && last->ChooseId() == item->ChooseId()) {
        // An unlock answers with the card already selected: its rows must turn pressable.
        if (rowsOwned_ != Owned(item->ChooseId())) UpdateAttributes(item->ChooseId());
        return;
    }
    // The new card has already lit itself in its press handler; only the old highlight is left to
    // remove.
    if (last) last->SetSelect(false);
    _lastSkinItemMediator = item;
    UpdateAttributes(item->ChooseId());
    SwitchPreview(item->ChooseId());
}

void SkinPanelMediator::OnSkinItemEquip(SkinItemMediator* item) {
    if (!item) return;
    engine::Log::Info("装备皮肤   " + std::to_string(item->ChooseId()));
    // Equipping is stored in two places: the card has written the role id to the archive, and this
    // writes the matching character to DataHandler.
    if (DataHandler* data = DataHandler::instance.Get()) data->SelectedCharacter(item->CurrentCharacter());
    SkinItemMediator* previous = _lastUseSkinItemMediator.Get();
    // At the first equip of a showing the panel knows no earlier card, so the blackboard's
    // start-up card is the one to switch off. Later equips use the card remembered here.
    if (!previous) {
        _lastUseSkinItemMediator = item;
        Blackboard* board = App::Blackboard();
        SkinItemMediator* startUp = board ? board->initUseSkinItemMediator : nullptr;
        // The pressed card can itself be the start-up card, as SetUseState may have put it in the
        // empty slot just before this message. It must then stay in use.
        if (startUp && startUp != item) {
            startUp->SetUseState(false);
            startUp->SetSelect(false);
        }
    } else {
        if (previous != item) previous->SetUseState(false);
        _lastUseSkinItemMediator = item;
    }
    // The start-up card is a pooled cell: a showing's refill may have given it another role, so
    // the card that still shows the old role in use is found by its state.
    if (MorvaneUI::UIScrollRect* list = _ui ? _ui->SkinUIScrollRec.Get() : nullptr; list && list->CellContainer())
        for (SkinItemMediator* card : list->CellContainer()->gameObject()->GetComponentsInChildren<SkinItemMediator>(true))
            if (card != item && card->InUse()) card->SetUseState(false);
    // The skill text follows the equipped role. OnSkinItemClick does not touch it, so selecting
    // another card changes the attributes and the model but not this text.
    UpdateSkill(item->ChooseId());
    SwitchPreview(item->ChooseId());
}

void SkinPanelMediator::OnRoleAttributeIconClick(RoleAttributeItem* item, const RoleAttributeItemArgs& args) {
    // Keeps at most one row's explanation open through this handler: a press on another attribute
    // hides the previous row's, and a press on the current one changes nothing here.
    if (args.attributeType == currentSelectAttriButeType) return;
    if (RoleAttributeItem* previous = currentSelectRoleAttributeItem.Get()) previous->HideIllustrate();
    currentSelectRoleAttributeItem = item;
    currentSelectAttriButeType = args.attributeType;
}

void SkinPanelMediator::UpdateAttributes(std::int32_t roleID) {
    // Remembers the ownership the rows are drawn with. OnSkinItemClick compares it with the
    // present state: drawn as locked and now owned means the rows are out of date, even though the
    // role is the same.
    rowsOwned_ = Owned(roleID);
    try {
        for (int type = 1; type <= 5; ++type)
            if (RoleAttributeItem* row = AttributeRow(static_cast<AttributeType>(type))) row->UpdateUI(roleID);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("SkinPanel: attributes not readable: ") + e.what());
    }
}

void SkinPanelMediator::UpdateSkill(std::int32_t roleID) {
    if (!_ui) return;
    // Stays null when the lookup throws; the text is then emptied and no icon load is started.
    const Morvane::Excel2Json::Export::TableSkill* skill = nullptr;
    try {
        skill = TableHelper::AllTables().FindTableRoleById(roleID).__SkillID();
    } catch (const std::exception& e) {
        engine::Log::Error("SkinPanel: no role " + std::to_string(roleID) + ": " + e.what());
    }
    if (engine::Text* text = _ui->TxtSkillDescripet.Get()) {
        std::string description;
        if (skill && !skill->SkillLocalize.empty()) description = MorvaneLocalize::Localize::Get(skill->SkillLocalize);
        text->setText(std::move(description));
    }
    // The new text can change the size of the boxes around it. The rebuild settles their layout
    // now, before the description is shown, instead of leaving it to a later layout pass.
    if (engine::CanvasGroup* area = _ui->SkillDescripte.Get())
        for (engine::ContentSizeFitter* fitter : area->gameObject()->GetComponentsInChildren<engine::ContentSizeFitter>(true))
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(fitter->gameObject()->GetComponent<engine::RectTransform>());
    // Stopped even when the new role has no skill, so an icon still loading for the previous role
    // cannot arrive late.
    engine::StopRoutine(this, skillRoutine_);
    if (skill) skillRoutine_ = engine::StartRoutine(this, LoadSkillIcon(_ui->ImgSkill, skill->Icon));
}

void SkinPanelMediator::UpdateCounters() {
    if (!_ui) return;
    // Also called from archive messages, so a failed read is logged here and does not travel back
    // to the publisher.
    try {
        if (engine::Text* pieces = _ui->TxtRolePieceNum.Get()) pieces->setText(fmt::format("{0}", ArchiveKit::RolePiece()));
        if (engine::Text* coins = _ui->TxtCoinNum.Get()) coins->setText(fmt::format("{0}", ArchiveKit::Coin()));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("SkinPanel: counters not readable: ") + e.what());
    }
}

void SkinPanelMediator::PlayShowcase(const TableRole& role) {
    // The showcase object is separate from the loader and may be missing; the picture area is then
    // left as it is.
    ShowRoleSkin* show = RoleSkinLoader->ShowRoleSkin.Get();
    if (!show) return;
    if (_ui) CanvasGroupExtension::SetValid(_ui->RoleRawImageCanvasGroup.Get(), true);
    // The texture is bound before Show, so the animation starts with its target in place.
    show->BindRenderTexture(RenderTexture);
    show->Show(role.RoleAnimatorName);
}

void SkinPanelMediator::StartCharacterPreview() {
    // Set before the return for a missing player, because the camera is switched on either way and
    // AfterHide relies on this flag to switch it off.
    previewActive_ = true;
    const UIController* ui = UIController::Instance();
    if (engine::Transform* camera = ui ? ui->ModelCamera.Get() : nullptr) camera->gameObject()->SetActive(true);
    currentCharacter = prevChar = SelectedCharacter();
    engine::Transform* player = GameConstant::PlayerTransform.Get();
    if (!player) return;
    ParentUnderModelHandler(player);
    // This connects the model to the panel: the camera draws the character into the texture that
    // the panel's picture shows.
    if (engine::Camera* camera = ModelCameraOf(ui)) camera->targetTexture = RenderTexture;
}

void SkinPanelMediator::SwitchPreview(std::int32_t roleID) {
    currentCharacter = Varnel::OldNewConfigHelper::GetCharacterTypeByID(roleID);
    // Without the menu's player character (the developer scene) there is nothing to rebuild, and a
    // rebuild would make one.
    engine::Transform* player = GameConstant::PlayerTransform.Get();
    if (!player) return;
    // The present controller is told first, while it still belongs to the old appearance;
    // InstantiatePlayer comes after it.
    if (auto* controller = player->gameObject()->GetComponent<MainCharacterController>()) controller->CharacterAppearanceAboutToChange();
    // The character that comes back is put under the model holder again, as StartCharacterPreview
    // did with the first one; otherwise the model camera might not have it in view.
    ParentUnderModelHandler(LevelManager::InstantiatePlayer(currentCharacter, AccessoryType::None, true));
    // There are two ways to stay silent: a role id that maps to no character, and a character
    // whose select sound is None.
    if (const CharacterInfoAsset* characters = Varnel::PlayerDataHost::Get().Characters(); characters && currentCharacter != Enums::Character::None) {
        const AudioEffectClips sound = characters->GetCharacterSelectAudio(currentCharacter);
        if (sound != AudioEffectClips::None) PlayEffect(sound, false);
    }
    if (MainMenuCamera* menu = MainMenuCamera::instance.Get())
        if (MenuCharController* characters = menu->MenuCharacterController.Get()) characters->SetCharacterPlayerPlayFidget();
}

void SkinPanelMediator::EndCharacterPreview() {
    previewActive_ = false;
    const UIController* ui = UIController::Instance();
    // The camera goes off before the return for a missing player, matching the start, which
    // switches it on without one.
    if (engine::Transform* camera = ui ? ui->ModelCamera.Get() : nullptr) camera->gameObject()->SetActive(false);
    MenuCharController* characters = nullptr;
    if (MainMenuCamera* menu = MainMenuCamera::instance.Get()) characters = menu->MenuCharacterController.Get();
    if (!GameConstant::PlayerTransform) return;
    // The menu's characters are reset before the player is made and placed among them.
    if (characters) characters->ResetCharacters();
    engine::Transform* player = LevelManager::InstantiatePlayer(Enums::Character::None, AccessoryType::None, true);
    if (!player) return;
    // The first teleport slot takes the player back. If the menu or its slots are missing, the
    // parent is left alone and only the transform is reset.
    engine::Animator* slot = characters && !characters->characterTeleportSlots.empty() ? characters->characterTeleportSlots.front().Get() : nullptr;
    if (slot) player->SetParent(slot->transform(), true);
    // Comes after the change of parent, so the reset applies to the character in its final place
    // in the scene.
    TransformExtensions::ResetTransform(*player);
}

void SkinPanelMediator::ReleaseCharacterPreview() {
    // The camera must stop drawing into the texture before it is given back, or it would go on
    // drawing into one that the pool may have lent elsewhere.
    if (engine::Camera* camera = ModelCameraOf(UIController::Instance())) camera->targetTexture = nullptr;
    // The picture holds the texture it shows: it must let go before the pool takes it back.
    if (engine::RawImage* picture = _ui ? _ui->RoleRawImageRawImage.Get() : nullptr) picture->setTexture(std::string());
    if (RenderTexture) engine::RenderTexture::ReleaseTemporary(RenderTexture);
    // Clearing the handle marks the texture as returned, so neither a later hide nor OnDestroy
    // releases it twice.
    RenderTexture.reset();
}

void SkinPanelMediator::OnDestroy() {
    // Covers a panel destroyed while it is still shown. After a normal hide the handle is already
    // null and nothing is released here.
    if (RenderTexture) engine::RenderTexture::ReleaseTemporary(RenderTexture);
    RenderTexture.reset();
    UIPanel::OnDestroy();
}

}  // namespace Brivo

#pragma once
// The role screen: every role of the role table as a card in a scroll list, the chosen role's five
// attribute rows with their level-up buttons, its skill icon and description, the role-piece and
// coin counters, and the chosen character rendered into the role picture. It opens on the first
// role of the table whatever role is equipped. Selecting a card shows its role; equipping an owned
// card makes it the running character; a locked card is unlocked with role pieces; an attribute
// level is bought with coins (too few opens the coin exchange).
//
// The preview rebuilds the menu's own player character with the chosen model under the model
// holder and films it with the model camera into a temporary picture taken at each showing and
// released after hiding; the return button puts the player character back on the first
// teleporter slot.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "core/enums/Character.h"
#include "engine/core/Ref.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/ui/UIEvent.h"
#include "core/enums/AttributeType.h"
#include "meta/panels/RoleAttributeItemArgs.h"
#include "meta/skin/RoleSkinLoader.h"
#include "ui/UIPanel.h"

namespace engine {
class Button;
class RenderTexture;
}  // namespace engine

namespace Morvane::Excel2Json::Export {
struct TableRole;
}

namespace MorvaneUIExport {
class SkinPanel;
}

namespace Brivo {

class RoleAttributeItem;
class SkinItemMediator;

class SkinPanelMediator : public MorvaneUI::UIPanel {
public:
    SkinPanelMediator();
    ~SkinPanelMediator() override;

    static constexpr float _bannerHeight = 160.0f;
    static constexpr const char* kAnalyticsScene = "panel_Role";
    static constexpr const char* kClickTipKey = "messagebox_skin_click_role_piece_tip";
    // Where the first attribute row's level-up button sits in the panel's template.
    static constexpr const char* kFirstLevelUpButtonPath = "MidleArea/RoleAttributeList/RoleAttributeSprint/BtnLevelUp";

    // The view, built on initialisation; null before (or for a template short of nodes).
    MorvaneUIExport::SkinPanel* View() const { return _ui.get(); }
    // The row of an attribute type 1..5; null for another type or without a view.
    RoleAttributeItem* AttributeRow(AttributeType type) const;
    SkinItemMediator* LastSelected() const;
    SkinItemMediator* LastEquipped() const;
    AttributeType SelectedAttributeType() const { return currentSelectAttriButeType; }
    const std::shared_ptr<engine::RenderTexture>& Picture() const { return RenderTexture; }
    Enums::Character PreviewCharacter() const { return currentCharacter; }
    std::int32_t DefaultRoleId() const { return _defaultRoleId; }

    // Raised by the rows' icon presses.
    engine::UIEvent<RoleAttributeItem*, const RoleAttributeItemArgs&> OnClickRoleAttributeIcon;

    void OnBtnClick(engine::Button* btn) override;

    // Answers to the cards' messages and to a row's icon press.
    void OnSkinItemClick(SkinItemMediator* item);
    void OnSkinItemEquip(SkinItemMediator* item);
    void OnRoleAttributeIconClick(RoleAttributeItem* item, const RoleAttributeItemArgs& args);

    // The panel's displays: attribute rows, skill and counters.
    void UpdateAttributes(std::int32_t roleID);
    void UpdateSkill(std::int32_t roleID);
    void UpdateCounters();

    // The character preview: start before showing, switch on a selection or an equip, end on the
    // return button, release after hiding.
    void StartCharacterPreview();
    void SwitchPreview(std::int32_t roleID);
    void EndCharacterPreview();
    void ReleaseCharacterPreview();

    MorvaneEvent::ProxyArray EventProxies() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    void OnInitialize() override;
    void BeforeShow() override;
    void AfterHide() override;

private:
    void Return();
    void ShowSkillDescription(bool show);
    // Plays a role on the showcase, when it has loaded.
    void PlayShowcase(const Morvane::Excel2Json::Export::TableRole& role);

    std::unique_ptr<MorvaneUIExport::SkinPanel> _ui;
    engine::Ref<SkinItemMediator> _lastSkinItemMediator;
    std::unique_ptr<Brivo::RoleSkinLoader> RoleSkinLoader;
    std::shared_ptr<engine::RenderTexture> RenderTexture;
    std::vector<const Morvane::Excel2Json::Export::TableRole*> _tableRoles;
    std::int32_t _defaultRoleId = 0;
    std::vector<const Morvane::Excel2Json::Export::TableRole*> _roleTableData;
    engine::Ref<SkinItemMediator> _lastUseSkinItemMediator;
    Enums::Character currentCharacter = Enums::Character::None;
    Enums::Character prevChar = Enums::Character::None;
    AttributeType currentSelectAttriButeType = AttributeType::NoneAttribute;
    engine::Ref<RoleAttributeItem> currentSelectRoleAttributeItem;
    glm::vec2 _lastPos{0.0f};
    glm::vec2 _changePos{0.0f};
    engine::UIEvent<RoleAttributeItem*, const RoleAttributeItemArgs&>::ListenerId iconListener_ = 0;
    engine::RoutineHandle skillRoutine_;
    // Whether the rows show an owned role; whether the character preview runs.
    bool rowsOwned_ = false;
    bool previewActive_ = false;
};

}  // namespace Brivo

#pragma once
// One role card of the skin panel's list: the role's icon, locked (with its unlock price in role
// pieces and an unlock button) or owned (with a use button, or the equipped mark while it is the
// equipped role), and the selection highlight. Selecting, equipping and unlocking publish
// UIMessage.OnSkinItemClick / OnSkinItemEquip with the card; the panel answers them.
#include <any>
#include <cstdint>
#include <memory>

#include "core/enums/Character.h"
#include "engine/routines/RoutineHandle.h"
#include "ui/UIComponent.h"

namespace engine {
class Button;
}

namespace Morvane::Excel2Json::Export {
struct TableRole;
}

namespace MorvaneUIExport {
class SkinItem;
}

namespace Brivo {

class SkinItemMediator : public MorvaneUI::UIComponent {
public:
    SkinItemMediator();
    ~SkinItemMediator() override;

    static constexpr const char* kBuyTipKey = "messagebox_skin_buy_tip";

    // The view, built on initialisation; null before (or for a template short of nodes).
    MorvaneUIExport::SkinItem* View() const { return _ui.get(); }
    std::int32_t ChooseId() const { return chooseId; }
    Enums::Character CurrentCharacter() const { return currentCharacter; }
    const Morvane::Excel2Json::Export::TableRole* RoleData() const { return _roleData; }

    // A list fill: `data` holds the card's role-table row (const TableRole*).
    void UpdateContent(int index, const std::any& data) override;

    // The use state: the use button while not in use, the equipped mark while in use. A card put
    // into use while the blackboard holds no start-up card becomes that card.
    void SetUseState(bool inUse);
    void SetSelect(bool selected);
    bool InUse() const { return inUse_; }
    bool Selected() const;

    // The three card presses.
    void OnClickSelect();
    void OnClickUse();
    void OnClickUnlock();

    void OnDestroy() override;

protected:
    void OnInitialize() override;

private:
    // Shows the locked or owned face, waits for the icon, then the use state or the price.
    void Refill();

    std::unique_ptr<MorvaneUIExport::SkinItem> _ui;
    std::int32_t chooseId = 0;
    const Morvane::Excel2Json::Export::TableRole* _roleData = nullptr;
    Enums::Character currentCharacter = Enums::Character::None;
    bool inUse_ = false;
    engine::RoutineHandle fill_;
};

}  // namespace Brivo

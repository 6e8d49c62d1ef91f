/*
 * Shows one attribute of a role on the skin panel, sells its next level and toggles a bubble with
 * its explanation. Initialize fixes the attribute and the panel, then UpdateUI binds a role and
 * keeps pointers to its table rows, which OnClickLevelUp uses for the price. After a purchase
 * UpdateUI runs again, so the row is always redrawn from the archive. The bubble has its own
 * state, roleAttributeShowing, which the icon button toggles and Update clears on the next press.
 */
#include "meta/panels/RoleAttributeItem.h"

#include <algorithm>
#include <exception>
#include <string>

#include <fmt/format.h>

#include "core/extensions/CanvasGroupExtension.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/localization/Localize.h"
#include "framework/tables/TableHelper.h"
#include "level/data/RoleAttributeIllustrateFrameScaleDetail.h"
#include "meta/archive/ArchiveKit.h"
#include "meta/panels/CoinExchangePanelMediator.h"
#include "meta/panels/SkinPanelMediator.h"
#include "meta/ui/UIPanelType.h"
#include "sdk/analytics/UIEvent.h"
#include "ui/UIManagerExtensions.h"

namespace Brivo {

namespace {

using Morvane::Excel2Json::Export::TableAttributes;
using Morvane::Excel2Json::Export::TableHelper;
using Morvane::Excel2Json::Export::TableRole;

void SendClick(const char* click) {
    Harlo::UIEvent event;
    event.scene = SkinPanelMediator::kAnalyticsScene;
    event.ue_click = click;
    Harlo::UIEvent::Send(event);
}

// An attribute without a name here gives an empty string, and the click event is still sent with
// it.
const char* IconClickName(AttributeType type) {
    switch (type) {
        case AttributeType::SensitivityAttribute: return "click_speed";
        case AttributeType::JumpHeightAttribute: return "click_height";
        case AttributeType::DamageReductionAttribute: return "click_defense";
        case AttributeType::LuckyAttribute: return "click_lucky";
        case AttributeType::HpAttribute: return "click_life";
        default: return "";
    }
}

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.Get()) t->setText(std::move(value));
}

}  // namespace

// The table holds growth factors for most attributes, added on top of the role's base: base 10
// with factor 0.25 gives 10 * 0.25 + 10 = 12.5. Hp is a plain sum instead, so base 3 with a row
// value of 2 gives 5.
float RoleAttributeItem::AttributeValue(AttributeType type, const TableRole& role, const TableAttributes& row) {
    auto scaled = [](int base, float factor) { return static_cast<float>(base) * factor + static_cast<float>(base); };
    switch (type) {
        case AttributeType::SensitivityAttribute: return scaled(role.BaseSensitivity, row.Sensitivity);
        case AttributeType::JumpHeightAttribute: return scaled(role.BaseJumpHeight, row.JumpHeight);
        case AttributeType::DamageReductionAttribute: return scaled(role.BaseDamageReduction, row.DamageReduction);
        case AttributeType::LuckyAttribute: return scaled(role.BaseLucky, row.Lucky);
        case AttributeType::HpAttribute: return static_cast<float>(row.Hp + role.BaseHp);
        default: return 0.0f;
    }
}

// Needs no role yet. The old text is cleared first, so a failed lookup leaves an empty explanation
// and not the one of an earlier attribute; the row works on without it.
void RoleAttributeItem::Initialize(AttributeType type, SkinPanelMediator* panel) {
    _type = type;
    skinPanelMediator = panel;
    roleAttributeIllustrateStr.clear();
    try {
        const auto& config = TableHelper::AllTables().FindTableAttributesCofigeById(static_cast<int>(type));
        roleAttributeIllustrateStr = MorvaneLocalize::Localize::Get(config.AttributeIllustrate);
    } catch (const std::exception& e) {
        engine::Log::Error("RoleAttributeItem: no explanation for attribute " + std::to_string(static_cast<int>(type)) + ": " +
                           e.what());
    }
    HideIllustrate();
}

// Redraws the row for a role. Levels count from 0 in the archive and from 1 on the label: with a
// last row of Lv 10, level 4 shows "LV 5" and a bar filled to 0.4.
void RoleAttributeItem::UpdateUI(std::int32_t roleID) {
    const auto& tables = TableHelper::AllTables();
    const std::vector<TableAttributes>& rows = tables.attributes.Data;
    try {
        _tableRole = &tables.FindTableRoleById(roleID);
    } catch (const std::exception& e) {
        engine::Log::Error("RoleAttributeItem: no role " + std::to_string(roleID) + ": " + e.what());
        // With no role bound, OnClickLevelUp returns early, so a press can't charge for the role
        // shown before.
        _tableRole = nullptr;
        return;
    }
    const std::int32_t level = ArchiveKit::GetRoleAttributeLv(_type, roleID);
    // The maximum comes from the last row's Lv, while the row below is picked by position. Both
    // agree as long as the table is sorted by level, starts at 0 and has no gaps.
    const std::int32_t maximum = rows.empty() ? 0 : rows.back().Lv;
    SetText(TxtGradeValue, fmt::format("LV {0}", level + 1));
    if (engine::Image* fill = GradeProcessFill.Get())
        fill->setFillAmount(maximum > 0 ? static_cast<float>(level) / static_cast<float>(maximum) : 0.0f);

    const bool owned = ArchiveKit::GetCurrentRole(roleID) != nullptr;
    const bool atMax = level >= maximum;
    // The pointer leads into the loaded table itself, so it is valid only while that table stays
    // unchanged. A level outside the rows gives null, which empties the price and blocks the
    // purchase.
    _tableAttributes = level >= 0 && static_cast<std::size_t>(level) < rows.size() ? &rows[static_cast<std::size_t>(level)] : nullptr;
    float value = 0.0f;
    if (owned) {
        SetLevelUpGray(false);
        // The rows serve every role: the mark must go again for a role below its maximum.
        CanvasGroupExtension::SetValid(ImgMax.Get(), atMax);
        // Set both ways on purpose: the button may still be disabled from a maxed or unowned role
        // shown before.
        if (engine::Button* button = BtnLevelUp.Get()) button->setInteractable(!atMax);
        if (atMax) {
            // The price is covered; the value is the one of the level reached.
            if (_tableAttributes) SetText(TxtUnlockAttribute, fmt::format("{0:.2f}", AttributeValue(_type, *_tableRole, *_tableAttributes)));
            return;
        }
        if (level > 0 && _tableAttributes) value = AttributeValue(_type, *_tableRole, *_tableAttributes);
    } else {
        // A role not owned still shows the value and price of its level, but gray and with the
        // button off.
        CanvasGroupExtension::SetValid(ImgMax.Get(), false);
        SetLevelUpGray(true);
        if (engine::Button* button = BtnLevelUp.Get()) button->setInteractable(false);
        if (_tableAttributes) value = AttributeValue(_type, *_tableRole, *_tableAttributes);
    }
    SetText(TxtUnlockAttribute, fmt::format("{0:.2f}", value));
    SetText(TxtCoinNum, _tableAttributes ? fmt::format("{0}", _tableAttributes->Coin) : std::string());
}

// Tints each image under the level-up button, or gives each its own colour back. It does nothing
// without a button.
void RoleAttributeItem::SetLevelUpGray(bool gray) {
    engine::Button* button = BtnLevelUp.Get();
    if (!button) return;
    // The colours are read once, before the first tint. Reading them on a later call could record
    // the gray as an image's own colour, and it would never come back. Images added under the
    // button afterwards are not covered.
    if (!ownColoursKept_) {
        for (engine::Image* image : button->gameObject()->GetComponentsInChildren<engine::Image>(true))
            ownColours_.emplace_back(image, image->color());
        ownColoursKept_ = true;
    }
    for (auto& [image, colour] : ownColours_)
        if (engine::Image* i = image.Get()) i->setColor(gray ? grayMaterial : colour);
}

// Buys one level at the price in the row of the current level. With a price of 120, a balance of
// 100 opens the coin exchange and changes nothing, while exactly 120 is enough.
void RoleAttributeItem::OnClickLevelUp() {
    SendClick("click_levelup");
    if (!_tableRole || !_tableAttributes) return;
    // Price and id are copied before the archive calls, because UpdateUI at the end replaces the
    // row pointers they come from.
    const std::int32_t cost = _tableAttributes->Coin;
    const std::int32_t roleID = _tableRole->Id;
    try {
        if (ArchiveKit::Coin() < cost) {
            UIManagerExtensions::OpenPanel<CoinExchangePanelMediator>(UIPanelType::CoinExchangePanel);
            return;
        }
        ArchiveKit::AddCoin(-cost, true);
        ArchiveKit::SetRoleLv(roleID, _type, true, 1);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("RoleAttributeItem: level-up not stored: ") + e.what());
        return;
    }
    UpdateUI(roleID);
}

// The panel's listeners run first, and roleAttributeShowing is read after them, so the toggle
// works on whatever state they leave.
void RoleAttributeItem::OnClickAttributeIcon() {
    if (SkinPanelMediator* panel = skinPanelMediator.Get()) panel->OnClickRoleAttributeIcon.Invoke(this, RoleAttributeItemArgs{_type});
    if (roleAttributeShowing)
        HideIllustrate();
    else
        ShowIllustrate();
    SendClick(IconClickName(_type));
}

// Hides by alpha alone; the bubble's object stays active, so showing it again needs just the
// alpha.
void RoleAttributeItem::HideIllustrate() {
    if (engine::CanvasGroup* bubble = roleAttributeIllustrate.Get()) {
        bubble->setAlpha(0.0f);
        bubble->setInteractable(false);
    }
    roleAttributeShowing = false;
}

void RoleAttributeItem::ShowIllustrate() {
    // Set before the early return below, so a bubble shown without text or measurements can still
    // be closed by Update or the icon.
    roleAttributeShowing = true;
    if (engine::CanvasGroup* bubble = roleAttributeIllustrate.Get()) bubble->setAlpha(1.0f);
    engine::Text* text = roleAttributeIllustrateText.Get();
    const RoleAttributeIllustrateFrameScaleDetail* detail = roleAttributeIllustrateFrameScaleDetail.get();
    if (!text || !detail) return;
    engine::RectTransform* textRect = text->rectTransform();
    // The text gets its full allowed width before it is measured, because the height depends on
    // where lines wrap; measuring at the width left by an earlier showing could give too many
    // lines.
    textRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, detail->frameTextMaxWidth);
    text->setText(roleAttributeIllustrateStr);
    const float w = text->preferredWidth();
    const float h = text->preferredHeight();
    engine::Transform* parent = textRect->transform()->parent();
    if (auto* bg = parent ? parent->gameObject()->GetComponent<engine::RectTransform>() : nullptr) {
        // Example with borders of 20 each side, text limit 300 and background limit 340: a text
        // 200 wide gets a background of 240, and one 500 wide gets 340 and wraps.
        const float width = w < detail->frameBgMaxWidth ? w + detail->frameBgLeftBorderSpacing + detail->frameBgRightBorderSpacing
                                                        : detail->frameBgMaxWidth;
        bg->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
        bg->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                      h + detail->frameBgUpBorderSpacing + detail->frameBgDownBorderSpacing);
    }
    // Narrowed last, after the height was read: the 200 wide text ends at 200, the 500 wide one at
    // 300.
    textRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, std::min(w, detail->frameTextMaxWidth));
}

void RoleAttributeItem::Start() { HideIllustrate(); }

// Pairs with OnDisable, which removes the listeners by the ids kept here. Without that removal
// each enabling would add another listener, and one press could buy several levels.
void RoleAttributeItem::OnEnable() {
    engine::Ref<RoleAttributeItem> self = this;
    if (engine::Button* button = BtnLevelUp.Get()) levelUpListener_ = button->onClick().AddListener([self] {
        if (RoleAttributeItem* row = self.Get()) row->OnClickLevelUp();
    });
    if (engine::Button* button = roldeAttributeIconBtn.Get()) iconListener_ = button->onClick().AddListener([self] {
        if (RoleAttributeItem* row = self.Get()) row->OnClickAttributeIcon();
    });
}

void RoleAttributeItem::OnDisable() {
    if (engine::Button* button = BtnLevelUp.Get()) button->onClick().RemoveListener(levelUpListener_);
    if (engine::Button* button = roldeAttributeIconBtn.Get()) button->onClick().RemoveListener(iconListener_);
    // Zero marks that no listener is held; an id also remains 0 when its button is missing.
    levelUpListener_ = iconListener_ = 0;
}

void RoleAttributeItem::Update() {
    // Input is looked at only while the bubble is open; then a press anywhere closes it, not just
    // one on the icon.
    if (!roleAttributeShowing) return;
    if (engine::Input::GetMouseButtonDown(0) || engine::Input::touchCount() > 0) HideIllustrate();
}

// The strings are the names the registry knows the fields by, including the spelling of
// roldeAttributeIconBtn; data that names a field has to use exactly the same text.
void RoleAttributeItem::Register() {
    engine::RegisterComponent<RoleAttributeItem>("RoleAttributeItem")
        .Field("roleAttributeIllustrateFrameScaleDetail", &RoleAttributeItem::roleAttributeIllustrateFrameScaleDetail)
        .Field("ImgMax", &RoleAttributeItem::ImgMax)
        .Field("TxtUnlockAttribute", &RoleAttributeItem::TxtUnlockAttribute)
        .Field("TxtCoinNum", &RoleAttributeItem::TxtCoinNum)
        .Field("TxtGradeValue", &RoleAttributeItem::TxtGradeValue)
        .Field("GradeProcessFill", &RoleAttributeItem::GradeProcessFill)
        .Field("BtnLevelUp", &RoleAttributeItem::BtnLevelUp)
        .Field("grayMaterial", &RoleAttributeItem::grayMaterial)
        .Field("roldeAttributeIconBtn", &RoleAttributeItem::roldeAttributeIconBtn)
        .Field("roleAttributeIllustrate", &RoleAttributeItem::roleAttributeIllustrate)
        .Field("roleAttributeIllustrateText", &RoleAttributeItem::roleAttributeIllustrateText);
}

}  // namespace Brivo

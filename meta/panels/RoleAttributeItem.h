#pragma once
// One attribute row of the skin panel: the level of one of the five attributes of the role the
// panel shows, its value and the coin cost of the next level, the level-up button and an info
// bubble behind the attribute icon. The panel places five of them in its view and initialises each
// with its type; a row reads and writes the player's roles and coins through ArchiveKit.
//
// The canvas UI draws no materials, so grey is a tint: a locked role's level-up images take the
// colour grayMaterial and an owned role's get their own colours back.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIEvent.h"
#include "core/enums/AttributeType.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace Morvane::Excel2Json::Export {
struct TableAttributes;
struct TableRole;
}  // namespace Morvane::Excel2Json::Export

namespace Brivo {

class RoleAttributeIllustrateFrameScaleDetail;
class SkinPanelMediator;

class RoleAttributeItem : public engine::Component {
public:
    // Authored on the row's object.
    std::shared_ptr<RoleAttributeIllustrateFrameScaleDetail> roleAttributeIllustrateFrameScaleDetail;
    engine::Ref<engine::CanvasGroup> ImgMax;
    engine::Ref<engine::Text> TxtUnlockAttribute;
    engine::Ref<engine::Text> TxtCoinNum;
    engine::Ref<engine::Text> TxtGradeValue;
    engine::Ref<engine::Image> GradeProcessFill;
    engine::Ref<engine::Button> BtnLevelUp;
    glm::vec4 grayMaterial{0.55f, 0.55f, 0.55f, 1.0f};
    engine::Ref<engine::Button> roldeAttributeIconBtn;
    engine::Ref<engine::CanvasGroup> roleAttributeIllustrate;
    engine::Ref<engine::Text> roleAttributeIllustrateText;

    // Run-time state.
    const Morvane::Excel2Json::Export::TableRole* _tableRole = nullptr;
    const Morvane::Excel2Json::Export::TableAttributes* _tableAttributes = nullptr;
    AttributeType _type = AttributeType::NoneAttribute;
    engine::Ref<SkinPanelMediator> skinPanelMediator;
    bool roleAttributeShowing = false;
    std::string roleAttributeIllustrateStr;

    // Registers "RoleAttributeItem" and its authored fields for content.
    static void Register();

    // Remembers the type and the panel, reads the bubble text and hides the bubble.
    void Initialize(AttributeType type, SkinPanelMediator* panel);
    // Shows the row for a role: level, fill, value, cost and whether the level-up is pressable.
    void UpdateUI(std::int32_t roleID);
    // The value the row shows for a role at an attributes row: base x factor + base, or Hp + BaseHp.
    static float AttributeValue(AttributeType type, const Morvane::Excel2Json::Export::TableRole& role,
                                const Morvane::Excel2Json::Export::TableAttributes& row);

    // The two presses, as the buttons send them.
    void OnClickLevelUp();
    void OnClickAttributeIcon();
    // Hides the bubble (alpha 0, not interactable) and clears the showing flag.
    void HideIllustrate();
    // Shows the bubble sized to its text.
    void ShowIllustrate();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SetLevelUpGray(bool gray);

    std::vector<std::pair<engine::Ref<engine::Image>, glm::vec4>> ownColours_;
    bool ownColoursKept_ = false;
    engine::UIEvent<>::ListenerId levelUpListener_ = 0;
    engine::UIEvent<>::ListenerId iconListener_ = 0;
};

}  // namespace Brivo

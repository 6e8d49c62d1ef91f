#pragma once
// Icons by name from the two icon groups of the meta game's core resources (held by the
// blackboard): the main icons first, then the common ones, else a fully transparent icon. Reads the
// core resources at every call; without them (the running game's start-up does not load them) every
// lookup answers none.
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace MorvaneAssetsGroup {
class AssetsGroupProto;
}

namespace Brivo {

class UIKit {
public:
    static constexpr const char* ICON_ALPHA_0 = "icon_alpha0";

    static std::shared_ptr<MorvaneAssetsGroup::AssetsGroupProto> MainIcons();
    static std::shared_ptr<MorvaneAssetsGroup::AssetsGroupProto> CommonIcons();

    static std::shared_ptr<engine::Sprite> GetIcon(const std::string& name);
    static std::shared_ptr<engine::Sprite> GetMainIcon(const std::string& name);
    static std::shared_ptr<engine::Sprite> GetCommonIcon(const std::string& name);
    static std::shared_ptr<engine::Sprite> GetAlphaIcon();

    static std::shared_ptr<engine::Sprite> DiamondIcon() { return GetIcon("icon_diamond"); }
    static std::shared_ptr<engine::Sprite> ChestCoinIcon() { return GetIcon("icon_chest"); }
    static std::shared_ptr<engine::Sprite> PassCardExpIcon() { return GetIcon("icon_pass_card_exp"); }
};

}  // namespace Brivo

#pragma once
// A legacy popup: texts, images and buttons the scene sets and uses; its buttons send commands to
// the command table. Code reads none of it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class PlayableDirector;
class SceneObject;
class Text;
}  // namespace engine

namespace Varnel::Input {
class InputListener;
}  // namespace Varnel::Input

namespace Brivo {

class PopupAddon : public engine::Component {
public:
    // Serialised.
    engine::Ref<engine::Text> HeaderText;
    engine::Ref<engine::Text> UpperText;
    engine::Ref<engine::Text> BottomText;
    engine::Ref<engine::Image> PopupImage;
    engine::Ref<engine::Image> SecondPopupImage;
    engine::Ref<engine::Image> ThirdPopupImage;
    engine::Ref<Varnel::Input::InputListener> OKButton;
    engine::Ref<Varnel::Input::InputListener> CancelButton;
    engine::Ref<engine::PlayableDirector> TimelineClip;
    engine::Ref<engine::SceneObject> ExtraObject;
    bool DisablePopupDarken = false;
    // Sprite keys by site.
    std::vector<std::string> SiteSprite;
    std::int32_t RewardCoin = 0;
    // Authored wording of the tip DoubleCoin shows.
    std::string DoubleCoinTip = "Coins doubled";

    static void Register();

    void Awake() override;
    // Shows the double-coin tip on the top bar.
    void DoubleCoin();
};

}  // namespace Brivo

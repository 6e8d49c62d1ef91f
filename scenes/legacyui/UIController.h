#pragma once
// The legacy top bar of the runner, kept across scene loads: the coin or stunt-point counter in the
// top-left corner (flipping between the two), the mission energy "amount/max" with the countdown to
// the next point, the in-run power count with its decrease animation, a tip line, close and pause
// buttons, and the camera and holder of the skin panel's character preview.
// The player-data facade, the energy controller and the movement controllers call it through
// `instance`; every reference is optional, a missing one only skips what it would show.
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animator;
class RectTransform;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace Brivo {

class LegacyHudCanvas;

class UIController : public engine::Component {
public:
    enum class TopLeftResource : std::int32_t { Coins = 0, Stunts = 1 };

    // The top bar created last; empty once it is destroyed.
    static engine::Ref<UIController> instance;
    // The same, as the run's callers read it.
    static UIController* Instance() { return instance.Get(); }

    // Serialised: set in the scene.
    engine::Ref<LegacyHudCanvas> UIResourceCanvas;
    engine::Ref<engine::RectTransform> TopBarBackground;
    engine::Ref<engine::RectTransform> CloseButton;
    engine::Ref<engine::RectTransform> CoinsHolder;
    engine::Ref<engine::RectTransform> EnergyHolder;
    engine::Ref<engine::RectTransform> CharacterTokensHolder;
    engine::Ref<engine::RectTransform> PowerUpTokensHolder;
    engine::Ref<engine::RectTransform> PowerIcon;
    engine::Ref<engine::RectTransform> SettingsButton;
    engine::Ref<engine::RectTransform> PauseButton;
    engine::Ref<engine::SceneObject> topLeftCornerShine;
    engine::Ref<engine::SceneObject> topLeftCornerIndicator;
    engine::Ref<engine::SceneObject> topLeftCornerIndicatorImage;
    engine::Ref<engine::SceneObject> CoinAdd;
    engine::Ref<engine::SceneObject> GameTip;
    engine::Ref<engine::Text> CoinCountText;
    engine::Ref<engine::Text> EnergyCountText;
    engine::Ref<engine::Text> EnergyTimerText;
    engine::Ref<engine::Text> CharacterTokensCountText;
    engine::Ref<engine::Text> PowerUpTokensCountText;
    engine::Ref<engine::Text> PowerCountText;
    engine::Ref<engine::Text> ConnectedToServerText;
    engine::Ref<engine::Text> GameTipText;
    // Sprite keys of the counter's icon.
    std::string CoinSprite;
    std::string StuntSprite;
    engine::Ref<engine::Transform> ModelCamera;
    engine::Ref<engine::Transform> ModelHandler;
    // There and back: the icon squashes and returns.
    engine::AnimationCurve coinReceivedCurve = DefaultBounceCurve();
    // The scene's value; only a coin spend sets it (to 0).
    std::int32_t StuntUp = 0;
    engine::Ref<engine::Animator> powerIconAnimator;
    // Tip texts, authored.
    std::string NotEnoughCoinsTip = "Not enough coins";
    std::string AddCoinTip = "Coins added";

    // Run-time state.
    TopLeftResource currentTopLeftResource = TopLeftResource::Coins;
    bool topLeftResourceFlipOnGoing = false;
    engine::Ref<engine::Animator> anim;
    double energyRestoreTime = 0.0;
    engine::RoutineHandle missionTimerRoutine;
    engine::Sequence shineTween;
    engine::Tween bounceTween;
    std::int32_t currentUICoinValue = -1;
    std::int32_t currentUIStuntPointsValue = -1;
    // Counts down while above 0; reaching 0 flips the counter back to coins.
    float automaticResourceFlipTimer = -1.0f;
    std::int32_t resourceTargetAmountAfterFlip = 0;
    engine::RoutineHandle stuntPointsScroll;
    bool BtnClick_OpenPanel = false;
    // What the power text shows, kept also without a text component (headless HUD).
    std::string powerCountText = "x0";

    static void Register();
    static engine::AnimationCurve DefaultBounceCurve();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Energy "amount/max"; the countdown shows while energy is below the maximum.
    void UpdateEnergyText();
    // While coins are shown and no flip runs: the counter shows the player's coins;
    // animateIcon bounces the icon.
    void UpdateCoinsText(bool animateIcon);
    void UpdateCharacterTokensText() {}
    void ShowTip(const std::string& text);
    void AddCoin();
    void PlayPowerDecreaseAnim();
    void StopPowerDecreaseAnim();
    // "x" followed by max(0, count).
    void UpdatePowerCountText(std::int32_t count);
    void EnableDisableResources(bool enable);
    void UpdateEverything() { UpdateCoinsText(false); }
    void SetExtraText(const std::string&) {}
    void SetMenuItemsVisibility(bool visible);
    void SetGameplayItemsVisibility(bool visible);
    void EnableDisableTopBarBackground(bool enable, bool enableCloseButton);
    void UpdateMenuItems();
    void SetEnergyVisible(bool visible);
    void UpdateEnergyTimerText(std::int32_t secondsLeft);
    void CalcEnergyRestoreTime();
    // Whole seconds, never below 0.
    std::int32_t GetEnergyRestoreTime() const;

    // The top-left counter.
    void Tween_FlipTopLeftResource(TopLeftResource target);
    void Tween_FlipTopLeftResource(TopLeftResource target, std::int32_t amount);
    void SwapTopLeftResourceSprite();
    void OnFlipDone();
    void UpdateStuntPointsText();
    void Tween_StuntPointsReceived();
    void Tween_CoinsReceived();
    void ResetCurrencyView();
    // Seconds the stunt points take to scroll from `previous` to `next`.
    static float StuntScrollDuration(std::int32_t previous, std::int32_t next);

    // Fits the canvas's panel to the screen's safe area; onlyMaxY moves only its top edge.
    static void ResizeToSafeArea(LegacyHudCanvas* canvas, bool onlyMaxY);
    // The peso sign is not in the top bar's font.
    static bool TextMeshProCanRender(const engine::Text* text, const std::string& s);
    static std::string FilterOrReplaceBadCharacters(const engine::Text* text, const std::string& s);

private:
    void SetCoinText(std::int32_t amount);
    void TurnIndicator(float toY, void (UIController::*done)());
};

}  // namespace Brivo

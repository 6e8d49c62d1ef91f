#pragma once
// The developer scene for panels: opens any meta panel in isolation, with the archive and the core
// resources prepared as each panel needs, and drives the in-run HUD with fixed values. Each public
// operation is one button of the scene (InputListener, component "PirraSceneTest"). The game's own
// flow never loads the scene; `brivo --dev-panels` starts with it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Brivo {

class Blackboard;

class PirraSceneTest : public engine::Component {
public:
    // The scene's name and the main UI package (a built-in name) it registers at start (the core
    // resources come by AppCoreSource::kAssetKey).
    static constexpr const char* kSceneName = "PanelTest";
    static constexpr const char* kMainPackageName = "MainPanel_UIPackage";

    void Start() override;
    // The scene has none of the game's input handler: touches (and the window's mouse) go straight
    // to the UI manager's pointer module, so the buttons and the opened panels answer them.
    void Update() override;

    void OpenMainPanel();
    void OpenSettlementPanel();
    void OpenRevivePanelPanel();
    void OpenCoinExchangePanel();
    void OpenSettingPanel();
    void OpenPausePanel();
    void OpenMapPanelPanel();
    void OpenGamePanel();
    void OpenShopPanel();
    void OpenExplanPanel();
    void OpenSkinPanel();
    void OpenSignInPanel();
    void OpenOnlineRewardPanel();
    // Nothing in the game opens the network error notice; the developer sees it here.
    void OpenNetworkErrorPanel();
    void ChangeGoldValue();
    void ChangeChaseValue();
    void ChangeStarPowerValue();
    void ChangePlotFragmentValue();
    void ChangePlotFragmentValue2();
    void ChangePlotFragmentValue3();
    void ChangePlotFragmentValue4();
    void ChangeDoubleModeValue();
    void ChangeHpValue();
    void ChangePropSkill();
    void ChangePropSkill2();

    // The operations by name, in button order (the scene's buttons and the tests walk it).
    struct Operation {
        const char* name;
        void (PirraSceneTest::*call)();
    };
    static const std::vector<Operation>& Operations();

    // The main package has been registered with the UI manager.
    bool MainPackageLoaded() const { return mainPackageLoaded_; }

    static void Register();

private:
    // The preparation steps the operations share.
    // A new board at every press, as the operations ask; the last one takes the core resources.
    void Board();
    static void Archive();
    void Core(std::function<void()> then);
    static void Delivery();

    bool mainPackageLoaded_ = false;
    engine::Ref<Blackboard> board_;
};

}  // namespace Brivo

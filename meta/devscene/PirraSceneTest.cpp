/*
 * Backs a developer scene whose buttons open single panels or publish fixed HUD messages. Register
 * turns the entries of Operations into named listeners, and a press calls the matching member
 * function on the component. An opening operation first runs the preparation its panel needs
 * (board, archive, delivery); where core resources are wanted, the panel opens in the callback of
 * Core, after the load has finished. Start loads the main UI package on its own, and Update turns
 * touches into pointer events for the UI manager.
 */
#include "meta/devscene/PirraSceneTest.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "scenes/input/InputListenerOperations.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerInputModule.h"
#include "framework/archive/Archive.h"
#include "framework/entity/ESContext.h"
#include "framework/event/EventKit.h"
#include "meta/app/App.h"
#include "meta/app/AppCoreSource.h"
#include "meta/app/Blackboard.h"
#include "meta/app/GameWorld.h"
#include "meta/archive/ArchiveKit.h"
#include "meta/archive/Binding.h"
#include "meta/archive/OnlineTimeKeeper.h"
#include "meta/clock/Timer.h"
#include "core/messages/UIMessage.h"
#include "meta/panels/CoinExchangePanelMediator.h"
#include "meta/panels/GameOpenExplainPanelMediator.h"
#include "meta/panels/GamePanelMediator.h"
#include "meta/panels/MainPanelMediator.h"
#include "meta/panels/MapPanelMediator.h"
#include "meta/panels/NetworkErrorPanelMediator.h"
#include "meta/panels/OnlineRewardPanelMediator.h"
#include "meta/panels/OpenModel.h"
#include "meta/panels/PausePanelMediator.h"
#include "meta/panels/RevivePanelMediator.h"
#include "meta/panels/SettingPanelMediator.h"
#include "meta/panels/SettlementPanelMediator.h"
#include "meta/panels/ShopPanelMediator.h"
#include "meta/panels/SignInPanelMediator.h"
#include "meta/panels/SkinPanelMediator.h"
#include "meta/shipping/IAPShipping.h"
#include "meta/ui/UIPanelType.h"
#include "playerdata/data/DataHandler.h"
#include "ui/UIManagerExtensions.h"
#include "ui/UIManger.h"
#include "ui/UIPackage.h"

namespace Brivo {

namespace {

// Every panel is opened by its type, so its package loads first when the scene has not got it yet.
template <class T>
void Open(UIPanelType type, std::any data = {}) {
    // An exception from opening ends here, logged with the panel's name, instead of leaving
    // through the button's handler or the asset callback that called Open.
    try {
        UIManagerExtensions::OpenPanel<T>(type, std::move(data));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("PirraSceneTest: ") + PanelTypeName(type) + " not opened: " + e.what());
    }
}

template <class Message>
void Publish(Message message) {
    MorvaneEvent::EventKit::Publish(std::move(message));
}

}  // namespace

const std::vector<PirraSceneTest::Operation>& PirraSceneTest::Operations() {
    // Built once, on first use. An operation missing from this table gets no listener, since
    // Register walks nothing else.
    static const std::vector<Operation> operations{
        {"OpenMainPanel", &PirraSceneTest::OpenMainPanel},
        {"OpenSettlementPanel", &PirraSceneTest::OpenSettlementPanel},
        {"OpenRevivePanelPanel", &PirraSceneTest::OpenRevivePanelPanel},
        {"OpenCoinExchangePanel", &PirraSceneTest::OpenCoinExchangePanel},
        {"OpenSettingPanel", &PirraSceneTest::OpenSettingPanel},
        {"OpenPausePanel", &PirraSceneTest::OpenPausePanel},
        {"OpenMapPanelPanel", &PirraSceneTest::OpenMapPanelPanel},
        {"OpenGamePanel", &PirraSceneTest::OpenGamePanel},
        {"OpenShopPanel", &PirraSceneTest::OpenShopPanel},
        {"OpenExplanPanel", &PirraSceneTest::OpenExplanPanel},
        {"OpenSkinPanel", &PirraSceneTest::OpenSkinPanel},
        {"OpenSignInPanel", &PirraSceneTest::OpenSignInPanel},
        {"OpenOnlineRewardPanel", &PirraSceneTest::OpenOnlineRewardPanel},
        {"OpenNetworkErrorPanel", &PirraSceneTest::OpenNetworkErrorPanel},
        {"ChangeGoldValue", &PirraSceneTest::ChangeGoldValue},
        {"ChangeChaseValue", &PirraSceneTest::ChangeChaseValue},
        {"ChangeStarPowerValue", &PirraSceneTest::ChangeStarPowerValue},
        {"ChangePlotFragmentValue", &PirraSceneTest::ChangePlotFragmentValue},
        {"ChangePlotFragmentValue2", &PirraSceneTest::ChangePlotFragmentValue2},
        {"ChangePlotFragmentValue3", &PirraSceneTest::ChangePlotFragmentValue3},
        {"ChangePlotFragmentValue4", &PirraSceneTest::ChangePlotFragmentValue4},
        {"ChangeDoubleModeValue", &PirraSceneTest::ChangeDoubleModeValue},
        {"ChangeHpValue", &PirraSceneTest::ChangeHpValue},
        {"ChangePropSkill", &PirraSceneTest::ChangePropSkill},
        {"ChangePropSkill2", &PirraSceneTest::ChangePropSkill2},
    };
    return operations;
}

void PirraSceneTest::Register() {
    engine::RegisterComponent<PirraSceneTest>("PirraSceneTest");
    for (const Operation& operation : Operations()) {
        // Copied so that the handler holds the member pointer itself and not a reference to the
        // loop variable, which is gone when a button is pressed.
        const auto call = operation.call;
        Varnel::Input::InputListenerOperations::Register(
            "PirraSceneTest", operation.name, {},
            [call](engine::Component& component, const std::vector<Varnel::Input::InputListenerOperations::Argument>&) {
                auto* scene = dynamic_cast<PirraSceneTest*>(&component);
                // The listener passes a plain Component; false reports that it was of another type
                // and nothing was called.
                if (!scene) return false;
                (scene->*call)();
                return true;
            });
    }
}

void PirraSceneTest::Start() {
    // Comes before the load because the completion registers the package with the UI manager.
    MorvaneUI::UIManger::Initialize();
    // The load may finish after the scene object is gone. The completion therefore goes through
    // this reference and tests it before writing the flag; the package is registered in either
    // case.
    engine::Ref<PirraSceneTest> self = this;
    engine::AssetStore::LoadBuiltinAsync<MorvaneUI::UIPackage>(kMainPackageName)
        .OnCompleted([self](const engine::AssetHandle& load) {
            auto package = load.Result<MorvaneUI::UIPackage>();
            if (!package) {
                engine::Log::Error(std::string("PirraSceneTest: main UI package not loaded: ") + load.error());
                return;
            }
            try {
                // A name that is already registered is not loaded a second time, yet the flag
                // below is still set. It stays false only after a failed load, an exception or the
                // loss of the scene object.
                if (!MorvaneUI::UIManger::UIPackages().count(kMainPackageName)) MorvaneUI::UIManger::LoadPackage(package);
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("PirraSceneTest: ") + e.what());
                return;
            }
            if (PirraSceneTest* scene = self.Get()) scene->mainPackageLoaded_ = true;
        });
}

void PirraSceneTest::Update() {
    if (!MorvaneUI::UIManger::HasInstance()) return;
    engine::EventSystem* events = MorvaneUI::UIManger::EventSystem();
    auto* module = events ? dynamic_cast<engine::PointerInputModule*>(events->currentInputModule()) : nullptr;
    // Without an event system, or with an input module of another type, this frame's touches are
    // dropped; they are not kept for a later frame.
    if (!module) return;
    for (const engine::Touch& touch : engine::Input::touches()) {
        engine::PointerPhase phase = engine::PointerPhase::Move;
        switch (touch.phase) {
            case engine::TouchPhase::Began: phase = engine::PointerPhase::Down; break;
            case engine::TouchPhase::Ended: phase = engine::PointerPhase::Up; break;
            case engine::TouchPhase::Canceled: phase = engine::PointerPhase::Cancel; break;
            case engine::TouchPhase::Moved: phase = engine::PointerPhase::Move; break;
            // A resting finger sends no event: this continue belongs to the loop over the touches,
            // so ProcessPointer below is skipped for it.
            case engine::TouchPhase::Stationary: continue;
        }
        // The finger's id goes along with each event, so that the down, move and up of one finger
        // can be told from those of another.
        module->ProcessPointer(touch.fingerId, touch.position, phase);
    }
}

void PirraSceneTest::Board() {
    engine::SceneObject* object = engine::SceneObject::Create("Blackboard");
    Blackboard* board = object->AddComponent<Blackboard>();
    board->Initialize();
    // Core puts the loaded resources on the board held here, so an operation that wants them has
    // to call Board before Core. With no board the resources are dropped without a log line, and
    // the panel still opens.
    board_ = board;
}

void PirraSceneTest::Archive() {
    MorvaneArchive::Binding::RegisterByName();
    // Timer gives system time here unless network time has already been applied; this class does
    // not ask for it. The archive is opened again at every press that needs it, with the time of
    // that press.
    MorvaneArchive::Archive::Initialize({.DateTimeNow = Timer::Now(), .User = App::SDKUserID});
    // Has to follow the opening, since the keeper sits on the archive service's object. Repeated
    // presses are harmless to it because Attach adds no second keeper.
    OnlineTimeKeeper::Attach();
}

// Runs `then` once the load has finished, with or without a result, but not when the scene object
// is gone by then. The press itself may have returned long before, so whatever depends on the
// resources belongs inside `then`, and `then` must not refer to locals of the caller.
void PirraSceneTest::Core(std::function<void()> then) {
    engine::Ref<PirraSceneTest> self = this;
    engine::AssetStore::LoadAsync<AppCoreSource>(AppCoreSource::kAssetKey)
        .OnCompleted([self, then = std::move(then)](const engine::AssetHandle& load) {
            PirraSceneTest* scene = self.Get();
            if (!scene) return;
            std::shared_ptr<AppCoreSource> source = load.Result<AppCoreSource>();
            // The panels read the core resources only for icons: without them they still open,
            // and the developer learns why the icons are missing.
            if (!source)
                engine::Log::Error(std::string("PirraSceneTest: core resources not loaded '") + AppCoreSource::kAssetKey +
                                   "': " + load.error() + "; the panel opens without them");
            else if (Blackboard* board = scene->board_.Get())
                board->CoreSource = std::move(source);
            if (then) then();
        });
}

// Both callers run this after Archive and before Core, so the two calls have been made by the time
// the panel is opened.
void PirraSceneTest::Delivery() {
    IAPShipping* shipping = IAPShipping::Instance();
    shipping->ChangeToCanShipping();
    shipping->TryFixIAPShipping();
}

void PirraSceneTest::OpenMainPanel() {
    engine::Log::Info("打开主界面页面");
    Board();
    Archive();
    Core([] {
        // Set before the panel opens, so that the panel starts with level 1 already finished. It
        // needs the archive opened above.
        ArchiveKit::SetFinishLevel(1, true);
        Open<MainPanelMediator>(UIPanelType::MainPanel);
    });
}

void PirraSceneTest::OpenSettlementPanel() {
    engine::Log::Info("打开结算页面");
    Archive();
    // Needs neither board nor core resources, so the panel opens within the press and not in a
    // later callback.
    Open<SettlementPanelMediator>(UIPanelType::SettlementPanel, OpenModel{0, true});
}

void PirraSceneTest::OpenRevivePanelPanel() {
    engine::Log::Info("打开复活页面");
    Board();
    Archive();
    Core([] { Open<RevivePanelMediator>(UIPanelType::RevivePanel); });
}

void PirraSceneTest::OpenCoinExchangePanel() {
    engine::Log::Info("打开转换金币页面");
    // The exchange reads the balances: without an archive it could not show.
    Archive();
    Open<CoinExchangePanelMediator>(UIPanelType::CoinExchangePanel);
}

void PirraSceneTest::OpenSettingPanel() {
    engine::Log::Info("打开设置页面");
    // The settings live in the archive: without it the panel could not show them.
    Archive();
    Open<SettingPanelMediator>(UIPanelType::SettingPanel);
}

// The panel is opened without any preparation: no board, archive or core resources.
void PirraSceneTest::OpenPausePanel() {
    engine::Log::Info("打开暂停页面");
    Open<PausePanelMediator>(UIPanelType::PausePanel);
}

void PirraSceneTest::OpenMapPanelPanel() {
    engine::Log::Info("打开复活页面");
    Board();
    Archive();
    Core([] { Open<MapPanelMediator>(UIPanelType::MapPanel); });
}

void PirraSceneTest::OpenGamePanel() {
    engine::Log::Info("打开主界面页面");
    Board();
    Archive();
    Core([] { Open<GamePanelMediator>(UIPanelType::GamePanel, GamePanelMediator::OpenData{4, 1001}); });
}

void PirraSceneTest::OpenShopPanel() {
    engine::Log::Info("打开主界面页面");
    Board();
    // Only the shop operation creates a world, and it does so before the archive is opened and the
    // delivery step runs.
    MorvaneEntitySystem::ESContext::CreateWorld<GameWorld>(true);
    Archive();
    Delivery();
    Core([] { Open<ShopPanelMediator>(UIPanelType::ShopPanel); });
}

void PirraSceneTest::OpenExplanPanel() {
    engine::Log::Info("打开主界面页面");
    Board();
    Archive();
    Delivery();
    Core([] {
        // The intro needs a level: the one the player data has selected, else the first (id 0).
        const DataHandler* data = DataHandler::instance.Get();
        // Both the handler and its userData are tested before the index is read. The read happens
        // when the resources have loaded, not at the press, so a selection changed in between
        // counts.
        const std::int32_t mapId = data && data->userData ? data->SelectedMissionIndex() : 0;
        Open<GameOpenExplainPanelMediator>(UIPanelType::GameOpenExplainPanel, GameOpenExplainPanelMediator::OpenData{mapId});
    });
}

void PirraSceneTest::OpenSkinPanel() {
    engine::Log::Info("打开主界面页面");
    Board();
    Archive();
    // Runs at every press, so opening the panel twice asks for 20000 coins in all. It stays
    // outside the callback because it waits for no core resources.
    ArchiveKit::AddCoin(10000, true);
    Core([] {
        ArchiveKit::SetFinishLevel(1, true);
        Open<SkinPanelMediator>(UIPanelType::SkinPanel);
    });
}

// Makes a board but does not call Core, so this new board gets no CoreSource and the panel opens
// at once. OpenOnlineRewardPanel works the same way.
void PirraSceneTest::OpenSignInPanel() {
    engine::Log::Info("打开签到页面");
    Board();
    Archive();
    Open<SignInPanelMediator>(UIPanelType::SignInPanel);
}

void PirraSceneTest::OpenOnlineRewardPanel() {
    engine::Log::Info("打开在线奖励页面");
    Board();
    Archive();
    Open<OnlineRewardPanelMediator>(UIPanelType::OnlineRewardPanel);
}

void PirraSceneTest::OpenNetworkErrorPanel() {
    engine::Log::Info("打开网络错误页面");
    NetworkErrorPanelMediator::OpenData data;
    // The callback captures nothing, so it can outlive this call and the scene; its log line shows
    // that the panel reported its closing.
    data.OnCloseDone = [] { engine::Log::Info("网络错误页面已关闭"); };
    Open<NetworkErrorPanelMediator>(UIPanelType::NetworkErrorPanel, std::move(data));
}

// This and the operations below only publish messages with fixed values. They open no panel, so
// the HUD has to be open already for a change to show.
void PirraSceneTest::ChangeGoldValue() { Publish(UIMessage::GoldCupChange{10}); }
void PirraSceneTest::ChangeChaseValue() { Publish(UIMessage::ChaseChange{200}); }
void PirraSceneTest::ChangeStarPowerValue() { Publish(UIMessage::StarPowerChange{8}); }
// The four variants differ in the letter they send; D goes out with 2, the others with 1.
void PirraSceneTest::ChangePlotFragmentValue() { Publish(UIMessage::PlotFragmentChange{"C", 1}); }
void PirraSceneTest::ChangePlotFragmentValue2() { Publish(UIMessage::PlotFragmentChange{"B", 1}); }
void PirraSceneTest::ChangePlotFragmentValue3() { Publish(UIMessage::PlotFragmentChange{"A", 1}); }
void PirraSceneTest::ChangePlotFragmentValue4() { Publish(UIMessage::PlotFragmentChange{"D", 2}); }
void PirraSceneTest::ChangeDoubleModeValue() { Publish(UIMessage::DoubleModeChange{800}); }
void PirraSceneTest::ChangeHpValue() { Publish(UIMessage::HpChange{1}); }
void PirraSceneTest::ChangePropSkill() { Publish(UIMessage::GamePropSkillChange{2003}); }

// Sends two changes back to back in one press, so the HUD has to take 2004 right after 2003.
void PirraSceneTest::ChangePropSkill2() {
    Publish(UIMessage::GamePropSkillChange{2003});
    Publish(UIMessage::GamePropSkillChange{2004});
}

}  // namespace Brivo

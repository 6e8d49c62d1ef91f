#pragma once
// Shared pieces of the tests over the game's own UI content: stand-ins for the mediators, known by
// the mediators' class names (the mediators come with their panels), and a fixture over the real
// content folder with the game's binding table.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/AnimationModule.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/loop/Loop.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "level/data/RegisterDataAssets.h"
#include "meta/ui/UIBinding.h"
#include "meta/ui/UIPanelType.h"
#include "meta/widgets/RegisterMetaWidgets.h"
#include "ui/UIFramework.h"
#include "ui/UIManagerExtensions.h"
#include "ui/UIManger.h"

namespace realui {

inline std::vector<std::string>& Clicks() {
    static std::vector<std::string> clicks;
    return clicks;
}

// A mediator stand-in: wires the template's button nodes to OnBtnClick, which records the button.
class StandIn : public MorvaneUI::UIPanel {
public:
    int initialized = 0;
    void OnBtnClick(engine::Button* btn) override { Clicks().push_back(btn->gameObject()->name()); }

protected:
    void OnInitialize() override {
        ++initialized;
        for (engine::Ref<engine::Object>& node : ViewObject()->Nodes)
            if (auto* button = dynamic_cast<engine::Button*>(node.Get()))
                button->onClick().AddListener([this, button] { OnBtnClick(button); });
    }
};

class MainPanelStandIn : public StandIn {};
class GamePanelStandIn : public StandIn {};
class ToastPanelStandIn : public StandIn {};
class LevelLoadingPanelStandIn : public StandIn {};
class SettingPanelStandIn : public StandIn {};

}  // namespace realui

#define REALUI_NAMED(Type, Name)                                   \
    template <>                                                    \
    struct MorvaneUI::ScriptName<realui::Type> {                   \
        static const std::string& Get() {                          \
            static const std::string name = Name;                  \
            return name;                                           \
        }                                                          \
    }
REALUI_NAMED(MainPanelStandIn, "Brivo.MainPanelMediator");
REALUI_NAMED(GamePanelStandIn, "Brivo.GamePanelMediator");
REALUI_NAMED(ToastPanelStandIn, "Brivo.ToastPanelMediator");
REALUI_NAMED(LevelLoadingPanelStandIn, "Brivo.LevelLoadingPanelMediator");
REALUI_NAMED(SettingPanelStandIn, "Brivo.SettingPanelMediator");
#undef REALUI_NAMED

namespace realui {

class RealUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        engine::Loop::ResetForTests();
        engine::Loop::SetFixedFrameTime(0.02);
        engine::Canvas::SetScreenSize({1080.0f, 1920.0f});
        engine::AssetStore::Reset();
        ASSERT_FALSE(engine::AssetStore::contentRoot().empty()) << "BRIVO_CONTENT_DIR is not set";
        engine::AssetStore::SetDeterministicFrames(2);
        engine::RenderModule::Install();
        // Templates carry clips (the toast bar, the settlement stars).
        engine::AnimationModule::Install();
        MorvaneUI::RegisterUIFramework();
        MorvaneUI::RegisterUIContent();
        MorvaneUI::RegisterUIBinding();
        Brivo::RegisterMetaWidgets();
        // The skin panel's rows name the bubble-size data asset.
        Brivo::RegisterDataAssets();
        Clicks().clear();
        logId_ = engine::Log::AddCallback([this](const std::string& text, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Error || type == engine::LogType::Exception) errors.push_back(text);
        });
    }
    void TearDown() override {
        engine::Log::RemoveCallback(logId_);
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        engine::AssetStore::Reset();
    }
    static void RunFrames(int n) {
        for (int i = 0; i < n; ++i) engine::Loop::RunFrame();
    }

    std::vector<std::string> errors;

private:
    engine::Log::CallbackId logId_ = 0;
};

}  // namespace realui

#pragma once
// The real UI content with the game's binding table, the configuration tables, the banner sprite
// groups and player data with a selected level: enough for the meta panels to open and fill their
// views in-process, at a fixed frame time of 0.02 s.
#include <fstream>
#include <sstream>
#include <string>

#include "../ui/RealUiKit.h"

#include "core/resources/SpriteRuntimeLoadHandler.h"
#include "framework/tables/TableHelper.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/UserData.h"

namespace panelkit {

class PanelTest : public realui::RealUiTest {
protected:
    void SetUp() override {
        RealUiTest::SetUp();
        std::ifstream in(engine::AssetStore::contentRoot() + "/TableTool/allInOne.json", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        Morvane::Excel2Json::Export::TableHelper::CreateAllTable(text.str(), false);
        Brivo::SpriteRuntimeLoadHandler::ResetForTests();
        Brivo::SpriteRuntimeLoadHandler::RegisterGroupAddresses();
        data = engine::SceneObject::Create("Data")->AddComponent<Brivo::DataHandler>();
        data->userData = std::make_shared<Brivo::UserData>();
        data->userDataBase = data->userData;
    }
    void TearDown() override {
        RealUiTest::TearDown();
        Brivo::SpriteRuntimeLoadHandler::ResetForTests();
        Morvane::Excel2Json::Export::TableHelper::ResetForTests();
    }

    // Opens a panel by its type and runs frames until its package has loaded and it is open.
    template <class T>
    T* Open(Brivo::UIPanelType type, std::any openData = {}) {
        Brivo::UIManagerExtensions::OpenPanel<T>(type, std::move(openData));
        for (int i = 0; i < 10 && !MorvaneUI::UIManger::HasPanel<T>(); ++i) RunFrames(1);
        T* panel = MorvaneUI::UIManger::GetPanel<T>();
        EXPECT_NE(panel, nullptr);
        return panel;
    }
    void SelectLevel(int index) { data->SelectedMissionIndex(index); }

    Brivo::DataHandler* data = nullptr;
};

}  // namespace panelkit

#pragma once
// The menu's panels on their real templates over the run panels' rig, with what the menu's buttons
// reach: a channel that also keeps every analytics record (and, for each, which panels were open
// as it went out), the legacy command table with a recorder in place of the start of a run, the
// shipped missions, the game's board, and packages for the panels the buttons open (the game's own
// where the content has one, else a bare template the panel's class opens on).
#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "RunPanelRig.h"

#include "core/resources/SpriteRuntimeLoadHandler.h"
#include "framework/tables/TableHelper.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/TemplateAsset.h"
#include "playerdata/tables/MissionsAsset.h"
#include "meta/app/Blackboard.h"
#include "scenes/legacyui/EventHandler.h"
#include "ui/UIPackage.h"

namespace paneltest {

// One analytics record as the channel got it.
struct Record {
    std::map<std::string, std::string> fields;
    // The panels (by class name) that were open when it went out.
    std::vector<std::string> openPanels;
    std::string Field(const std::string& name) const {
        auto it = fields.find(name);
        return it == fields.end() ? std::string("<none>") : it->second;
    }
};

class TrackingSdk : public AnsweringSdk {
public:
    static inline std::vector<Record>* records = nullptr;
    void Track(const std::string& eventName, const Pellon::KVItems& items, Pellon::EventLevel) override {
        if (eventName != "ue" || !records) return;
        Record r;
        for (const auto& [key, value] : items) r.fields[Pellon::ToText(key)] = Pellon::ToText(value);
        for (const auto& [name, panel] : MorvaneUI::UIManger::Panels())
            if (panel.Get() && panel->IsVisible) r.openPanels.push_back(name);
        records->push_back(std::move(r));
    }
};

class MenuPanelRig : public RunPanelRig {
protected:
    void SetUp() override {
        RunPanelRig::SetUp();
        Brivo::SpriteRuntimeLoadHandler::RegisterGroupAddresses();
        TrackingSdk::records = &records;
        Pellon::PellonSdk::SetInstanceNull();
        engine::RegisterType<TrackingSdk>("Pellon.VivoMiniSdk");
        Pellon::PellonSdk::Instance();
        ASSERT_NE(AnsweringSdk::last, nullptr);

        // The game's board, which the skin panel's showing asks for.
        engine::SceneObject::Create("Blackboard")->AddComponent<Brivo::Blackboard>()->Initialize();

        // The shipped missions, one per level of the map.
        std::string missionsError;
        registry->missionsAsset = engine::AssetStore::Load<Brivo::MissionsAsset>("ScriptObjectAssets/MissionsAsset.asset", &missionsError);
        ASSERT_TRUE(registry->missionsAsset) << missionsError;

        // The command table, never stepped: the start of a run is only recorded.
        engine::SceneObject* table = engine::SceneObject::Create("EventHandler");
        table->SetActive(false);
        events = table->AddComponent<Brivo::EventHandler>();
        Brivo::EventHandler::instance = events;
        events->handlers.assign(static_cast<std::size_t>(Varnel::Input::EventHandlerBase::kHandlerCount), nullptr);
        events->handlers[static_cast<std::size_t>(Varnel::Input::ID::Button_StartGame)] =
            [this](Varnel::Input::ID, const std::string& arg, engine::Transform* sender) {
                const Brivo::Main* main = Brivo::Main::instance.Get();
                starts.push_back(arg + " " + (main ? main->GameStartType : std::string("?")) + " " +
                                 std::to_string(data->SelectedMissionIndex()) + " from " +
                                 (sender ? sender->gameObject()->name() : std::string("nothing")));
            };
        if (root) root->GameStartType.clear();
    }
    void TearDown() override {
        TrackingSdk::records = nullptr;
        Brivo::EventHandler::instance = nullptr;
        RunPanelRig::TearDown();
        // A test may have replaced the tables: the next one reads the content's again.
        Morvane::Excel2Json::Export::TableHelper::ResetForTests();
    }

    // The package of a panel type registered now, so that opening it is immediate.
    static void LoadPackageOf(Brivo::UIPanelType type) {
        const std::string name = Brivo::PanelTypeName(type);
        if (MorvaneUI::UIManger::UIPackages().count(name + "_UIPackage")) return;
        std::string error;
        std::shared_ptr<MorvaneUI::UIPackage> package =
            engine::AssetStore::LoadBuiltin<MorvaneUI::UIPackage>(name + "_UIPackage", &error);
        if (!package || !package->Has(name)) {
            // No content for it yet: a bare screen of the template's name.
            package = std::make_shared<MorvaneUI::UIPackage>();
            package->setName(name + "_UIPackage");
            package->Components.push_back(std::make_shared<engine::TemplateAsset>(nlohmann::json{
                {"name", name},
                {"layer", 5},
                {"components",
                 {{{"type", "RectTransform"}, {"fields", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}}},
                  {{"type", "UIObject"}, {"fields", {{"NameSpace", "MorvaneUIExport"}, {"Nodes", nlohmann::json::array()}}}}}}}));
        }
        MorvaneUI::UIManger::LoadPackage(package);
    }

    // The content's tables with only the first `rows` levels of the map.
    static void UseMapRows(int rows) {
        std::ifstream in(engine::AssetStore::contentRoot() + "/TableTool/allInOne.json", std::ios::binary);
        nlohmann::json doc = nlohmann::json::parse(in);
        nlohmann::json& map = doc.at("map");
        map.at("Data").erase(map.at("Data").begin() + rows, map.at("Data").end());
        nlohmann::json ids = nlohmann::json::object();
        for (int i = 0; i < rows; ++i) ids[std::to_string(map.at("Data")[static_cast<std::size_t>(i)].at("Id").get<int>())] = i;
        map.at("IntKeys")["id"] = ids;
        Morvane::Excel2Json::Export::TableHelper::CreateAllTable(doc.dump(), false);
    }

    // Records of one scene.
    std::vector<Record> RecordsOf(const std::string& scene) const {
        std::vector<Record> out;
        std::copy_if(records.begin(), records.end(), std::back_inserter(out),
                     [&](const Record& r) { return r.Field("scene") == scene; });
        return out;
    }
    static bool Shown(engine::CanvasGroup* group) { return group && group->alpha() == 1.0f && group->blocksRaycasts(); }
    static bool Hidden(engine::CanvasGroup* group) { return group && group->alpha() == 0.0f && !group->blocksRaycasts(); }

    std::vector<Record> records;
    std::vector<std::string> starts;
    Brivo::EventHandler* events = nullptr;
};

}  // namespace paneltest

#pragma once
// The shop and the coin exchange on their real templates over a temporary data folder, started as
// the game starts them: purchase delivery, the archive (read back from its file at a restart), the
// game world. The channel is the test channel, which pays inside the call unless the test holds
// the payments to report them itself; its rewarded videos wait for the test's answer. Prices come
// from the product table, or from a store the test answers (StorePriced). Frames are 0.1 s and the
// wall clock stands still unless the test moves it.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/resources/SpriteRuntimeLoadHandler.h"
#include "engine/animation/AnimationModule.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "framework/assetgroup/AssetsGroupings.h"
#include "framework/tables/TableHelper.h"
#include "meta/app/GameStartIn.h"
#include "meta/shipping/IAPShipping.h"
#include "meta/ui/UIBinding.h"
#include "meta/ui/UIPanelType.h"
#include "meta/widgets/RegisterMetaWidgets.h"
#include "sdk/channels/PellonTestSdk.h"
#include "sdk/channels/SarvoGoogleSdk.h"
#include "tests/meta/MetaTestSupport.h"
#include "ui/UIFramework.h"
#include "ui/UIManagerExtensions.h"
#include "ui/UIManger.h"

namespace shoptest {

class ShopChannel : public Pellon::PellonTestSdk {
public:
    static inline ShopChannel* last = nullptr;
    ShopChannel() { last = this; }
    ~ShopChannel() override {
        if (last == this) last = nullptr;
    }

    void Pay(int price, const std::string& productId, const std::string& productName, const std::string& productDesc) override {
        pays.push_back(productId);
        if (!holdPayments) PellonTestSdk::Pay(price, productId, productName, productDesc);
    }
    bool HasVideo() override { return hasVideo; }
    void ShowVideo(const std::string& scene, Pellon::Action success, Pellon::Action fail) override {
        videos.push_back(scene);
        videoSuccess = std::move(success);
        videoFail = std::move(fail);
    }
    // What the channel reports when the store confirms an order.
    void ReportPaid(const std::string& productId, const std::string& orderId) {
        SdkListener->InvokeOnPayResult(true, productId, orderId, "", "");
    }
    void ShowBanner(Pellon::BannerType) override { ++banners; }

    bool holdPayments = false;
    bool hasVideo = true;
    int banners = 0;
    std::vector<std::string> pays;
    std::vector<std::string> videos;
    Pellon::Action videoSuccess;
    Pellon::Action videoFail;
};

class ShopRig : public metatest::MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        Start();
    }
    void TearDown() override {
        MetaTest::TearDown();
        // The channels by these names are the real ones again for the tests after this one.
        engine::RegisterType<Pellon::PellonTestSdk>(Pellon::PellonTestSdk::kClassFullName);
        engine::RegisterType<Pellon::SarvoGoogleSdk>(Pellon::SarvoGoogleSdk::kClassFullName);
        Brivo::SpriteRuntimeLoadHandler::ResetForTests();
        Morvane::Excel2Json::Export::TableHelper::ResetForTests();
    }

    // One start of the game as far as the shop needs it.
    void Start() {
        engine::AssetStore::SetDeterministicFrames(2);
        engine::Canvas::SetScreenSize({1080.0f, 1920.0f});
        engine::RenderModule::Install();
        engine::AnimationModule::Install();
        MorvaneUI::RegisterUIFramework();
        MorvaneUI::RegisterUIContent();
        MorvaneUI::RegisterUIBinding();
        Brivo::RegisterMetaWidgets();
        MorvaneAssetsGroup::RegisterAssetsGroupTypes();
        LoadTables();
        Brivo::SpriteRuntimeLoadHandler::ResetForTests();
        Brivo::SpriteRuntimeLoadHandler::RegisterGroupAddresses();
        Pellon::PellonSdk::RegisterSdkTypes();
        if (storePriced_) {
            engine::RegisterType<metatest::ScriptedSdk>("Pellon.SarvoGoogleSdk");
            SetChannel(Pellon::AppChannel::SarvoGoogle);
        } else {
            engine::RegisterType<ShopChannel>(Pellon::PellonTestSdk::kClassFullName);
            SetChannel(Pellon::AppChannel::Test);
        }
        Pellon::PellonSdk::Instance();
        if (beforeArchive_) beforeArchive_();
        Brivo::IAPShipping::Instance();
        OpenArchive();
        MorvaneArchive::Archive::Save();
        Brivo::IAPShipping::Instance()->ChangeToArchiveLoaded();
        engine::SceneObject::Create("GameStart")->AddComponent<Brivo::GameStartIn>();
        Brivo::GameStartIn::Instance()->Init();
    }
    // The process ends once the archive is on disk, and the game starts again.
    void Restart() {
        Frames(3);
        Reset();
        Start();
    }
    // Prices from a store that answers when the test says; takes effect at once (a fresh start).
    void StorePriced() {
        storePriced_ = true;
        Reset();
        Start();
    }
    // Extra rows for the product table (and its sub-types) of the following starts.
    void AddTableRows(nlohmann::json products, nlohmann::json subTypes = nlohmann::json::array()) {
        extraProducts_ = std::move(products);
        extraSubTypes_ = std::move(subTypes);
        Reset();
        Start();
    }
    // Runs at each start between the channel's creation and the archive's load.
    void BeforeArchive(std::function<void()> step) { beforeArchive_ = std::move(step); }

    template <class T>
    T* Open(Brivo::UIPanelType type) {
        Brivo::UIManagerExtensions::OpenPanel<T>(type);
        for (int i = 0; i < 10 && !Visible<T>(); ++i) Frames(1);
        T* panel = MorvaneUI::UIManger::GetPanel<T>();
        EXPECT_TRUE(panel && panel->IsVisible);
        return panel;
    }
    template <class T>
    static bool Visible() {
        T* panel = MorvaneUI::UIManger::GetPanel<T>();
        return panel && panel->IsVisible;
    }
    template <class T>
    static void Close() {
        MorvaneUI::UIManger::ClosePanel<T>();
    }

    // Whether a press would reach the button: active, interactable, every group above it taking rays.
    static bool Clickable(const engine::Button* button) {
        if (!button || !button->IsActive() || !button->IsInteractable()) return false;
        for (const engine::Transform* t = button->transform(); t; t = t->parent())
            if (const auto* group = t->gameObject()->GetComponent<engine::CanvasGroup>())
                if (!group->blocksRaycasts()) return false;
        return true;
    }
    // A press as the player makes it: nothing happens when the button cannot be clicked.
    static void Press(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        if (!Clickable(button)) return;
        engine::BaseEventData data;
        button->OnSubmit(data);
    }
    static bool Shown(const engine::CanvasGroup* group) { return group && group->alpha() == 1.0f && group->blocksRaycasts(); }
    static bool Hidden(const engine::CanvasGroup* group) { return group && group->alpha() == 0.0f && !group->blocksRaycasts(); }

    static ShopChannel& Channel() { return *ShopChannel::last; }
    static metatest::ScriptedSdk& Store() { return *metatest::ScriptedSdk::last; }
    // The wall clock moved by `seconds` from where it stands.
    void MoveClock(double seconds) { SetWallClock(wall_ + seconds); }

private:
    void LoadTables() {
        std::ifstream in(std::string(BRIVO_SOURCE_DIR) + "/content/TableTool/allInOne.json", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        nlohmann::json tables = nlohmann::json::parse(text.str());
        Append(tables["product"], extraProducts_, "name", "Name");
        Append(tables["productSubType"], extraSubTypes_, "name", "Name");
        // The id index points at rows by position.
        nlohmann::json ids = nlohmann::json::object();
        for (std::size_t i = 0; i < tables["productSubType"]["Data"].size(); ++i)
            ids[std::to_string(tables["productSubType"]["Data"][i]["Id"].get<int>())] = i;
        tables["productSubType"]["IntKeys"]["id"] = ids;
        Morvane::Excel2Json::Export::TableHelper::CreateAllTable(tables.dump(), false);
    }
    static void Append(nlohmann::json& table, const nlohmann::json& rows, const char* key, const char* field) {
        for (const auto& row : rows) {
            table["StringKeys"][key][row[field].get<std::string>()] = table["Data"].size();
            table["Data"].push_back(row);
        }
    }

    bool storePriced_ = false;
    nlohmann::json extraProducts_ = nlohmann::json::array();
    nlohmann::json extraSubTypes_ = nlohmann::json::array();
    std::function<void()> beforeArchive_;
};

}  // namespace shoptest

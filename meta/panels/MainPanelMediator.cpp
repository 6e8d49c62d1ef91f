/*
 * Fills the home screen from the archive and the player data and turns button presses into panel
 * openings or the start of a run. OnInitialize builds the view, the dots and the click listeners,
 * and the rest depends on it: without a view the redraws and presses return early. Showing the
 * panel redraws everything and places the top area, while balance messages redraw just the two
 * amounts. A press goes from the listener through OnBtnClick, which adds sound and the analytics
 * record, to RunButton, which acts.
 */
#include "meta/panels/MainPanelMediator.h"

#include <algorithm>
#include <exception>
#include <string>

#include "core/enums/AudioEffectClips.h"
#include "scenes/audio/AudioSystem.h"
#include "core/enums/InputID.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/event/EventProxy.h"
#include "meta/abtest/ABTest.h"
#include "meta/ads/AdManager.h"
#include "meta/archive/ArchiveKit.h"
#include "meta/host/MetaHost.h"
#include "meta/messages/ArchiveMessage.h"
#include "meta/panels/CoinExchangePanelMediator.h"
#include "meta/panels/LevelProgressItemMediator.h"
#include "meta/panels/MapPanelMediator.h"
#include "meta/panels/SettingPanelMediator.h"
#include "meta/panels/ShopPanelMediator.h"
#include "meta/panels/SkinPanelMediator.h"
#include "meta/ui/UIPanelType.h"
#include "meta/views/MainPanel.h"
#include "meta/widgets/RotaLocalZ.h"
#include "playerdata/data/DataHandler.h"
#include "scenes/legacyui/EventHandler.h"
#include "sdk/analytics/UIEvent.h"
#include "ui/UIManagerExtensions.h"
#include "ui/widgets/ButtonScale.h"

namespace Brivo {

namespace {

constexpr const char* kScene = "panel_main";

void SendAction(const char* action) {
    Harlo::UIEvent record;
    record.scene = kScene;
    record.ue_action = action;
    Harlo::UIEvent::Send(record);
}

void SetText(engine::Text* text, const std::string& value) {
    if (text) text->setText(value);
}

// The archive's balance, or 0 before the archive is loaded (the menu's developer scenes).
template <class F>
std::int32_t Balance(F read) {
    try {
        return read();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("MainPanel: no balance from the archive: ") + e.what());
        return 0;
    }
}

}  // namespace

// One bar width for each step within a chapter. The widths are unevenly spaced, so they are looked
// up and not computed, and there must be kLevelsPerChapter of them.
MainPanelMediator::MainPanelMediator() : _lvBarLengths{89.0f, 237.0f, 358.0f, 468.0f, 583.0f}, _bannerHeight(160.0f) {}
// Defined here, where the view's full type is known; the header only forward-declares it.
MainPanelMediator::~MainPanelMediator() = default;

void MainPanelMediator::OnInitialize() {
    MorvaneUI::UIObject* view = ViewObject();
    if (!view) {
        engine::Log::Error("MainPanel: no node list on the panel's template");
        return;
    }
    try {
        view->CreateView(_ui);
    } catch (const std::exception& e) {
        // A template short of nodes: the panel still opens and closes, without its controls.
        engine::Log::Error(std::string("MainPanel: ") + e.what());
        _ui.reset();
        return;
    }
    for (MorvaneUI::UIObject* dot : {_ui->ViewObject_LevelProgressItem1.Get(), _ui->ViewObject_LevelProgressItem2.Get(),
                                     _ui->ViewObject_LevelProgressItem3.Get(), _ui->ViewObject_LevelProgressItem4.Get(),
                                     _ui->ViewObject_LevelProgressItem5.Get()}) {
        LevelProgressItemMediator* item = dot ? CreateSubComponent<LevelProgressItemMediator>(dot) : nullptr;
        // A missing dot is stored as null to keep the indexes lined up: entry i must stay the dot
        // for level i + 1 of the chapter.
        _levelProgressItemMediators.emplace_back(item);
    }
    engine::Ref<MainPanelMediator> self = this;
    for (MorvaneUI::ButtonScale* button : {_ui->BtnSelectPlayer.Get(), _ui->BtnSelectMap.Get(), _ui->BtnShop.Get(),
                                           _ui->BtnSettingButtonScale.Get(), _ui->BtnAddDiamondButtonScale.Get(),
                                           _ui->BtnAddCoinButtonScale.Get(), _ui->BtnPlayButtonScale.Get()}) {
        if (!button) continue;
        // The listener can run after the panel or the button is gone, so both are held as
        // references and tested when the press arrives.
        engine::Ref<engine::Button> pressed = button;
        button->onClick().AddListener([self, pressed] {
            if (MainPanelMediator* panel = self.Get()) panel->OnBtnClick(pressed.Get());
        });
    }
    if (engine::RectTransform* top = _ui->TopArea.Get()) {
        // Both positions are fixed once from the template. BeforeShow sets one or the other
        // outright, so repeated openings do not push the top area further down: a y of -50 becomes
        // -210 with the banner, each time.
        _lastPos = top->anchoredPosition();
        _changePos = {_lastPos.x, _lastPos.y - _bannerHeight};
    }
    // Subscribed with the panel, listening only while shown.
    DisableAllEvent();
}

MorvaneEvent::ProxyArray MainPanelMediator::EventProxies() {
    // Either message redraws both amounts, reading them from the archive and not from the message.
    return {MorvaneEvent::MakeProxy<ArchiveMessage::CoinValueChanged>(
                [this](const ArchiveMessage::CoinValueChanged&) { UpdateChangeUI(); }),
            MorvaneEvent::MakeProxy<ArchiveMessage::DiamondValueChanged>(
                [this](const ArchiveMessage::DiamondValueChanged&) { UpdateChangeUI(); })};
}

void MainPanelMediator::BeforeShow() {
    UIPanel::BeforeShow();
    SendAction("show");
    // Events go on before the redraw, so a balance that changes from here on is heard.
    EnableAllEvent();
    UpdateUI();
    const bool banner = ABTest::rc_showbanner == "1";
    if (_ui)
        if (engine::RectTransform* top = _ui->TopArea.Get()) top->setAnchoredPosition(banner ? _changePos : _lastPos);
    if (banner) AdManager::ShowBanner();
}

void MainPanelMediator::BeforeHide() {
    UIPanel::BeforeHide();
    SendAction("hide");
}

void MainPanelMediator::AfterHide() {
    UIPanel::AfterHide();
    DisableAllEvent();
    PlayBtnPlayAni(false);
}

void MainPanelMediator::UpdateUI() {
    UpdateChangeUI();
    UpdateLevelUI();
    PlayBtnPlayAni(true);
}

void MainPanelMediator::UpdateChangeUI() {
    if (!_ui) return;
    SetText(_ui->TxtCoinNum.Get(), std::to_string(Balance([] { return ArchiveKit::Coin(); })));
    SetText(_ui->TxtDiamondNum.Get(), std::to_string(Balance([] { return ArchiveKit::Diamond(); })));
}

// The text and the bar stand for the last completed level, not the next one. With 7 completed,
// last is 6, chapter 1 and step 1: the text is "lv 2-2", the dots show 6 to 10 with 6 and 7
// completed, and the bar is 237 long. After exactly 5 it still reads "lv 1-5" with a full bar; the
// sixth level moves the chapter on.
void MainPanelMediator::UpdateLevelUI() {
    if (!_ui) return;
    const DataHandler* data = DataHandler::instance.Get();
    const int completed = data ? data->GetCompletedMissionsCount() : 0;
    // With nothing completed this stays at 0 and not -1, which gives "lv 1-1", the shortest bar
    // and no completed dot, and keeps step a valid index.
    const int last = std::max(completed - 1, 0);
    const int chapter = last / kLevelsPerChapter;
    const int step = last % kLevelsPerChapter;
    SetText(_ui->TxtCurrentLvRichText.Get(), "lv " + std::to_string(chapter + 1) + "-" + std::to_string(step + 1));
    for (std::size_t i = 0; i < _levelProgressItemMediators.size(); ++i) {
        const int level = kLevelsPerChapter * chapter + static_cast<int>(i) + 1;
        // The first argument is false for each dot, so a redraw turns their ImgUnlock groups off.
        if (LevelProgressItemMediator* dot = _levelProgressItemMediators[i].Get()) dot->UpdateUI(false, level <= completed, level);
    }
    if (engine::RectTransform* bar = _ui->LvBar.Get())
        bar->setSizeDelta({_lvBarLengths[static_cast<std::size_t>(step)], bar->sizeDelta().y});
}

void MainPanelMediator::PlayBtnPlayAni(bool isPlay) {
    if (!_ui) return;
    for (RotaLocalZ* spinner : {_ui->ImgPlay1RotaLocalZ.Get(), _ui->ImgPlay2RotaLocalZ.Get()}) {
        if (!spinner) continue;
        if (isPlay)
            spinner->Open();
        else
            spinner->Close();
    }
}

// An index outside the list gives null, which also covers calls made before the dots exist.
LevelProgressItemMediator* MainPanelMediator::ProgressItem(int index) const {
    if (index < 0 || index >= static_cast<int>(_levelProgressItemMediators.size())) return nullptr;
    return _levelProgressItemMediators[static_cast<std::size_t>(index)].Get();
}

void MainPanelMediator::OnBtnClick(engine::Button* btn) {
    UIPanel::OnBtnClick(btn);
    // RunButton relies on both tests: it reads _ui directly, and a null btn would match the first
    // button absent from the view.
    if (!_ui || !btn) return;
    if (Varnel::AudioSystem* audio = Varnel::AudioSystem::instance.Get()) audio->playEffectClip(AudioEffectClips::Click, false);
    Harlo::UIEvent record;
    record.scene = kScene;
    try {
        // RunButton writes the click name before it opens a panel, so the record is already filled
        // in if the opening throws.
        RunButton(btn, record);
    } catch (const std::exception& e) {
        // A panel whose package lacks its template: the press is still counted.
        engine::Log::Error(std::string("MainPanel: ") + e.what());
    }
    Harlo::UIEvent::Send(record);
}

// Buttons are told apart by identity with the view's nodes. One that matches none does nothing
// here, and its record goes out without a click name.
void MainPanelMediator::RunButton(engine::Button* btn, Harlo::UIEvent& record) {
    if (btn == _ui->BtnSelectPlayer.Get()) {
        record.ue_click = "click_role";
        UIManagerExtensions::OpenPanel<SkinPanelMediator>(UIPanelType::SkinPanel);
    } else if (btn == _ui->BtnSelectMap.Get()) {
        record.ue_click = "click_map";
        // The next mission is selected before the map opens, because the map panel reads the
        // selection on showing to choose its page and highlighted card.
        if (DataHandler* data = DataHandler::instance.Get()) data->SelectedMissionIndex(data->GetNextMissionIndex());
        UIManagerExtensions::OpenPanel<MapPanelMediator>(UIPanelType::MapPanel);
    } else if (btn == _ui->BtnShop.Get()) {
        record.ue_click = "click_shop";
        UIManagerExtensions::OpenPanel<ShopPanelMediator>(UIPanelType::ShopPanel);
    } else if (btn == _ui->BtnSettingButtonScale.Get()) {
        record.ue_click = "click_setting";
        UIManagerExtensions::OpenPanel<SettingPanelMediator>(UIPanelType::SettingPanel);
    } else if (btn == _ui->BtnAddDiamondButtonScale.Get()) {
        record.ue_click = "click_adddiamond";
        // Same panel as the shop button; the click name is what tells the two entrances apart.
        UIManagerExtensions::OpenPanel<ShopPanelMediator>(UIPanelType::ShopPanel);
    } else if (btn == _ui->BtnAddCoinButtonScale.Get()) {
        record.ue_click = "click_coin";
        UIManagerExtensions::OpenPanel<CoinExchangePanelMediator>(UIPanelType::CoinExchangePanel);
    } else if (btn == _ui->BtnPlayButtonScale.Get()) {
        record.ue_click = "click_play";
        engine::Log::Info("进入游戏");
        const DataHandler* data = DataHandler::instance.Get();
        engine::Log::Info(" DataHandler.instance.SelectedMissionIndex   " + std::to_string(data ? data->SelectedMissionIndex() : 0));
        // Set before the press is passed on, so the start type is in place when the start button's
        // behaviour runs.
        MetaHost::Get().SetGameStartType("MissionStart");
        if (EventHandler* events = EventHandler::instance.Get())
            events->DefaultBehaviour(Varnel::Input::ID::Button_StartGame, "2", transform());
    }
}

}  // namespace Brivo

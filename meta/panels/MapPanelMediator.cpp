/*
 * Shows the map table in pages of five level cards and starts the chosen level. BeforeShow derives
 * page and choice from the selected mission; UpdateUI then loads the page's banner and, once that
 * is done, PlaceCards hands each card its level. Card clicks arrive as messages and change the
 * choice held in _chooseId, which reaches the player data when StartChosenLevel runs. Hiding the
 * panel, whether by return or by start, opens the main panel. Refreshes are numbered, because
 * several banner loads can be under way at once.
 */
#include "meta/panels/MapPanelMediator.h"

#include <algorithm>
#include <exception>
#include <string>

#include "core/enums/AudioEffectClips.h"
#include "scenes/audio/AudioSystem.h"
#include "core/enums/InputID.h"
#include "core/enums/SpriteGroupEnum.h"
#include "core/resources/SpriteRuntimeLoadHandler.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/event/EventProxy.h"
#include "framework/tables/TableHelper.h"
#include "meta/abtest/ABTest.h"
#include "meta/ads/AdManager.h"
#include "meta/archive/ArchiveKit.h"
#include "meta/host/MetaHost.h"
#include "meta/messages/ArchiveMessage.h"
#include "core/messages/UIMessage.h"
#include "meta/panels/CoinExchangePanelMediator.h"
#include "meta/panels/MainPanelMediator.h"
#include "meta/panels/MapItemMediator.h"
#include "meta/ui/UIPanelType.h"
#include "meta/views/MapPanel.h"
#include "playerdata/data/DataHandler.h"
#include "scenes/legacyui/EventHandler.h"
#include "sdk/analytics/UIEvent.h"
#include "ui/UIManagerExtensions.h"
#include "ui/UIManger.h"
#include "ui/widgets/ButtonScale.h"

namespace Brivo {

namespace {

using Morvane::Excel2Json::Export::TableHelper;
using Morvane::Excel2Json::Export::TableMap;

constexpr const char* kScene = "Map";
// The same number as TABLE_INTERVAL: a page steps by that interval and fills this many cards, so a
// change to one without the other would skip or repeat levels.
constexpr int kCardCount = 5;

// The map table, built on first use; none (logged) when the tables cannot be read.
const Morvane::Excel2Json::Export::TableListMap* MapTable() {
    try {
        return &TableHelper::AllTables().map;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("MapPanel: no map table: ") + e.what());
        return nullptr;
    }
}

// Null for a missing id, a missing table or an unreadable row, so callers have a single case to
// handle.
const TableMap* MapRow(int id) {
    const auto* table = MapTable();
    if (!table || !table->Has("id", id)) return nullptr;
    try {
        return &table->GetValue("id", id);
    } catch (const std::exception& e) {
        engine::Log::Error("MapPanel: map row " + std::to_string(id) + " unreadable: " + e.what());
        return nullptr;
    }
}

// Null arguments leave their fields unset, so one helper serves both clicks and show or close
// actions.
void SendRecord(const char* click, const char* action = nullptr, const char* from = nullptr) {
    Harlo::UIEvent record;
    record.scene = kScene;
    if (click) record.ue_click = click;
    if (action) record.ue_action = action;
    if (from) record.open_from = from;
    Harlo::UIEvent::Send(record);
}

template <class F>
std::int32_t Balance(F read) {
    try {
        return read();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("MapPanel: no balance from the archive: ") + e.what());
        return 0;
    }
}

int SelectedMission() {
    const DataHandler* data = DataHandler::instance.Get();
    return data ? data->SelectedMissionIndex() : 0;
}

}  // namespace

// Delay step between cards in seconds, levels on a page, and how far the top area and title drop
// to make room for the banner.
MapPanelMediator::MapPanelMediator() : PLAYER_BAR_DELAY(0.1f), TABLE_INTERVAL(5), _bannerHeight(150.0f) {}
// Defined here, where the view's full type is known.
MapPanelMediator::~MapPanelMediator() = default;

int MapPanelMediator::MapRowCount() {
    const auto* table = MapTable();
    return table ? static_cast<int>(table->Data.size()) : 0;
}

// A mission without a map row falls back to the table's last row, for instance when the selection
// has run past the final level. The result is -1 when there is no table or it is empty.
int MapPanelMediator::MapLevelOf(int selectedMissionIndex) {
    if (MapRow(selectedMissionIndex)) return selectedMissionIndex;
    const auto* table = MapTable();
    return table && !table->Data.empty() ? table->Data.back().Id : -1;
}

void MapPanelMediator::OnInitialize() {
    MorvaneUI::UIObject* view = ViewObject();
    if (!view) {
        engine::Log::Error("MapPanel: no node list on the panel's template");
        return;
    }
    try {
        view->CreateView(_ui);
    } catch (const std::exception& e) {
        // A template short of nodes: the panel still opens and closes, without its controls.
        engine::Log::Error(std::string("MapPanel: ") + e.what());
        _ui.reset();
        return;
    }
    engine::Ref<MapPanelMediator> self = this;
    for (MorvaneUI::ButtonScale* button :
         {_ui->BtnReturn.Get(), _ui->BtnRight.Get(), _ui->BtnLeft.Get(), _ui->BtnStar.Get(), _ui->BtnAddCoin.Get()}) {
        if (!button) continue;
        // The listener may outlive the panel or the button, so both are held as references and
        // tested on the press.
        engine::Ref<engine::Button> pressed = button;
        button->onClick().AddListener([self, pressed] {
            if (MapPanelMediator* panel = self.Get()) panel->OnBtnClick(pressed.Get());
        });
    }
    engine::RectTransform* list = _ui->MapList.Get();
    for (int i = 0; i < kCardCount; ++i) {
        MapItemMediator* card = nullptr;
        try {
            card = MorvaneUI::UIManger::CreateComponent<MapItemMediator>(list ? list->transform() : transform());
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("MapPanel: no level card: ") + e.what());
        }
        // A card that could not be created is stored as null, so card i still belongs to point i.
        _barMediators.emplace_back(card);
    }
    for (engine::RectTransform* point : {_ui->Point1.Get(), _ui->Point2.Get(), _ui->Point3.Get(), _ui->Point4.Get(), _ui->Point5.Get()})
        _points.emplace_back(point ? point->transform() : nullptr);
    if (engine::RectTransform* top = _ui->TopArea.Get()) {
        // The template's positions are kept once and the shifted ones derived from them, so
        // showing the panel again does not add up the shifts.
        _lastPos = top->anchoredPosition();
        _changePos = {_lastPos.x, _lastPos.y - _bannerHeight};
    }
    if (engine::RectTransform* title = _ui->TxtTileRectTransform.Get()) {
        _otherLastPos = title->anchoredPosition();
        _otherChangePos = {_otherLastPos.x, _otherLastPos.y - _bannerHeight};
    }
    // Subscribed with the panel, listening only while shown.
    DisableAllEvent();
}

MorvaneEvent::ProxyArray MapPanelMediator::EventProxies() {
    return {MorvaneEvent::MakeProxy<ArchiveMessage::CoinValueChanged>(
                [this](const ArchiveMessage::CoinValueChanged&) { UpdateOtherUI(); }),
            MorvaneEvent::MakeProxy<ArchiveMessage::PieceValueChange>(
                [this](const ArchiveMessage::PieceValueChange&) { UpdateOtherUI(); }),
            MorvaneEvent::MakeProxy<UIMessage::OnMapItemClick>(
                [this](const UIMessage::OnMapItemClick& m) { HandleOnMapItemClick(dynamic_cast<MapItemMediator*>(m.MapItemMediator)); })};
}

void MapPanelMediator::BeforeShow() {
    UIPanel::BeforeShow();
    EnableAllEvent();
    const int selected = SelectedMission();
    const int level = MapLevelOf(selected);
    if (level != selected) engine::Log::Warning("MapPanel: selected mission " + std::to_string(selected) + " has no map row, showing level " + std::to_string(level));
    // Level ids count from 0 and pages from 1: level 7 gives 7 / 5 + 1 = 2, the page with levels 5
    // to 9. Without any level the first page is used.
    _themeLevel = level >= 0 ? level / TABLE_INTERVAL + 1 : 1;
    _chooseId = level;
    // Cleared before the refresh, as PlaceCards sets it again when it meets the highlighted card.
    _lastMapItemMediator = nullptr;
    // Whole pages, by integer division: 20 rows give 4.
    _tableLength = MapRowCount() / TABLE_INTERVAL;
    // Page and choice must be set by now, since the caption and the cards are drawn from them.
    UpdateUI(true);
    UpdateOtherUI();
    SendRecord(nullptr, "show", "main");
    const bool banner = ABTest::rc_showbanner == "1";
    if (_ui) {
        if (engine::RectTransform* top = _ui->TopArea.Get()) top->setAnchoredPosition(banner ? _changePos : _lastPos);
        if (engine::RectTransform* title = _ui->TxtTileRectTransform.Get())
            title->setAnchoredPosition(banner ? _otherChangePos : _otherLastPos);
    }
    if (banner) AdManager::ShowBanner();
}

void MapPanelMediator::AfterHide() {
    UIPanel::AfterHide();
    // Caught here so that a main panel that fails to open does not keep the events from being
    // turned off below.
    try {
        UIManagerExtensions::OpenPanel<MainPanelMediator>(UIPanelType::MainPanel);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("MapPanel: the main panel did not open: ") + e.what());
    }
    DisableAllEvent();
}

void MapPanelMediator::ShowChosenCaption() {
    if (!_ui) return;
    const TableMap* row = MapRow(_chooseId);
    // Without a row both texts are emptied, so no caption of an earlier choice stays behind.
    if (engine::Text* caption = _ui->TxtLevelCapTion.Get()) caption->setText(row ? row->TaskName : std::string());
    if (engine::Text* target = _ui->TxtTarget.Get()) target->setText(row ? row->TaskExplain : std::string());
}

void MapPanelMediator::UpdateUI(bool isShowAni) {
    if (!_ui) return;
    ShowChosenCaption();
    // Each refresh takes a new number and its routine remembers it. If the page is turned while
    // refresh 3 is loading, the count becomes 4, and when 3 resumes it sees the difference and
    // leaves the page alone.
    const unsigned refresh = ++refreshCount_;
    // Page 1 starts at id 0 and page 3 at id 10. The banner comes from this first row and stands
    // for the whole page.
    const int first = TABLE_INTERVAL * (_themeLevel - 1);
    const TableMap* firstRow = MapRow(first);
    engine::Ref<MapPanelMediator> self = this;
    auto routine = [self, refresh, first, isShowAni, icon = firstRow ? firstRow->Icon : std::string()]() -> engine::Routine {
        std::shared_ptr<engine::Sprite> sprite = co_await SpriteRuntimeLoadHandler::GetSprite(icon, SpriteGroupEnum::Map_Banner);
        MapPanelMediator* panel = self.Get();
        // Gone, or a later refresh owns the page now.
        if (!panel || !panel->_ui || refresh != panel->refreshCount_) co_return;
        if (engine::Image* banner = panel->_ui->ImgLevel.Get()) {
            const std::string key = sprite && sprite->texture() ? sprite->texture()->key() : std::string();
            banner->setSprite(key.empty() ? engine::SpriteInfo{} : engine::SpriteInfo::FromKey(key));
        }
        // Cards are placed after the banner has loaded, and also when it came back empty, so a
        // missing picture does not cost the page its levels.
        panel->PlaceCards(first, isShowAni);
    };
    engine::RoutineScheduler::Shared().Start(engine::MakeRoutine(routine));
}

void MapPanelMediator::PlaceCards(int first, bool isShowAni) {
    // The highlight follows the mission selected in the player data, passed through the same
    // fallback as in BeforeShow.
    const int highlighted = MapLevelOf(SelectedMission());
    engine::Transform* from = _ui && _ui->PointFrom.Get() ? _ui->PointFrom->transform() : nullptr;
    float delay = PLAYER_BAR_DELAY;
    for (int i = 0; i < kCardCount && i < static_cast<int>(_barMediators.size()); ++i) {
        const int id = first + i;
        // Raised before use and also for skipped cards, so a slot keeps its time: the first card
        // flies in after 0.2 seconds, the fifth after 0.6.
        delay += PLAYER_BAR_DELAY;
        MapItemMediator* card = _barMediators[static_cast<std::size_t>(i)].Get();
        if (!card) continue;
        if (!MapRow(id)) {
            // Past the table's end: nothing to show or choose.
            card->gameObject()->SetActive(false);
            continue;
        }
        engine::Transform* point = _points[static_cast<std::size_t>(i)].Get();
        const glm::vec3 pointAt = point ? point->position() : card->transform()->position();
        // Taking x from the seat and y from PointFrom makes the flight vertical. Without PointFrom
        // the card starts at its seat's height.
        const glm::vec3 start{pointAt.x, from ? from->position().y : pointAt.y, 1.0f};
        // On an unanimated refresh the card ignores start, point and delay and changes just its
        // content and frame.
        card->Appear(start, point, delay, id, isShowAni, id == highlighted);
        // Remembered so that the next click knows which card to unmark.
        if (id == highlighted) _lastMapItemMediator = card;
    }
}

void MapPanelMediator::UpdateOtherUI() {
    // Balance messages and BeforeShow both lead here, and the view may be missing in either case.
    if (!_ui) return;
    if (engine::Text* piece = _ui->TxtRolePieceNum.Get()) piece->setText(std::to_string(Balance([] { return ArchiveKit::RolePiece(); })));
    if (engine::Text* coin = _ui->TxtCoinNum.Get()) coin->setText(std::to_string(Balance([] { return ArchiveKit::Coin(); })));
}

void MapPanelMediator::HandleOnMapItemClick(MapItemMediator* clicked) {
    if (!clicked) return;
    if (MapItemMediator* last = _lastMapItemMediator.Get()) {
        if (last->mapId == clicked->mapId) return;
        // The clicked card has already marked itself, so the previous one is all that needs
        // changing here.
        last->UpdateState(false);
    }
    _lastMapItemMediator = clicked;
    // The player data is not touched yet; a choice the player leaves by the return button is not
    // stored.
    _chooseId = clicked->mapId;
    ShowChosenCaption();
}

void MapPanelMediator::TurnLeft() {
    // Left of page 1 comes the last page. The lower limit of 1 covers a table with less than one
    // full page, where _tableLength is 0.
    if (--_themeLevel <= 0) _themeLevel = std::max(_tableLength, 1);
    UpdateUI(false);
}

void MapPanelMediator::TurnRight() {
    // With 4 pages, going right from 4 gives 5 and wraps to 1. A length of 0 wraps to 1 as well.
    if (++_themeLevel > _tableLength) _themeLevel = 1;
    UpdateUI(false);
}

MapItemMediator* MapPanelMediator::LastMapItemMediator() const { return _lastMapItemMediator.Get(); }

// Null for an index out of range, a card that was not created or one destroyed since.
MapItemMediator* MapPanelMediator::Card(int index) const {
    if (index < 0 || index >= static_cast<int>(_barMediators.size())) return nullptr;
    return _barMediators[static_cast<std::size_t>(index)].Get();
}

void MapPanelMediator::OnBtnClick(engine::Button* btn) {
    UIPanel::OnBtnClick(btn);
    if (!_ui || !btn) return;
    if (Varnel::AudioSystem* audio = Varnel::AudioSystem::instance.Get()) audio->playEffectClip(AudioEffectClips::Click, false);
    if (btn == _ui->BtnReturn.Get()) {
        // The main panel is not opened here; AfterHide does that for each way of closing.
        MorvaneUI::UIManger::ClosePanel<MapPanelMediator>();
    } else if (btn == _ui->BtnLeft.Get()) {
        TurnLeft();
        SendRecord("click_left");
    } else if (btn == _ui->BtnRight.Get()) {
        TurnRight();
        SendRecord("click_right");
    } else if (btn == _ui->BtnStar.Get()) {
        // Sends its own records, since it can still refuse to start.
        StartChosenLevel();
    } else if (btn == _ui->BtnAddCoin.Get()) {
        try {
            UIManagerExtensions::OpenPanel<CoinExchangePanelMediator>(UIPanelType::CoinExchangePanel);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("MapPanel: ") + e.what());
        }
    }
}

void MapPanelMediator::StartChosenLevel() {
    // Checked before anything is changed, so a choice without a row leaves the selection as it was
    // and the panel open.
    if (!MapRow(_chooseId)) {
        engine::Log::Error("MapPanel: no level to start, map row " + std::to_string(_chooseId) + " missing");
        return;
    }
    engine::Log::Info("开始游戏   " + std::to_string(_chooseId));
    // The selection must be written before the start event, as the run's loading screen reads the
    // level from the player data.
    if (DataHandler* data = DataHandler::instance.Get()) data->SelectedMissionIndex(_chooseId);
    // The start type also has to be in place before the start button's behaviour runs.
    MetaHost::Get().SetGameStartType("MissionStart");
    if (EventHandler* events = EventHandler::instance.Get())
        events->DefaultBehaviour(Varnel::Input::ID::Button_StartGame, "2", transform());
    MorvaneUI::UIManger::ClosePanel<MapPanelMediator>();
    // These helpers use nothing of the panel, so they can follow its closing.
    SendRecord("click_start");
    SendRecord(nullptr, "close_startgame");
}

}  // namespace Brivo

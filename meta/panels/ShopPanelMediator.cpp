/*
 * Runs the shop screen, which sells diamond bundles and shows the player's diamonds and coins.
 * Each opening starts a catalogue load, builds the cards if this is the first time, opens the
 * bundle, settles the layout and refreshes the balances; hiding the panel closes the bundle again.
 * The cards belong to a separate GemBundleMediator reached through bundle_, which stays null when
 * there are no diamond rows, so each use checks it. While the event proxies are active, balance
 * changes made elsewhere arrive as archive messages and lead to the same RefreshCurrency.
 */
#include "meta/panels/ShopPanelMediator.h"

#include <exception>
#include <map>
#include <string>
#include <vector>

#include "core/enums/AudioEffectClips.h"
#include "scenes/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/event/EventProxy.h"
#include "framework/tables/TableHelper.h"
#include "framework/tables/TableProductSubType.h"
#include "meta/abtest/ABTest.h"
#include "meta/ads/AdManager.h"
#include "meta/archive/ArchiveKit.h"
#include "meta/messages/ArchiveMessage.h"
#include "meta/panels/CoinExchangePanelMediator.h"
#include "meta/panels/GemBundleMediator.h"
#include "meta/shop/IAPManifest.h"
#include "meta/ui/UIPanelType.h"
#include "meta/views/ShopPanel.h"
#include "sdk/analytics/UIEvent.h"
#include "ui/UIManagerExtensions.h"
#include "ui/UIManger.h"
#include "ui/widgets/ButtonScale.h"

namespace Brivo {

namespace {

namespace Tables = Morvane::Excel2Json::Export;

void PlayClick() {
    if (Varnel::AudioSystem* audio = Varnel::AudioSystem::instance.Get()) audio->playEffectClip(AudioEffectClips::Click, false);
}

}  // namespace

ShopPanelMediator::ShopPanelMediator() = default;
ShopPanelMediator::~ShopPanelMediator() = default;

GemBundleMediator* ShopPanelMediator::Bundle() const { return bundle_.Get(); }

MorvaneEvent::ProxyArray ShopPanelMediator::EventProxies() {
    // The message contents are ignored and both balances are read again from the archive, so one
    // method serves both events. The handlers capture this directly, unlike the button listeners
    // with their Ref, so the proxies must not outlive the panel.
    return {MorvaneEvent::MakeProxy<ArchiveMessage::DiamondValueChanged>(
                [this](const ArchiveMessage::DiamondValueChanged&) { RefreshCurrency(); }),
            MorvaneEvent::MakeProxy<ArchiveMessage::CoinValueChanged>(
                [this](const ArchiveMessage::CoinValueChanged&) { RefreshCurrency(); })};
}

void ShopPanelMediator::OnInitialize() {
    MorvaneUI::UIObject* view = ViewObject();
    if (!view) {
        engine::Log::Error("ShopPanel: no node list on the panel's template");
        return;
    }
    try {
        view->CreateView(_ui);
    } catch (const std::exception& e) {
        // A template short of nodes: the panel still opens and closes, without its controls.
        engine::Log::Error(std::string("ShopPanel: ") + e.what());
        _ui.reset();
        return;
    }
    engine::Ref<ShopPanelMediator> self = this;
    for (MorvaneUI::ButtonScale* button : {_ui->BtnReturnButtonScale.Get(), _ui->BtnAddCoinButtonScale.Get()}) {
        if (!button) continue;
        engine::Ref<engine::Button> pressed = button;
        button->onClick().AddListener([self, pressed] {
            if (ShopPanelMediator* panel = self.Get()) panel->OnBtnClick(pressed.Get());
        });
    }
    if (engine::RectTransform* top = _ui->TopArea.Get()) {
        // The authored position is read once, before any shift is applied, and BeforeShow picks
        // one of the two stored targets. Opening the shop with a banner several times therefore
        // never moves the area further down.
        _lastPos = top->anchoredPosition();
        _changePos = _lastPos - glm::vec2(0.0f, _bannerHeight);
    }
    if (engine::RectTransform* list = _ui->ShopListRectTransform.Get()) {
        // The list gets the same offset as the top area, which keeps the distance between them
        // with and without a banner.
        _listLastPos = list->anchoredPosition();
        _listChangePos = _listLastPos - glm::vec2(0.0f, _bannerHeight);
    }
}

void ShopPanelMediator::BeforeShow() {
    UIPanel::BeforeShow();
    Harlo::UIEvent show;
    show.scene = kAnalyticsScene;
    show.ue_action = "show";
    Harlo::UIEvent::Send(show);

    // A load that fails (or times out) must not leave the cards spinning: they say so instead, and
    // the next opening asks again. A load that succeeds is announced and redraws them by itself.
    engine::Ref<ShopPanelMediator> self = this;
    IAPManifest::Instance()->LoadInfoAsync({}, [self] {
        if (ShopPanelMediator* panel = self.Get()) panel->OnCatalogueFailed();
    });

    // BuildCards creates a component each time it gets through, so a second run would put another
    // bundle beside the first. Later openings reuse the one in bundle_.
    if (!Initialized_) {
        BuildCards();
        Initialized_ = true;
    }
    // The bundle opens before the layout is rebuilt, so the sizes below are worked out from the
    // cards as Open leaves them.
    if (GemBundleMediator* bundle = bundle_.Get()) bundle->Open();
    // Each size fitter under the content node is rebuilt at once instead of waiting for the next
    // layout pass, so the sizes are settled before the panel shows.
    if (_ui)
        if (engine::RectTransform* content = _ui->Content.Get())
            for (engine::ContentSizeFitter* fitter : content->gameObject()->GetComponentsInChildren<engine::ContentSizeFitter>())
                engine::LayoutRebuilder::ForceRebuildLayoutImmediate(fitter->rectTransform());
    RefreshCurrency();

    const bool banner = ABTest::rc_showbanner == "1";
    if (_ui) {
        if (engine::RectTransform* top = _ui->TopArea.Get()) top->setAnchoredPosition(banner ? _changePos : _lastPos);
        if (engine::RectTransform* list = _ui->ShopListRectTransform.Get())
            list->setAnchoredPosition(banner ? _listChangePos : _listLastPos);
    }
    if (banner) AdManager::ShowBanner();
}

void ShopPanelMediator::BuildCards() {
    // Valid rows by the id of their sub-type, table order kept; only the diamonds are sold here.
    std::map<int, std::vector<Tables::TableProduct>> groups;
    for (const auto& row : Tables::TableHelper::AllTables().product.Data) {
        if (!row.Vaild) continue;
        // A row whose sub-type cannot be found belongs to no group and is left out.
        const Tables::TableProductSubType* subType = row.__SubType();
        if (!subType) continue;
        groups[subType->Id].push_back(row);
    }
    const auto diamonds = groups.find(static_cast<int>(Tables::EnumProductSubType::Diamond));
    // Without a valid diamond row no component is made and bundle_ stays null; the panel still
    // opens with its balances and buttons.
    if (diamonds == groups.end()) return;
    engine::RectTransform* content = _ui ? _ui->Content.Get() : nullptr;
    // The cards go under the scrolling content when the view has it, otherwise directly under the
    // panel's own transform.
    GemBundleMediator* bundle = MorvaneUI::UIManger::CreateComponent<GemBundleMediator>(content ? content->transform() : transform());
    if (!bundle) return;
    // The rows live in the local map and end with this method, so the bundle must not hold on to a
    // reference to them.
    bundle->Bind(diamonds->second);
    // Storing the bundle last means the other methods only ever reach one that already has its
    // rows.
    bundle_ = bundle;
}

void ShopPanelMediator::OnCatalogueFailed() {
    if (!IsVisible) return;  // the next opening asks again and redraws
    // The redraw lets the cards replace their loading state after a failed load; a bundle that was
    // never built is skipped.
    if (GemBundleMediator* bundle = bundle_.Get()) bundle->UpdateUI();
}

void ShopPanelMediator::RefreshCurrency() {
    if (!_ui) return;
    if (engine::Text* diamonds = _ui->TxtDiamondNum.Get()) diamonds->setText(std::to_string(ArchiveKit::Diamond()));
    if (engine::Text* coins = _ui->TxtCoinNum.Get()) coins->setText(std::to_string(ArchiveKit::Coin()));
}

void ShopPanelMediator::AfterHide() {
    UIPanel::AfterHide();
    // This is the counterpart of the Open call in BeforeShow: the bundle is closed but kept, ready
    // for the next opening.
    if (GemBundleMediator* bundle = bundle_.Get()) bundle->Close();
}

void ShopPanelMediator::OnBtnClick(engine::Button* btn) {
    UIPanel::OnBtnClick(btn);
    PlayClick();
    if (!btn || !_ui) return;
    if (btn == _ui->BtnReturnButtonScale.Get()) {
        MorvaneUI::UIManger::ClosePanel<ShopPanelMediator>();
    } else if (btn == _ui->BtnAddCoinButtonScale.Get()) {
        UIManagerExtensions::OpenPanel<CoinExchangePanelMediator>(UIPanelType::CoinExchangePanel);
    }
}

}  // namespace Brivo

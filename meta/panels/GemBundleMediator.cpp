/*
 * Creates the shop's product cards and passes each open, redraw and close on to them. Bind has to
 * come before Open, as Open only redraws cards that exist. The cards are held through Refs, and
 * all calls to them go through a list of those still alive.
 */
#include "meta/panels/GemBundleMediator.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "framework/event/EventProxy.h"
#include "meta/messages/GameMessage.h"
#include "meta/panels/GemCardMediator.h"
#include "meta/views/GemBundle.h"
#include "ui/UIManger.h"

namespace Brivo {

// Defined here because the header only declares GemBundle, and the unique_ptr needs the full type
// to delete it.
GemBundleMediator::GemBundleMediator() = default;
GemBundleMediator::~GemBundleMediator() = default;

MorvaneEvent::ProxyArray GemBundleMediator::EventProxies() {
    return {MorvaneEvent::MakeProxy<GameMessage::OnIAPInfoLoadSuccess>(
        [this](const GameMessage::OnIAPInfoLoadSuccess&) { UpdateUI(); })};
}

void GemBundleMediator::OnInitialize() {
    MorvaneUI::UIObject* view = ViewObject();
    if (!view) {
        engine::Log::Error("GemBundle: no node list on the bundle's template");
        return;
    }
    try {
        view->CreateView(_ui);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("GemBundle: ") + e.what());
        _ui.reset();
    }
}

void GemBundleMediator::Bind(const std::vector<Morvane::Excel2Json::Export::TableProduct>& rows) {
    rows_ = rows;
    engine::RectTransform* rect = _ui ? _ui->GemBundleRectTransform.Get() : nullptr;
    // Without a view or grid, the cards go under the bundle's own transform.
    engine::Transform* grid = rect ? rect->transform() : transform();
    for (const auto& row : rows_) {
        GemCardMediator* card = MorvaneUI::UIManger::CreateComponent<GemCardMediator>(grid);
        if (!card) continue;
        card->Bind(row);
        cards_.emplace_back(card);
    }
}

void GemBundleMediator::Open() {
    UpdateUI();
    EnableAllEvent();
}

void GemBundleMediator::Close() {
    // Listening stops first: a late catalogue message would call UpdateUI, and that subscribes the
    // cards to the timer again.
    DisableAllEvent();
    for (GemCardMediator* card : Cards()) card->Close();
}

void GemBundleMediator::UpdateUI() {
    for (GemCardMediator* card : Cards()) card->UpdateUI();
}

std::vector<GemCardMediator*> GemBundleMediator::Cards() const {
    std::vector<GemCardMediator*> cards;
    for (const auto& ref : cards_)
        if (GemCardMediator* card = ref.Get()) cards.push_back(card);
    return cards;
}

}  // namespace Brivo

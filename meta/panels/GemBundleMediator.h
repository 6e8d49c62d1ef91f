#pragma once
// The shop's bundle of product cards: one card per product row, in row order, under the bundle's
// grid. Open redraws every card and listens for the catalogue's completed load, which redraws them
// again so a card replaces its spinner by the price; Close stops listening and closes the cards.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/tables/TableProduct.h"
#include "ui/UIComponent.h"

namespace MorvaneUIExport {
class GemBundle;
}

namespace Brivo {

class GemCardMediator;

class GemBundleMediator : public MorvaneUI::UIComponent {
public:
    GemBundleMediator();
    ~GemBundleMediator() override;

    MorvaneEvent::ProxyArray EventProxies() override;

    void Bind(const std::vector<Morvane::Excel2Json::Export::TableProduct>& rows);
    void Open();
    void Close();
    // Redraws every card.
    void UpdateUI();

    std::vector<GemCardMediator*> Cards() const;
    MorvaneUIExport::GemBundle* View() const { return _ui.get(); }

protected:
    void OnInitialize() override;

private:
    std::unique_ptr<MorvaneUIExport::GemBundle> _ui;
    std::vector<Morvane::Excel2Json::Export::TableProduct> rows_;
    std::vector<engine::Ref<GemCardMediator>> cards_;
};

}  // namespace Brivo

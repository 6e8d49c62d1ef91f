#pragma once
// One product card of the shop. A paid card shows the catalogue's price and a buy button that is
// clickable exactly when a price is shown: while the catalogue is loading it spins, and when the
// catalogue failed or has no entry for the product it says the price is unavailable (the shop asks
// again at its next opening). The free card gives diamonds for a rewarded video once per cooldown
// and counts the cooldown down once a second while the shop is open.
#include <memory>
#include <string>

#include "framework/tables/TableProduct.h"
#include "ui/UIComponent.h"

namespace MorvaneUIExport {
class GemCard;
}

namespace Brivo {

class GemCardMediator : public MorvaneUI::UIComponent {
public:
    // Where a paid card's price stands.
    enum class PriceState { Loading, Shown, Unavailable };

    static constexpr const char* kUnavailableKey = "shop_price_unavailable";
    static constexpr const char* kUnavailableFallback = "Price unavailable";  // without the texts
    // The grey of the cooldown timer while it runs (black once the card can be claimed).
    static constexpr float kCoolingGrey = 0.5f;

    GemCardMediator();
    ~GemCardMediator() override;

    void Bind(const Morvane::Excel2Json::Export::TableProduct& row);
    // Redraws by pay type and subscribes the per-frame step (once, however often it is called).
    void UpdateUI();
    // Stops the spinner and the per-frame step.
    void Close();

    void OnBuyClick();
    void OnFreeClick();

    const Morvane::Excel2Json::Export::TableProduct& Row() const { return row_; }
    MorvaneUIExport::GemCard* View() const { return _ui.get(); }
    bool IsFree() const;
    bool CountdownRuns() const { return countdown_; }
    PriceState Price() const { return priceState_; }
    // The click text of the purchases event for a product name; empty for names without one.
    static std::string PurchaseClickText(const std::string& productName);

    void OnDestroy() override;

protected:
    void OnInitialize() override;

private:
    void DrawPaid();
    void DrawFree();
    void SetPriceState(PriceState state, const std::string& price);
    void DrawFreeButton();
    void OnFreeVideoRewarded();
    // The per-frame step of the timer service.
    void Step();
    void Unsubscribe();

    std::unique_ptr<MorvaneUIExport::GemCard> _ui;
    Morvane::Excel2Json::Export::TableProduct row_;
    bool countdown_ = false;
    float accumulated_ = 0.0f;
    bool subscribed_ = false;
    PriceState priceState_ = PriceState::Loading;
};

}  // namespace Brivo

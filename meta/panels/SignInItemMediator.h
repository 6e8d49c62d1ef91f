#pragma once
// One day's card of the sign-in panel. Its state follows from the archive alone: claimed (its day
// is below the days signed so far), claimable (it is the next day and nothing was claimed today)
// or waiting. Every card redraws on RefreshSignInItem, so one claim redraws them all.
#include <memory>

#include "framework/tables/TableSingle.h"
#include "ui/UIComponent.h"

namespace MorvaneUIExport {
class SignInItem;
}

namespace Brivo {

class SignInItemMediator : public MorvaneUI::UIComponent {
public:
    SignInItemMediator();
    ~SignInItemMediator() override;

    // Keeps a copy of the row: the card outlives no table, but a rebuilt table must not dangle it.
    void Init(const Morvane::Excel2Json::Export::TableSingle& row, int index);
    // The card can be claimed now: it is the next day of the sequence and today has no claim yet.
    bool GetReceiveState() const;
    void RefreshUI();
    // Pays the row's reward (coins or diamonds; an unknown type pays nothing) and advances the
    // sequence by one day, saved; nothing when the card cannot be claimed.
    void SignIn();

    int DayIndex() const { return _dayIndex; }
    const Morvane::Excel2Json::Export::TableSingle& Row() const { return _tableSingle; }
    // The view, built on initialisation; null before or when the template lacks nodes.
    MorvaneUIExport::SignInItem* View() const { return _ui.get(); }

    MorvaneEvent::ProxyArray EventProxies() override;

protected:
    void OnInitialize() override;

private:
    std::unique_ptr<MorvaneUIExport::SignInItem> _ui;
    Morvane::Excel2Json::Export::TableSingle _tableSingle;
    int _dayIndex = 0;
};

}  // namespace Brivo

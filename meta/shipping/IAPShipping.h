#pragma once
// Purchase delivery: every paid product is delivered exactly once. Before the archive exists a
// paid product is held in memory and in the preferences (so a kill before the archive loads loses
// nothing); once the archive is loaded it is written to the archive's pending list, with its order
// id, and stored at once, before anything else happens; once the game world runs the pending list
// is drained, each entry leaving the archive in the same save that grants its goods. An order id
// seen before delivers nothing; a product no row sells is refused. The state only moves forward.
#include <string>
#include <vector>

#include "framework/singleton/ComponentSingleton.h"

namespace Brivo {

enum class IAPShippingState : int { NoArchiveCantShipping = 0, ArchiveLoaded = 1, CanShipping = 2 };

class IAPShipping : public MorvaneUtils::ComponentSingleton<IAPShipping> {
public:
    static constexpr const char* kHeldPaymentsPrefKey = "iap_paid_before_archive";

    struct PaidOrder {
        std::string productId;
        std::string orderId;
    };

    void Init() override;
    void OnDestroy() override;

    IAPShippingState State() const { return state_; }
    // Product ids paid before the archive was loaded, oldest first.
    std::vector<std::string> TempProducts() const;

    // True when the order is on storage (archive or preferences), new or seen before; false when
    // it is refused (a product no row sells) or could not be stored.
    bool Shipping(const std::string& productId, const std::string& orderId = {});
    void ChangeToArchiveLoaded();
    void ChangeToCanShipping() { state_ = IAPShippingState::CanShipping; }
    void FixIAPShipping();
    void TryFixIAPShipping();

private:
    bool HoldInPreferences() const;
    void KeepUnknownProductsLast();
    void LoadHeldFromPreferences();

    IAPShippingState state_ = IAPShippingState::NoArchiveCantShipping;
    std::vector<PaidOrder> temp_;
    bool draining_ = false;
};

}  // namespace Brivo

#include "meta/shipping/IAPShipping.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneObject.h"
#include "framework/archive/ArchiveInRuntime.h"
#include "framework/event/EventKit.h"
#include "framework/tables/TableHelper.h"
#include "meta/archive/ArchiveKit.h"
#include "meta/messages/ShippingMessage.h"
#include "sdk/core/PellonSdkPayResult.h"

namespace Brivo {
namespace {

namespace Tables = Morvane::Excel2Json::Export;

// The product row sold as the store product `productId`, matched exactly; null when none is. Rows
// not sold in the store have no store product: an empty id names none of them.
const Tables::TableProduct* ProductOfIap(const std::string& productId) {
    if (productId.empty()) return nullptr;
    for (const auto& row : Tables::TableHelper::AllTables().product.Data)
        if (row.IapProduct == productId) return &row;
    return nullptr;
}

// The host forgets a purchase once told to consume it, so a paid order is on storage before the
// answer says so; the archive's own write comes a frame later and may be cut off by a kill.
bool StoreArchiveNow() {
    try {
        auto* writer = MorvaneArchive::ArchiveInRuntime::Instance()->Writer();
        if (!writer) return false;
        writer->Flush();
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[IAPShipping] the archive with the paid order could not be stored now: ") + e.what());
        return false;
    }
}

}  // namespace

void IAPShipping::Init() {
    engine::SceneObject::DontDestroyOnLoad(gameObject());
    LoadHeldFromPreferences();
    engine::Ref<IAPShipping> self(this);
    Pellon::PellonSdkPayResult::SetOrderShipping([self](const std::string& productId, const std::string& orderId) {
        IAPShipping* shipping = self.Get();
        return shipping && shipping->Shipping(productId, orderId);
    });
}

void IAPShipping::OnDestroy() {
    Pellon::PellonSdkPayResult::SetOrderShipping(nullptr);
}

std::vector<std::string> IAPShipping::TempProducts() const {
    std::vector<std::string> ids;
    for (const auto& paid : temp_) ids.push_back(paid.productId);
    return ids;
}

bool IAPShipping::Shipping(const std::string& productId, const std::string& orderId) {
    // Refused, not accepted: an unknown product would block every delivery after it. The store
    // keeps the unconsumed purchase and reports it again, to a build that may know it.
    bool known = false;
    try {
        known = ProductOfIap(productId) != nullptr;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[IAPShipping] the product table cannot be read: ") + e.what());
    }
    if (!known) {
        engine::Log::Error("没有内购商品，订单不予受理：" + productId + " " + orderId);
        return false;
    }
    switch (state_) {
        case IAPShippingState::CanShipping: {
            if (!ArchiveKit::AcceptPaidOrder(productId, orderId)) {
                engine::Log::Warning("订单已发货，忽略：" + orderId);
                return StoreArchiveNow();
            }
            const bool stored = StoreArchiveNow();
            FixIAPShipping();
            return stored;
        }
        case IAPShippingState::ArchiveLoaded:
            engine::Log::Info("暂时无法发货，写入存档缓存：" + productId);
            if (!ArchiveKit::AcceptPaidOrder(productId, orderId)) engine::Log::Warning("订单已发货，忽略：" + orderId);
            return StoreArchiveNow();
        case IAPShippingState::NoArchiveCantShipping:
            engine::Log::Info("暂时无法发货，临时缓存：" + productId);
            for (const auto& held : temp_)
                if (!orderId.empty() && held.orderId == orderId) return HoldInPreferences();
            temp_.push_back({productId, orderId});
            return HoldInPreferences();
    }
    return false;
}

void IAPShipping::ChangeToArchiveLoaded() {
    state_ = IAPShippingState::ArchiveLoaded;
    // The preferences copy goes only once the archive read from storage already knows an order;
    // orders accepted now stay held there until a later start, since this archive is stored later.
    std::vector<PaidOrder> stillHeld;
    std::vector<std::string> products;
    for (const auto& paid : temp_) {
        if (ArchiveKit::IsOrderAccepted(paid.orderId)) continue;
        auto* db = ArchiveKit::Database();
        if (!paid.orderId.empty()) {
            if (!db->AcceptedIAPOrders) db->AcceptedIAPOrders.emplace();
            db->AcceptedIAPOrders->push_back(paid.orderId);
            stillHeld.push_back(paid);
        }
        products.push_back(paid.productId);
    }
    ArchiveKit::AddUnShippingIAP(products);  // saves, also with nothing to add
    temp_.clear();
    auto& prefs = engine::Prefs::Shared();
    if (stillHeld.empty()) {
        prefs.DeleteKey(kHeldPaymentsPrefKey);
        prefs.Save();
    } else {
        temp_ = std::move(stillHeld);
        HoldInPreferences();
        temp_.clear();
    }
}

void IAPShipping::FixIAPShipping() {
    if (draining_) return;  // the running drain picks up what was added
    draining_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{draining_};
    KeepUnknownProductsLast();
    while (ArchiveKit::HasUnShippingIAP()) {
        const auto* row = ProductOfIap(ArchiveKit::PeekUnShippingIAP());
        if (!row) return;  // only products this build does not know are left
        bool completed = false;
        auto data = ShippingData::CreateFromProduct(
            row->Name, [] { ArchiveKit::DequeueUnShippingIAP(); }, [&completed] { completed = true; });
        MorvaneEvent::EventKit::Publish(std::make_shared<ShippingMessage::ExecuteShipping>(std::move(data)));
        if (!completed) return;  // no world, or no behaviour for it: it stays pending
    }
}

// Pending products no row sells (an older build's list) stay pending, behind the others, so they
// hold up no delivery.
void IAPShipping::KeepUnknownProductsLast() {
    auto& pending = ArchiveKit::Database()->UnShippingIAP;
    if (!pending) return;
    std::vector<std::string> known, unknown;
    for (const auto& productId : *pending) (ProductOfIap(productId) ? known : unknown).push_back(productId);
    if (unknown.empty()) return;
    for (const auto& productId : unknown) engine::Log::Error("没有内购商品，保留待发：" + productId);
    if (known.empty()) return;
    known.insert(known.end(), unknown.begin(), unknown.end());
    *pending = std::move(known);
    ArchiveKit::SaveWithCloud();
}

void IAPShipping::TryFixIAPShipping() {
    if (ArchiveKit::HasUnShippingIAP()) FixIAPShipping();
}

bool IAPShipping::HoldInPreferences() const {
    nlohmann::json held = nlohmann::json::array();
    for (const auto& paid : temp_) held.push_back({paid.productId, paid.orderId});
    auto& prefs = engine::Prefs::Shared();
    prefs.SetString(kHeldPaymentsPrefKey, held.dump());
    return static_cast<bool>(prefs.Save());
}

void IAPShipping::LoadHeldFromPreferences() {
    const std::string text = engine::Prefs::Shared().GetString(kHeldPaymentsPrefKey);
    if (text.empty()) return;
    const nlohmann::json held = nlohmann::json::parse(text, nullptr, false);
    if (!held.is_array()) {
        engine::Log::Error("暂存的支付记录无法读取，保留原文：" + text);
        return;
    }
    for (const auto& entry : held) {
        if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string() || !entry[1].is_string()) {
            engine::Log::Error("暂存的支付记录条目无效：" + entry.dump());
            continue;
        }
        temp_.push_back({entry[0].get<std::string>(), entry[1].get<std::string>()});
    }
}

}  // namespace Brivo

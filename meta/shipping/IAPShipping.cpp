#include "meta/shipping/IAPShipping.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneObject.h"
#include "framework/event/EventKit.h"
#include "framework/tables/TableHelper.h"
#include "meta/archive/ArchiveKit.h"
#include "meta/messages/ShippingMessage.h"
#include "sdk/core/PellonSdkPayResult.h"

namespace Brivo {
namespace {

namespace Tables = Morvane::Excel2Json::Export;

const Tables::TableProduct& ProductOfIap(const std::string& productId) {
    for (const auto& row : Tables::TableHelper::AllTables().product.Data)
        if (row.IapProduct == productId) return row;
    throw MorvaneUtils::KeyNotFoundError("没有内购商品：" + productId);
}

}  // namespace

void IAPShipping::Init() {
    engine::SceneObject::DontDestroyOnLoad(gameObject());
    LoadHeldFromPreferences();
    engine::Ref<IAPShipping> self(this);
    Pellon::PellonSdkPayResult::SetOrderShipping([self](const std::string& productId, const std::string& orderId) {
        if (IAPShipping* shipping = self.Get()) shipping->Shipping(productId, orderId);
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

void IAPShipping::Shipping(const std::string& productId, const std::string& orderId) {
    switch (state_) {
        case IAPShippingState::CanShipping:
            if (!ArchiveKit::AcceptPaidOrder(productId, orderId)) {
                engine::Log::Warning("订单已发货，忽略：" + orderId);
                return;
            }
            FixIAPShipping();
            return;
        case IAPShippingState::ArchiveLoaded:
            engine::Log::Info("暂时无法发货，写入存档缓存：" + productId);
            if (!ArchiveKit::AcceptPaidOrder(productId, orderId)) engine::Log::Warning("订单已发货，忽略：" + orderId);
            return;
        case IAPShippingState::NoArchiveCantShipping:
            engine::Log::Info("暂时无法发货，临时缓存：" + productId);
            for (const auto& held : temp_)
                if (!orderId.empty() && held.orderId == orderId) return;
            temp_.push_back({productId, orderId});
            HoldInPreferences();
            return;
    }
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
    while (ArchiveKit::HasUnShippingIAP()) {
        const std::string productId = ArchiveKit::PeekUnShippingIAP();
        const auto& row = ProductOfIap(productId);
        bool completed = false;
        auto data = ShippingData::CreateFromProduct(
            row.Name, [] { ArchiveKit::DequeueUnShippingIAP(); }, [&completed] { completed = true; });
        MorvaneEvent::EventKit::Publish(std::make_shared<ShippingMessage::ExecuteShipping>(std::move(data)));
        if (!completed) return;  // no world, or no behaviour for it: it stays pending
    }
}

void IAPShipping::TryFixIAPShipping() {
    if (ArchiveKit::HasUnShippingIAP()) FixIAPShipping();
}

void IAPShipping::HoldInPreferences() const {
    nlohmann::json held = nlohmann::json::array();
    for (const auto& paid : temp_) held.push_back({paid.productId, paid.orderId});
    auto& prefs = engine::Prefs::Shared();
    prefs.SetString(kHeldPaymentsPrefKey, held.dump());
    prefs.Save();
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

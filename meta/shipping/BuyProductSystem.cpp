/*
 * Resolves a clicked product name through the tables to its store entry and requests payment for
 * it; no goods are granted here.
 */
#include "meta/shipping/BuyProductSystem.h"

#include "framework/event/EventProxy.h"
#include "framework/tables/TableHelper.h"
#include "sdk/core/PellonSdk.h"

namespace Brivo {

namespace Tables = Morvane::Excel2Json::Export;

MorvaneEvent::ProxyArray BuyProductSystem::EventProxies() {
    return {MorvaneEvent::MakeProxy<UIMessage::ClickProductBtnBuy>(
        [this](const UIMessage::ClickProductBtnBuy& message) { OnClickProductBtnBuy(message); })};
}

void BuyProductSystem::OnClickProductBtnBuy(const UIMessage::ClickProductBtnBuy& message) {
    const auto& row = Tables::TableHelper::AllTables().product("name", message.ProductName);
    const Tables::TableProductSubType* subType = row.__SubType();
    // A missing subtype is refused too; the error then carries the row's raw SubType text, there
    // being no EnumName to read.
    if (!subType || subType->__Enum() != Tables::EnumProductSubType::Diamond)
        throw std::runtime_error("未处理的商品类型：" + (subType ? subType->EnumName : row.SubType));
    const Tables::TableIapProduct* iap = row.__IapProduct();
    // Pay's arguments are read through iap, so a Diamond row without a store entry stops here.
    if (!iap) throw MorvaneUtils::KeyNotFoundError("商品没有内购条目：" + message.ProductName);
    Pellon::PellonSdk::Instance()->Pay(iap->Price, iap->ProductID, iap->ProductName, iap->ProductDesc);
}

}  // namespace Brivo

/*
 * Takes delivery messages from an event proxy and passes product deliveries to a behaviour object.
 * The product name leads to its row, that row to a behaviour row, and the behaviour row's enum
 * value to an entry in the map the constructor fills. The chosen object then does the charging and
 * granting itself.
 */
#include "meta/shipping/ShippingSystem.h"

#include "engine/core/Log.h"
#include "framework/event/EventProxy.h"
#include "framework/tables/TableHelper.h"
#include "meta/shipping/ShippingAddDiamond.h"

namespace Brivo {

namespace Tables = Morvane::Excel2Json::Export;

ShippingSystem::ShippingSystem() {
    ShippingBehaviours[Behaviour::AddDiamond] = std::make_shared<ShippingAddDiamond>();
}

MorvaneEvent::ProxyArray ShippingSystem::EventProxies() {
    return {MorvaneEvent::MakeProxy<ShippingMessage::ExecuteShippingRef>(
        [this](const ShippingMessage::ExecuteShippingRef& message) {
            if (message) OnExecuteShipping(*message);
        })};
}

void ShippingSystem::OnExecuteShipping(const ShippingMessage::ExecuteShipping& message) {
    const ShippingData& data = message.Data;
    // PassCard and HomeChest deliveries end here with an exception that names their source.
    if (data.ShippingFrom != ShippingFrom::Product)
        throw std::runtime_error(std::string("未处理发货：") + ShippingFromName(data.ShippingFrom));
    const auto& row = Tables::TableHelper::AllTables().product("name", data.ProductName);
    const Tables::TableShippingBehaviour* behaviourRow = row.__Behaviour();
    // This return and the one below run neither of the delivery's actions, so the cost is not
    // taken and no completion is reported.
    if (!behaviourRow) {
        engine::Log::Error("暂未绑定发货逻辑，待补充 类型：" + row.Behaviour);
        return;
    }
    auto found = ShippingBehaviours.find(behaviourRow->__Enum());
    if (found == ShippingBehaviours.end() || !found->second) {
        engine::Log::Error("暂未绑定发货逻辑，待补充 类型：" + behaviourRow->EnumName);
        return;
    }
    found->second->ExecuteShipping(data);
}

}  // namespace Brivo

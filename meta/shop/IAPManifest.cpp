/*
 * Keeps the list of purchasable products and tells callers when it is ready. Init fills it from
 * the product table, or leaves it empty on store-priced channels, where LoadInfoAsync queues
 * callers behind one request. That request ends in OnAnswer or OnTimeOut; each disarms the other,
 * then Finish sets the state and runs the matching queue. Lookups read ProductInfos directly and
 * start no load themselves.
 */
#include "meta/shop/IAPManifest.h"

#include "engine/scene/SceneObject.h"
#include "framework/event/EventKit.h"
#include "framework/tables/TableHelper.h"
#include "meta/messages/GameMessage.h"
#include "sdk/config/AppConfig.h"
#include "sdk/core/PellonSdk.h"

namespace Brivo {

std::vector<Pellon::ProductInfo> IAPManifest::TableEntries() {
    std::vector<Pellon::ProductInfo> entries;
    for (const auto& row : Morvane::Excel2Json::Export::TableHelper::AllTables().iapProduct.Data) {
        Pellon::ProductInfo info;
        info.id = row.ProductID;
        info.name = row.ProductName;
        info.desc = row.ProductDesc;
        info.price = "￥" + std::to_string(row.Price);
        info.priceCurrencyCode = "CNY";
        info.type = 1;
        entries.push_back(std::move(info));
    }
    return entries;
}

void IAPManifest::Init() {
    engine::SceneObject::DontDestroyOnLoad(gameObject());
    auto entries = TableEntries();
    switch (Pellon::AppConfig::CHANNEL()) {
        // These channels keep state None with an empty list, so lookups find nothing until a load
        // succeeds.
        case Pellon::AppChannel::SarvoGoogle:
        case Pellon::AppChannel::IOS_Velkor_China:
        case Pellon::AppChannel::IOS_Velkor_Sea:
            ProductInfos = std::vector<Pellon::ProductInfo>{};
            break;
        default:
            ProductInfos = std::move(entries);
            state_ = State::Success;
            break;
    }
}

void IAPManifest::LoadInfoAsync(Callback success, Callback fail) {
    if (state_ == State::Success) {
        if (success) success();
        return;
    }
    successQueue_.push_back(std::move(success));
    failQueue_.push_back(std::move(fail));
    // A caller arriving during a request only joins the queues. From None or Fail the code goes on
    // and starts a new request.
    if (state_ == State::Waiting) return;

    state_ = State::Waiting;
    if (timeOutWait_) timeOutWait_->ClearAction();
    engine::Ref<IAPManifest> self(this);
    auto complete = std::make_shared<CompleteHandlerType>([self](bool ok, std::vector<Pellon::ProductInfo> infos) {
        if (IAPManifest* manifest = self.Get()) manifest->OnAnswer(ok, infos);
    });
    auto timeOut = std::make_shared<TimeOutHandlerType>([self] {
        if (IAPManifest* manifest = self.Get()) manifest->OnTimeOut();
    });
    // Both members must be set before the request goes out: an answer given inside it runs
    // OnAnswer at once, which has to find the time-out handler to clear it.
    completeHandler_ = complete;
    timeOutHandler_ = timeOut;

    // Each request answers only through its own holders: a late answer of an earlier request
    // finds its holder cleared.
    Pellon::PellonSdk::Instance()->RequestProductInfo([complete](bool ok, const std::vector<Pellon::ProductInfo>& infos) {
        complete->Invoke(ok, infos, true);
    });
    // Tests the local pointer because Finish has already reset the members by then. Starting the
    // timer after such an answer would leave a wait with nothing to do.
    if (!timeOut->HasComplete()) return;  // answered inside the request
    timeOutWait_ = MorvaneUtils::TimerManager::Instance()->WaitUpdateTimeToDo(TIME_OUT, [timeOut] { timeOut->Invoke(true); });
}

void IAPManifest::OnAnswer(bool ok, const std::vector<Pellon::ProductInfo>& infos) {
    if (timeOutWait_) timeOutWait_->ClearAction();
    timeOutWait_.reset();
    if (timeOutHandler_) timeOutHandler_->Clear();
    // A failed answer leaves the previous list in place.
    if (ok) ProductInfos = infos;
    Finish(ok);
}

// Clearing the completion holder makes an answer at 21 s find nothing to call, after the callers
// were told of the failure at 20 s.
void IAPManifest::OnTimeOut() {
    if (completeHandler_) completeHandler_->Clear();
    Finish(false);
}

void IAPManifest::Finish(bool success) {
    state_ = success ? State::Success : State::Fail;
    // State, queues and handlers are all settled before any callback runs, so a callback may call
    // LoadInfoAsync again. A retry from a fail callback then queues into the emptied members and
    // keeps its new handlers, while this loop walks its own copy.
    std::deque<Callback> taken = success ? std::move(successQueue_) : std::move(failQueue_);
    successQueue_.clear();
    failQueue_.clear();
    completeHandler_.reset();
    timeOutHandler_.reset();
    for (auto& caller : taken)
        if (caller) caller();
    if (success) MorvaneEvent::EventKit::Publish(GameMessage::OnIAPInfoLoadSuccess{});
}

bool IAPManifest::ContainsProduct(const std::string& productID) const { return GetProductInfo(productID) != nullptr; }

// Leaves match untouched when the product is not found.
bool IAPManifest::TryGetProductInfo(const std::string& productId, Pellon::ProductInfo& match) const {
    const Pellon::ProductInfo* found = GetProductInfo(productId);
    if (!found) return false;
    match = *found;
    return true;
}

// The pointer leads into ProductInfos, so use it at once: a later load replaces the list. With
// duplicate ids the first entry wins.
const Pellon::ProductInfo* IAPManifest::GetProductInfo(const std::string& productID) const {
    if (!ProductInfos) return nullptr;
    for (const auto& info : *ProductInfos)
        if (info.id == productID) return &info;
    return nullptr;
}

std::string IAPManifest::GetDisplayProductPriceString(const std::string& productID) const {
    const Pellon::ProductInfo* found = GetProductInfo(productID);
    // On a store-priced channel this also throws for a valid id while no load has succeeded yet.
    if (!found) throw MorvaneUtils::KeyNotFoundError("商品不在目录中：" + productID);
    return found->price;
}

}  // namespace Brivo

#pragma once
// The product catalogue: whether a product is known and what it costs. Table-priced channels
// answer from the product table at once; store-priced channels (Sarvo Google, both Velkor iOS
// builds) ask the channel, one request at a time with a 20 s time-out, queueing the callers.
// A completed load is announced with GameMessage::OnIAPInfoLoadSuccess so open cards can replace
// their spinner by the price.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/singleton/ComponentSingleton.h"
#include "framework/timer/TimerManager.h"
#include "sdk/core/ActionHandler.h"
#include "sdk/records/StoreRecords.h"

namespace Brivo {

class IAPManifest : public MorvaneUtils::ComponentSingleton<IAPManifest> {
public:
    enum class State : int { None = 0, Success = 1, Fail = 2, Waiting = 3 };
    using Callback = std::function<void()>;
    using CompleteHandlerType = Pellon::ActionHandler<bool, std::vector<Pellon::ProductInfo>>;
    using TimeOutHandlerType = Pellon::ActionHandler<>;

    static constexpr float TIME_OUT = 20.0f;

    void Init() override;

    void LoadInfoAsync(Callback success = {}, Callback fail = {});
    bool ContainsProduct(const std::string& productID) const;
    bool TryGetProductInfo(const std::string& productId, Pellon::ProductInfo& match) const;
    const Pellon::ProductInfo* GetProductInfo(const std::string& productID) const;
    // Only for ids in the catalogue.
    std::string GetDisplayProductPriceString(const std::string& productID) const;

    State CurrentState() const { return state_; }
    std::shared_ptr<CompleteHandlerType> CompleteHandler() const { return completeHandler_; }
    std::shared_ptr<TimeOutHandlerType> TimeOutHandler() const { return timeOutHandler_; }

    std::optional<std::vector<Pellon::ProductInfo>> ProductInfos;

    // The catalogue entries of the product table.
    static std::vector<Pellon::ProductInfo> TableEntries();

private:
    void OnAnswer(bool ok, const std::vector<Pellon::ProductInfo>& infos);
    void OnTimeOut();
    void Finish(bool success);

    State state_ = State::None;
    std::deque<Callback> successQueue_;
    std::deque<Callback> failQueue_;
    MorvaneUtils::TimerManager::ActionHandle timeOutWait_;
    std::shared_ptr<CompleteHandlerType> completeHandler_;
    std::shared_ptr<TimeOutHandlerType> timeOutHandler_;
};

}  // namespace Brivo

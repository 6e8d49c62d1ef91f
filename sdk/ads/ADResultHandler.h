#pragma once
// The outcomes of one ad kind as four events without arguments. Each raise first writes
// "<name> OnShowSuccess" (and so on) through PellonSdk::Log. Listeners run on a snapshot, so one may
// remove itself (or another) while it runs.
#include <string>
#include <utility>
#include <vector>

#include "sdk/ads/IADResultHandler.h"
#include "sdk/ads/IADResultHandlerInvoker.h"

namespace Pellon {

class ADResultHandler : public IADResultHandler, public IADResultHandlerInvoker {
public:
    ADResultHandler() = default;
    explicit ADResultHandler(std::string handlerName) : _handlerName(std::move(handlerName)) {}

    const std::string& HandlerName() const { return _handlerName; }

    ListenerId AddOnShowSuccess(Listener listener) override { return Add(OnShowSuccess, std::move(listener)); }
    void RemoveOnShowSuccess(ListenerId id) override { Remove(OnShowSuccess, id); }
    ListenerId AddOnShowFail(Listener listener) override { return Add(OnShowFail, std::move(listener)); }
    void RemoveOnShowFail(ListenerId id) override { Remove(OnShowFail, id); }
    ListenerId AddOnAdClicked(Listener listener) override { return Add(OnAdClicked, std::move(listener)); }
    void RemoveOnAdClicked(ListenerId id) override { Remove(OnAdClicked, id); }
    ListenerId AddOnAdClosed(Listener listener) override { return Add(OnAdClosed, std::move(listener)); }
    void RemoveOnAdClosed(ListenerId id) override { Remove(OnAdClosed, id); }

    void InvokeOnShowSuccess() override { Raise(OnShowSuccess, " OnShowSuccess"); }
    void InvokeOnShowFail() override { Raise(OnShowFail, " OnShowFail"); }
    void InvokeOnAdClicked() override { Raise(OnAdClicked, " OnAdClicked"); }
    void InvokeOnAdClosed() override { Raise(OnAdClosed, " OnAdClosed"); }

private:
    using Event = std::vector<std::pair<ListenerId, Listener>>;

    ListenerId Add(Event& event, Listener listener);
    static void Remove(Event& event, ListenerId id);
    void Raise(const Event& event, const char* what) const;

    std::string _handlerName = "unknown";
    Event OnShowSuccess;
    Event OnShowFail;
    Event OnAdClicked;
    Event OnAdClosed;
    ListenerId nextId_ = 1;
};

}  // namespace Pellon

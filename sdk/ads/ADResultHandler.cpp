/*
 * Keeps each event's listeners as pairs of id and callback and calls them in the order they were
 * added. The four events share one id counter.
 */
#include "sdk/ads/ADResultHandler.h"

#include <algorithm>

#include "sdk/core/PellonSdk.h"

namespace Pellon {

IADResultHandler::ListenerId ADResultHandler::Add(Event& event, Listener listener) {
    const ListenerId id = nextId_++;
    // An empty listener still gets an id but isn't stored, since calling an empty std::function
    // throws.
    if (listener) event.emplace_back(id, std::move(listener));
    return id;
}

void ADResultHandler::Remove(Event& event, ListenerId id) {
    std::erase_if(event, [id](const auto& entry) { return entry.first == id; });
}

void ADResultHandler::Raise(const Event& event, const char* what) const {
    PellonSdk::Log(_handlerName + what);
    const Event snapshot = event;
    for (const auto& [id, listener] : snapshot) listener();
}

}  // namespace Pellon

#pragma once
// A list of listeners told about one camera moment (before culling, after rendering). Listeners
// are added and removed by the id Add returns; one added or removed while the notice is sent takes
// effect from the next sending.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

class Camera;

class CameraNotice {
public:
    using Listener = std::function<void(Camera&)>;
    using Id = std::uint64_t;

    Id Add(Listener listener) {
        const Id id = ++lastId_;
        listeners_.emplace_back(id, std::move(listener));
        return id;
    }
    void Remove(Id id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    bool empty() const { return listeners_.empty(); }
    void Clear() { listeners_.clear(); }
    // A throwing listener is logged as an exception; the others still hear it.
    void Send(Camera& camera) const;

private:
    std::vector<std::pair<Id, Listener>> listeners_;
    Id lastId_ = 0;
};

}  // namespace engine

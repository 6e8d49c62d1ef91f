#pragma once
// The ids of the entities under one tag or one concrete type, in slot order (registration order
// while nothing was released). First() caches the first id until the set changes.
#include <cstdint>
#include <optional>
#include <string>

#include "framework/common/SlotMap.h"

namespace MorvaneEntitySystem {

class ESContextImpl;
class IEntity;

class EntityGrouping {
public:
    // Walks the entities in set order. Changing the grouping while a walk runs fails on the
    // walk's next step.
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = IEntity*;
        using difference_type = std::ptrdiff_t;
        using pointer = IEntity* const*;
        using reference = IEntity*;
        IEntity* operator*() const;
        Iterator& operator++() {
            ++it_;
            return *this;
        }
        bool operator==(const Iterator& other) const { return it_ == other.it_; }

    private:
        friend class EntityGrouping;
        Iterator(const EntityGrouping* grouping, MorvaneUtils::SlotSet<std::int64_t>::Iterator it)
            : grouping_(grouping), it_(it) {}
        const EntityGrouping* grouping_;
        MorvaneUtils::SlotSet<std::int64_t>::Iterator it_;
    };

    EntityGrouping(ESContextImpl& owner, std::string alias) : owner_(&owner), alias_(std::move(alias)) {}

    // The tag, or the full name of the type.
    const std::string& Alias() const { return alias_; }
    const MorvaneUtils::SlotSet<std::int64_t>& Codes() const { return codes_; }
    bool Changed() const { return changed_; }
    std::optional<std::int64_t> FirstCode() const { return firstCode_; }

    void Add(std::int64_t code);
    void Remove(std::int64_t code);
    IEntity* GetEntity(std::int64_t code) const;
    // The entity of the first id; FrameworkError "无有效匹配项！ Alias：" + alias when empty.
    IEntity* First();
    void RefreshFirst();

    Iterator begin() const { return Iterator(this, codes_.begin()); }
    Iterator end() const { return Iterator(this, codes_.end()); }

private:
    ESContextImpl* owner_;
    std::string alias_;
    MorvaneUtils::SlotSet<std::int64_t> codes_;
    bool changed_ = false;
    std::optional<std::int64_t> firstCode_;
};

}  // namespace MorvaneEntitySystem

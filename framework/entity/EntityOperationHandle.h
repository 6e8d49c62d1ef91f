#pragma once
// The value an entity keeps for its registration: id, concrete type and tags. Valid while the
// registry holds an entity under the id; releasing never alters a handle, and ids are never
// handed out twice in a process, so a stale handle never names a new entity.
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace MorvaneEntitySystem {

class IEntity;

// The tag array given at registration; shared, not copied. May be none.
using TagArray = std::shared_ptr<const std::vector<std::string>>;

class EntityOperationHandle {
public:
    EntityOperationHandle() = default;
    EntityOperationHandle(std::int64_t entityId, const std::type_info* entityType, TagArray tags)
        : entityId_(entityId), entityType_(entityType), tags_(std::move(tags)) {}

    // 0 in a handle that never named a registration.
    std::int64_t EntityID() const { return entityId_; }
    // nullptr in a handle that never named a registration.
    const std::type_info* EntityType() const { return entityType_; }
    const TagArray& Tags() const { return tags_; }

    bool IsValid() const;
    void Release() const;

    // The guarded registration entities use on a copy of their own handle: throws when this
    // handle is still valid. The new handle reaches the entity through IEntity; this one stays.
    template <class T, class... Tag>
    void Generate(T* entity, Tag&&... tags) const {
        TagArray array;
        if constexpr (sizeof...(Tag) > 0)
            array = std::make_shared<const std::vector<std::string>>(
                std::vector<std::string>{std::string(std::forward<Tag>(tags))...});
        else
            array = std::make_shared<const std::vector<std::string>>();
        GenerateEntity(entity, std::move(array));
    }

private:
    void GenerateEntity(IEntity* entity, TagArray tags) const;

    std::int64_t entityId_ = 0;
    const std::type_info* entityType_ = nullptr;
    TagArray tags_;
};

}  // namespace MorvaneEntitySystem

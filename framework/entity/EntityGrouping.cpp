#include "framework/entity/EntityGrouping.h"

#include "framework/common/Errors.h"
#include "framework/entity/ESContextImpl.h"

namespace MorvaneEntitySystem {

IEntity* EntityGrouping::Iterator::operator*() const { return grouping_->GetEntity(*it_); }

void EntityGrouping::Add(std::int64_t code) {
    if (codes_.Add(code)) changed_ = true;
}

void EntityGrouping::Remove(std::int64_t code) {
    if (codes_.Remove(code)) changed_ = true;
}

IEntity* EntityGrouping::GetEntity(std::int64_t code) const { return owner_->GetEntity(code); }

void EntityGrouping::RefreshFirst() {
    if (!changed_) return;
    const std::int64_t* first = codes_.First();
    firstCode_ = first ? std::optional<std::int64_t>(*first) : std::nullopt;
    changed_ = false;
}

IEntity* EntityGrouping::First() {
    RefreshFirst();
    if (firstCode_) return GetEntity(*firstCode_);
    throw MorvaneUtils::FrameworkError("无有效匹配项！ Alias：" + alias_);
}

}  // namespace MorvaneEntitySystem

/*
 * Owns the pools under their cell names and spreads recycling over all of them, so that cells of
 * several kinds can be handled as one set.
 */
#include "ui/scroll/ScrollCellPoolGroup.h"

#include <stdexcept>

namespace MorvaneUI {

void ScrollCellPoolGroup::AddPool(const std::string& name, std::unique_ptr<ScrollCellPool> pool) {
    // On a duplicate name the first pool stays bound, and the one passed in is destroyed as the
    // exception leaves.
    if (!_pools.emplace(name, std::move(pool)).second) throw std::invalid_argument("a pool named \"" + name + "\" is already bound");
}

ScrollCellPool& ScrollCellPoolGroup::GetPool(const std::string& poolName) const {
    const auto it = _pools.find(poolName);
    if (it == _pools.end()) throw std::runtime_error("未绑定池：" + poolName);
    return *it->second;
}

// The pools add to the same set, which ends up with the kept indexes of every kind.
void ScrollCellPoolGroup::RecycleInvalid(int startIndex, int endIndex, std::set<int>* validIndex) {
    for (auto& [name, pool] : _pools) pool->RecycleInvalid(startIndex, endIndex, validIndex);
}

void ScrollCellPoolGroup::RecycleAll() {
    for (auto& [name, pool] : _pools) pool->RecycleAll();
}

// References obtained from GetPool are invalid after this.
void ScrollCellPoolGroup::Release() {
    for (auto& [name, pool] : _pools) pool->Release();
    _pools.clear();
}

}  // namespace MorvaneUI

#pragma once
// A view's cell pools by cell name.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "ui/scroll/ScrollCellPool.h"

namespace MorvaneUI {

class ScrollCellPoolGroup {
public:
    // A name already present throws std::invalid_argument.
    void AddPool(const std::string& name, std::unique_ptr<ScrollCellPool> pool);
    // Throws std::runtime_error "未绑定池：" + name for a name with no pool.
    ScrollCellPool& GetPool(const std::string& poolName) const;
    void RecycleInvalid(int startIndex, int endIndex, std::set<int>* validIndex);
    void RecycleAll();
    void Release();
    const std::map<std::string, std::unique_ptr<ScrollCellPool>>& Pools() const { return _pools; }

private:
    std::map<std::string, std::unique_ptr<ScrollCellPool>> _pools;
};

}  // namespace MorvaneUI

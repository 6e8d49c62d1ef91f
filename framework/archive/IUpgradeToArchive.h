#pragma once
#include <memory>

namespace MorvaneArchive {

// Turns a record of one version into a record of the next registered one. The four base fields are
// carried over by the binding, so an upgrader sets only the version's own fields.
template <class TFrom, class TTo>
class IUpgradeToArchive {
public:
    using FromArchive = TFrom;
    using ToArchive = TTo;
    virtual ~IUpgradeToArchive() = default;
    virtual std::unique_ptr<TTo> UpgradeArchive(TFrom& older) = 0;
};

}  // namespace MorvaneArchive

#pragma once
// Marks the types the authoring tool refreshes; no operations at run time.

namespace MorvaneAssetsGroup {

class IUpdateAssetsGroup {
public:
    virtual ~IUpdateAssetsGroup() = default;
};

}  // namespace MorvaneAssetsGroup

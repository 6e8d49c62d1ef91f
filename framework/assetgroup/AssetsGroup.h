#pragma once
// An asset group of one asset kind T: the entries as T, none where an entry is of another kind.
#include <memory>
#include <string_view>
#include <typeindex>

#include "framework/assetgroup/AssetsGroupProto.h"

namespace MorvaneAssetsGroup {

template <class T>
class AssetsGroup : public AssetsGroupProto {
public:
    // A missing key raises MorvaneUtils::KeyNotFoundError.
    virtual std::shared_ptr<T> Get(std::string_view key) { return std::dynamic_pointer_cast<T>(GetObject(key)); }
    virtual std::shared_ptr<T> GetOrDefault(std::string_view key) {
        return std::dynamic_pointer_cast<T>(GetObjectOrDefault(key));
    }
    virtual std::type_index GetAssetsObjectClassType() const { return typeid(T); }
    void UpdateAssetsGroup() override {}

protected:
    AssetsGroup() = default;
};

}  // namespace MorvaneAssetsGroup

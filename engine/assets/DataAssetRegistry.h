#pragma once
// Data-asset classes by name, each with the one list of its serialised fields:
//   engine::RegisterDataAsset<FeatureOnOff>("FeatureOnOff")
//       .Base<FeatureOnOffAssetBase>()
//       .Field("showTutorial", &FeatureOnOff::showTutorial);
// Field values use the same codecs as component fields (numbers, text, enums as numbers, glm
// arrays, assets by key); nested records need nlohmann from_json/to_json (the *_WITH_DEFAULT
// macros keep absent members at their defaults).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/DataAsset.h"
#include "engine/scene/TemplateFormat.h"

namespace engine {

struct DataAssetField {
    std::string name;
    std::function<void(DataAsset&, const nlohmann::json&)> read;
    std::function<nlohmann::json(const DataAsset&)> write;
};

struct DataAssetType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::shared_ptr<DataAsset>()> create;
    std::vector<DataAssetField> fields;
};

class DataAssetRegistry {
public:
    // Registering a name again starts its field list afresh.
    static DataAssetType& Register(std::string name, std::type_index type, std::function<std::shared_ptr<DataAsset>()> create);
    static const DataAssetType* Find(std::string_view name);
    static const DataAssetType* Find(std::type_index type);
};

template <class T>
class DataAssetTypeBuilder {
public:
    explicit DataAssetTypeBuilder(DataAssetType& entry) : entry_(entry) {}

    template <class M, class C>
        requires std::is_base_of_v<C, T>
    DataAssetTypeBuilder& Field(std::string name, M C::*member) {
        entry_.fields.push_back(
            {std::move(name),
             [member](DataAsset& a, const nlohmann::json& j) {
                 detail::FieldCodec<M>::Read(static_cast<T&>(a).*member, j, detail::DetachedFieldContext());
             },
             [member](const DataAsset& a) {
                 return detail::FieldCodec<M>::Write(static_cast<const T&>(a).*member, detail::DetachedFieldContext());
             }});
        return *this;
    }

    // The fields of a registered base class (register it first), ahead of this class's own.
    template <class B>
        requires(std::is_base_of_v<B, T> && std::is_base_of_v<DataAsset, B>)
    DataAssetTypeBuilder& Base();

private:
    DataAssetType& entry_;
};

namespace detail {
// Logs an error when the base is not registered.
void CopyBaseFields(DataAssetType& entry, std::type_index base);
}  // namespace detail

template <class T>
template <class B>
    requires(std::is_base_of_v<B, T> && std::is_base_of_v<DataAsset, B>)
DataAssetTypeBuilder<T>& DataAssetTypeBuilder<T>::Base() {
    detail::CopyBaseFields(entry_, typeid(B));
    return *this;
}

template <class T>
DataAssetTypeBuilder<T> RegisterDataAsset(std::string name) {
    static_assert(std::is_base_of_v<DataAsset, T>);
    return DataAssetTypeBuilder<T>(
        DataAssetRegistry::Register(std::move(name), typeid(T), [] { return std::make_shared<T>(); }));
}

}  // namespace engine

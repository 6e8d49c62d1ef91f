#pragma once
// Base of what the asset store hands out (text, data assets, templates, scenes, and the kinds that
// later loaders add). Assets are shared: the store keeps one instance per key until it is released.
// Also the field codec that lets components and data assets refer to assets by key.
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/scene/ComponentRegistry.h"

namespace engine {

class Asset;
namespace detail {
// Gives a freshly made asset its key and default name (the store does this for every load).
void StampAsset(Asset& asset, const std::string& key);
}  // namespace detail

class Asset {
public:
    virtual ~Asset() = default;
    // Content key ("Prefabs/Effects/Collect_Coin.prefab"); empty for assets made at run time.
    const std::string& key() const { return key_; }
    // File name without folder and extension, unless renamed.
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

private:
    friend void detail::StampAsset(Asset&, const std::string&);
    std::string key_;
    std::string name_;
};

// The kind a caller asks for; a loaded asset must be one.
struct AssetType {
    std::type_index type = typeid(Asset);
    bool (*isA)(const Asset&) = [](const Asset&) { return true; };

    template <class T>
    static AssetType Of() {
        static_assert(std::is_base_of_v<Asset, T>);
        if constexpr (std::is_same_v<T, Asset>) {
            return {};  // any asset; a cast to itself would only compare a reference with null
        } else {
            return {typeid(T), [](const Asset& a) { return dynamic_cast<const T*>(&a) != nullptr; }};
        }
    }
    std::string displayName() const;
    bool untyped() const { return type == typeid(Asset); }
};

// The demangled class name of an asset ("engine::TemplateAsset"), for messages.
std::string AssetTypeName(const Asset& asset);

namespace detail {
// Synchronous load for a field holding an asset; throws with the store's error.
std::shared_ptr<Asset> LoadAssetForField(const std::string& key, const AssetType& type);

// A field holding an asset is its key in content; null for none.
template <class T>
    requires std::is_base_of_v<Asset, T>
struct FieldCodec<std::shared_ptr<T>> {
    static void Read(std::shared_ptr<T>& member, const nlohmann::json& j, const FieldContext&) {
        if (j.is_null()) {
            member.reset();
            return;
        }
        if (!j.is_string()) throw std::runtime_error(std::string("expected an asset key (text) or null, found ") + j.type_name());
        member = std::static_pointer_cast<T>(LoadAssetForField(j.get<std::string>(), AssetType::Of<T>()));
    }
    static nlohmann::json Write(const std::shared_ptr<T>& member, const FieldContext&) {
        if (!member || member->key().empty()) return nullptr;
        return member->key();
    }
    // As a read of the written key: the stored asset of that key, none for an asset without one.
    static void Copy(std::shared_ptr<T>& to, const std::shared_ptr<T>& from, const FieldCopyContext&) {
        if (!from || from->key().empty()) {
            to.reset();
            return;
        }
        to = std::static_pointer_cast<T>(LoadAssetForField(from->key(), AssetType::Of<T>()));
    }
};
}  // namespace detail

}  // namespace engine

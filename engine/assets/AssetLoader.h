#pragma once
// Turns a file into an asset, in two steps: Decode on the reading thread (a worker for asynchronous
// loads), Create on the main thread. Registered per extension with AssetStore::RegisterLoader.
// Either step reports bad content by throwing; the message should name what is wrong, the store
// adds the key.
#include <any>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"

namespace engine {

class AssetLoader {
public:
    virtual ~AssetLoader() = default;
    // Any thread: no engine objects, no registries. The default hands the bytes on unchanged.
    virtual std::any Decode(const std::string& key, std::string bytes) const;
    // Main thread. `asked` is the kind the caller asked for (untyped: any).
    virtual std::shared_ptr<Asset> Create(const std::string& key, std::any payload, const AssetType& asked) const = 0;
};

namespace detail {
// Parses JSON text; a syntax error becomes "JSON parse error at line L, column C", which never
// quotes the text.
nlohmann::json ParseJson(const std::string& text);
}  // namespace detail

}  // namespace engine

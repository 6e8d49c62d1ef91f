#pragma once
// Turns a file into an asset, in two steps: Decode on the reading thread (a worker for asynchronous
// loads), Create on the main thread. Registered per extension with AssetStore::RegisterLoader.
// Either step reports bad content by throwing; the message should name what is wrong, the store
// adds the key.
#include <any>
#include <memory>
#include <string>
#include <vector>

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
    // Any thread, on a decoded payload: keys of other files its Create may load. An asynchronous
    // load reads and decodes those on its worker too, so that Create finds them ready instead of
    // reading and decoding them on the main thread. Best effort: a key named but never loaded costs
    // the worker its reading only. The default names none.
    virtual std::vector<std::string> References(const std::any& payload) const;
};

namespace detail {
// Parses JSON text; a syntax error becomes "JSON parse error at line L, column C", which never
// quotes the text.
nlohmann::json ParseJson(const std::string& text);
// Every text in `j` that is a key with an extension, once each, in the order met: the files a
// payload whose fields hold keys may load.
std::vector<std::string> FileKeysIn(const nlohmann::json& j);
}  // namespace detail

}  // namespace engine

#pragma once
// A file's contents as they are: text (configuration tables, localisation, JSON documents) or bytes.
// Any key can be loaded as a TextAsset, whatever its extension.
#include <cstddef>
#include <memory>
#include <span>
#include <string>

#include "engine/assets/Asset.h"

namespace engine {

class AssetLoader;

class TextAsset : public Asset {
public:
    explicit TextAsset(std::string data) : data_(std::move(data)) {}
    const std::string& text() const { return data_; }
    std::span<const std::byte> bytes() const { return std::as_bytes(std::span(data_.data(), data_.size())); }

    // The loader of raw files (also the store's fallback for extensions nothing else claims).
    static std::shared_ptr<const AssetLoader> Loader();

private:
    std::string data_;
};

}  // namespace engine

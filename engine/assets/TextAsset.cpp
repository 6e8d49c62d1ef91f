/*
 * Wraps a file's contents unchanged: the loader overrides only Create, so the payload must still
 * be a std::string when it arrives, or the any_cast throws.
 */
#include "engine/assets/TextAsset.h"

#include "engine/assets/AssetLoader.h"

namespace engine {
namespace {
class TextLoader final : public AssetLoader {
public:
    std::shared_ptr<Asset> Create(const std::string&, std::any payload, const AssetType&) const override {
        return std::make_shared<TextAsset>(std::any_cast<std::string>(std::move(payload)));
    }
};
}  // namespace

std::shared_ptr<const AssetLoader> TextAsset::Loader() {
    static const std::shared_ptr<const AssetLoader> loader = std::make_shared<TextLoader>();
    return loader;
}

}  // namespace engine

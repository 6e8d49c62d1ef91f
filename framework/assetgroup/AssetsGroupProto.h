#pragma once
// A data asset that gathers assets of one kind under text keys, so code reaches an icon, a sound
// or a template by name. Authored as two parallel lists, keys (m_Paths) and assets (m_Objects, by
// content key); the key map is built on first use (exact, case-sensitive keys; where the lists
// differ in length the extra entries are ignored; a key twice keeps its last asset). A missing
// key is a MorvaneUtils::KeyNotFoundError for GetObject and Get; the OrDefault forms answer none.
//
//   {"$type": "SpriteGrouping", "m_Paths": ["Coin"], "m_Objects": ["UI/Icons/Coin.png"]}
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "framework/assetgroup/IUpdateAssetsGroup.h"

namespace MorvaneAssetsGroup {

class AssetsGroupProto : public engine::DataAsset, public IUpdateAssetsGroup {
public:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using AssetsMapType = std::unordered_map<std::string, std::shared_ptr<engine::Asset>, KeyHash, std::equal_to<>>;

    // Authoring settings and lists; only m_Objects and m_Paths are read at run time.
    std::vector<std::string> m_Folders;
    std::vector<std::shared_ptr<engine::Asset>> m_Objects;
    std::vector<std::string> m_Paths;
    bool OnlyTopDirectory = true;
    bool KeyUseFullPath = false;
    std::string ErrorInfo;

    virtual const AssetsMapType& AssetsMap();
    virtual bool Has(std::string_view key);
    virtual std::shared_ptr<engine::Asset> GetObject(std::string_view key);
    virtual std::shared_ptr<engine::Asset> GetObjectOrDefault(std::string_view key);
    virtual void UpdateAssetsGroup() {}
    virtual const std::vector<std::string>& Folders() const { return m_Folders; }
    virtual void Folders(std::vector<std::string> folders) { m_Folders = std::move(folders); }
    // The next use builds the map again from the lists.
    void ClearAssetsMap() { _assetsMap.reset(); }

private:
    std::optional<AssetsMapType> _assetsMap;
};

}  // namespace MorvaneAssetsGroup

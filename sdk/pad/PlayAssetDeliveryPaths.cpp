#include "sdk/pad/PlayAssetDeliveryPaths.h"

#include "engine/assets/AssetStore.h"
#include "engine/platform/AppInfo.h"
#include "sdk/config/AppConfig.h"

namespace Pellon {

std::string PlayAssetDeliveryPaths::RuntimePathRoot() { return engine::AppInfo::persistentDataPath() + "/pad_assets"; }

std::string PlayAssetDeliveryPaths::RuntimePath() {
    if (AppConfig::CHANNEL() == AppChannel::SarvoGoogle) return RuntimePathRoot() + "/aa";
    return engine::AssetStore::contentRoot();
}

std::string PlayAssetDeliveryPaths::BuildPath() {
    static const std::string path = engine::AssetStore::contentRoot();
    return path;
}

}  // namespace Pellon

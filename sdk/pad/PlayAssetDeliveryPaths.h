#pragma once
// Where delivered asset packs land: the persistent data folder's "pad_assets". A pack's "assets"
// folder maps onto it, so its asset-loading files (assets/aa/...) end up below RuntimePath on the
// store build.
#include <string>

namespace Pellon {

class PlayAssetDeliveryPaths {
public:
    static std::string RuntimePathRoot();
    // RuntimePathRoot() + "/aa" on the store build (SarvoGoogle); elsewhere the asset store's own
    // content folder.
    static std::string RuntimePath();
    // The folder the asset store reads its built content from, as it was when first asked: the
    // asset-loading set-up takes it once.
    static std::string BuildPath();
};

}  // namespace Pellon

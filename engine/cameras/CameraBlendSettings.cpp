/*
 * Finds a blend by trying four name pairs in turn against the whole table.
 */
#include "engine/cameras/CameraBlendSettings.h"

namespace engine {

std::optional<CameraBlendDefinition> CameraBlendSettings::Find(const std::string& from, const std::string& to) const {
    const std::string any = kAnyCamera;
    const std::pair<const std::string*, const std::string*> tries[] = {{&from, &to}, {&from, &any}, {&any, &to}, {&any, &any}};
    // With pairs outermost, a late exact entry beats an earlier wildcard; among equal entries the
    // first wins.
    for (const auto& [f, t] : tries)
        for (const CustomBlend& b : customBlends)
            if (b.from == *f && b.to == *t) return b.blend;
    return std::nullopt;
}

}  // namespace engine

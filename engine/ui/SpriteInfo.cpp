/*
 * Turns asset keys into sprite records through one shared resolver that SetResolver replaces.
 */
#include "engine/ui/SpriteInfo.h"

namespace engine {
namespace {
SpriteInfo::Resolver& TheResolver() {
    static SpriteInfo::Resolver resolver;
    return resolver;
}
}  // namespace

SpriteInfo SpriteInfo::FromKey(const std::string& key) {
    if (key.empty()) return {};
    if (const Resolver& r = TheResolver()) {
        SpriteInfo s = r(key);
        // Set after the resolver's answer, so valid() holds for every non-empty key.
        s.key = key;
        return s;
    }
    SpriteInfo s;
    s.key = key;
    return s;
}

void SpriteInfo::SetResolver(Resolver resolver) { TheResolver() = std::move(resolver); }

}  // namespace engine

/*
 * Gives the engine the project's layer names the first time a layer is asked for, then looks the
 * name up. The header's layer constants call this during static initialisation, so the table is
 * constexpr and needs no set-up of its own.
 */
#include "core/config/GameConstant.h"

#include <mutex>
#include <utility>

#include "engine/scene/Layers.h"

namespace Brivo {

namespace {

// The project's layer table. Content stores layers by index, so an index never moves once used.
constexpr std::pair<int, const char*> kProjectLayers[] = {
    {0, "Default"},       {1, "TransparentFX"},        {2, "Ignore Raycast"}, {4, "Water"},
    {5, "UI"},            {8, "Object"},               {9, "Enemy"},          {10, "Enemy_ignore_raycast"},
    {11, "Terrain"},      {12, "MainCharacter"},       {13, "Projectile"},    {14, "InputLayer"},
    {15, "Trigger"},      {16, "Obstacle"},            {17, "Ramp"},          {18, "Collectable"},
    {19, "AITrigger"},    {20, "StuntTrigger"},
};

}  // namespace

std::int32_t GameConstant::ResolveLayer(std::string_view name) {
    static std::once_flag installed;
    // Concurrent first callers wait here until the whole table is installed, so none looks up a
    // name too early.
    std::call_once(installed, [] {
        for (const auto& [index, layerName] : kProjectLayers) engine::Layers::SetLayerName(index, layerName);
    });
    return engine::Layers::NameToLayer(name);
}

}  // namespace Brivo

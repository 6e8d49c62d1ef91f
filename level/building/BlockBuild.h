#pragma once
// What the block building jobs share: whether meshes are only registered for combining, the
// registering of one object's mesh, and the names faults are reported with.
#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/enums/Site.h"
#include "level/combine/MeshCombiner.h"

class LaneAsset;

namespace engine {
class TemplateAsset;
class Transform;
}  // namespace engine

namespace Brivo {

class BlockPromise;
class RoadBlock;
class SiteTemplate;

namespace BlockBuild {

// Registered units one queue step may take in a row before the queue's time check runs again.
inline constexpr std::int32_t kMaxRecursion = 19;

// Batching and combining both on, and not building for the block editor.
bool CombineMode(bool forEditing);
// The road block's combine request, made on first use (on the block root, inactive meshes too).
MeshCombiner::CombineGroupList* CombineRequest(RoadBlock& block);
// Registers the mesh of `source` at a pose relative to the block root; false when `source` has no
// mesh or no material, so the caller instantiates instead.
bool RegisterMesh(RoadBlock& block, const engine::Transform& source, glm::vec3 position, glm::quat rotation, glm::vec3 scale);
// The template's LaneAsset, or none.
const LaneAsset* LaneAssetOf(const engine::TemplateAsset& t);
const SiteTemplate* SiteTemplateOf(Enums::Site site);
// "Block_<identifier>_<n>" or, before the block is named, its template identifier.
std::string BlockName(const BlockPromise& promise);
// Makes an empty object under `parent` at local zero, no rotation, unit scale.
engine::Transform* MakeEmpty(const std::string& name, engine::Transform* parent);

}  // namespace BlockBuild
}  // namespace Brivo

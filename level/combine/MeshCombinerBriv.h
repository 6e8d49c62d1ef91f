#pragma once
// The level's combiner: keeps lane objects' meshes and meshes tagged "NoAtlas" out of a block's
// combine (they keep drawing on their own), and widens the bounds of every combined mesh, since the
// world-bending shader moves vertices far sideways and up from where culling would expect them.
#include "level/combine/MeshCombiner.h"

namespace Brivo {

class LaneObject;

class MeshCombinerBriv : public MeshCombiner {
public:
    void _OnCreate() override {}
    void HandleMeshFilter(engine::MeshFilter& filter, CombineGroupList& request) override;
    // Centre and depth kept; width and height times 12.
    void OutputDoneMeshDataSet(MeshCombineOutput& output, CombineGroupList& request) override;

private:
    // The parent's graphics and its children's in a group of their own, never merged with others.
    static void AddMovingGroup(const LaneObject& parent, SceneObjectDatas parentData, const std::shared_ptr<engine::Material>& material,
                               CombineGroupList& request);
};

}  // namespace Brivo

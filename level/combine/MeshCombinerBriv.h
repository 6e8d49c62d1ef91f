#pragma once
// The level's combiner: keeps lane objects' meshes and meshes tagged "NoAtlas" out of a block's
// combine (they keep drawing on their own), and widens the bounds of every combined mesh, since the
// world-bending shader moves vertices far sideways and up from where culling would expect them.
#include "level/combine/MeshCombiner.h"

namespace Brivo {

class MeshCombinerBriv : public MeshCombiner {
public:
    void _OnCreate() override {}
    void HandleMeshFilter(engine::MeshFilter& filter, CombineGroupList& request) override;
    // Centre and depth kept; width and height times 12.
    void OutputDoneMeshDataSet(MeshCombineOutput& output, CombineGroupList& request) override;
};

}  // namespace Brivo

#pragma once
// Generated meshes, so authored tracks and characters draw without binary art. Content names them
// as built-in keys: "builtin:Mesh/Box", "builtin:Mesh/Cylinder", "builtin:Mesh/Capsule",
// "builtin:Mesh/Plane" (RenderModule::Install registers them). All are centred on the origin, with
// outward normals, uv1 and one submesh:
//   Box       1 m cube, 4 vertices per face
//   Cylinder  radius 0.5 m, height 2 m along y, capped, 24 sides
//   Capsule   radius 0.5 m, height 2 m along y (hemispheres included), 24 sides, 8 rings per end
//   Plane     10 m x 10 m in x and z facing +y, 10 x 10 cells (bending shaders need the vertices)
#include <string>
#include <vector>

#include "engine/render/MeshData.h"

namespace engine {

class MeshPrimitives {
public:
    static constexpr int kSides = 24;
    static constexpr int kCapsuleRings = 8;
    static constexpr int kPlaneCells = 10;

    static MeshData Box();
    static MeshData Cylinder();
    static MeshData Capsule();
    static MeshData Plane();

    // Built-in names ("Mesh/Box", ...), in the order above.
    static const std::vector<std::string>& BuiltinNames();
    // Registers them with the asset store.
    static void RegisterBuiltins();
};

}  // namespace engine

#pragma once
// Wavefront OBJ text into mesh contents, on any thread. Every line is checked first, so a broken
// file fails naming its line ("line 12: a face needs at least 3 corners"); tinyobjloader then
// builds the faces. What comes out:
//   - positions and normals with x mirrored and the winding turned: OBJ is right-handed, the engine
//     left-handed (x right, y up, z forward), so a model looks as it did in the modelling tool;
//   - UVs as written (v up); vertex colours ("v x y z r g b", 0..1) when any vertex has one;
//   - one submesh per material ("usemtl"), in the order each first appears; a file without
//     materials gets one per group or object ("g", "o") instead;
//   - normals from the triangles where the file gives none.
// Free-form geometry, unknown statements, trailing comments and binary data are refused; a UTF-8
// byte-order mark is skipped.
#include <string>

#include "engine/render/MeshData.h"

namespace engine {

class ObjMeshReader {
public:
    // Throws std::runtime_error naming the line; bounds are computed.
    static MeshData Read(const std::string& file);
};

}  // namespace engine

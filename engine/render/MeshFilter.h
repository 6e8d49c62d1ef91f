#pragma once
// Holds the mesh a MeshRenderer on the same object draws. mesh() makes it a private copy once.
#include <memory>

#include "engine/scene/Component.h"

namespace engine {

class Mesh;

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> sharedMesh;  // serialised

    std::shared_ptr<Mesh> mesh();
    void setMesh(std::shared_ptr<Mesh> m);

private:
    const Mesh* instance_ = nullptr;
};

}  // namespace engine

/*
 * Gives the filter its own mesh on request; instance_ remembers which one that is, so a second
 * mesh() call copies nothing.
 */
#include "engine/render/MeshFilter.h"

#include "engine/render/Mesh.h"

namespace engine {

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (!sharedMesh) {
        sharedMesh = std::make_shared<Mesh>();
        instance_ = sharedMesh.get();
    } else if (sharedMesh.get() != instance_) {
        auto copy = sharedMesh->Copy();
        copy->setName(sharedMesh->name() + " Instance");
        sharedMesh = copy;
        instance_ = copy.get();
    }
    return sharedMesh;
}

// A mesh set here counts as the filter's own: mesh() returns it uncopied.
void MeshFilter::setMesh(std::shared_ptr<Mesh> m) {
    sharedMesh = std::move(m);
    instance_ = sharedMesh.get();
}

}  // namespace engine

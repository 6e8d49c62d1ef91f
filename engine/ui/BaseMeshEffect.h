#pragma once
// Base of mesh effects: a component beside a graphic that changes the graphic's mesh after it is
// filled (gradients, outlines). Turning the effect on or off rebuilds the mesh.
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class BaseMeshEffect : public UIBehaviour, public IMeshModifier {
public:
    Graphic* graphic() const { return GetComponent<Graphic>(); }
    void OnEnable() override { Dirty(); }
    void OnDisable() override { Dirty(); }

private:
    void Dirty() const {
        if (Graphic* g = graphic()) g->SetVerticesDirty();
    }
};

}  // namespace engine

#pragma once
// Tags a scene object with a GLOBALTYPE (attachment points of character models, track objects) and
// tracks whether it is alive, so that Deactivate runs once however the object goes away.
#include "core/enums/GLOBALTYPE.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Varnel {

class ObjectGlobalInfoBase : public engine::Component {
public:
    Brivo::Enums::GLOBALTYPE globalType = Brivo::Enums::GLOBALTYPE::None;
    engine::Ref<engine::Transform> myTransform;
    bool killed = false;

    void Awake() override;
    virtual void Activate() {}
    virtual void Deactivate() {}

    void SetActive();
    void SetDeactive();

    void OnDestroy() override;
};

}  // namespace Varnel

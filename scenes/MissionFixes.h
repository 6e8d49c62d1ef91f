#pragma once
// The meta scene's town repair, as far as the legacy commands reach it. The build routine and the
// repair sequence come with the town scene; until then both calls only log.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Brivo {

class MissionFixes : public engine::Component {
public:
    static inline engine::Ref<MissionFixes> instance;

    void Awake() override;
    void OnDestroy() override;

    // One more repair is wanted; the build routine starts unless it runs.
    virtual void TestFixes();
    // Buys and shows the next repair level; false when nothing was bought.
    virtual bool TryToDoRepairs();
};

}  // namespace Brivo

#pragma once
// Hands the run a registry object of the test's own for as long as the scope lives, then gives the
// run back the context it had. The run reaches that registry through its context alone: the
// registry's global (ResLoad::instance) stays as it was, so code above the run that reads the
// registry's facade itself does not see it.
#include <memory>

#include "app/resources/ResLoadRunResources.h"
#include "level/context/RunContext.h"
#include "level/context/RunResources.h"

namespace runtest {

class RunResourcesScope {
public:
    explicit RunResourcesScope(Brivo::ResLoad& registry)
        : resources_(Brivo::ResLoadRunResources(registry)), previous_(Brivo::RunContext::Current()) {
        Brivo::RunContext context = previous_;
        context.resources = resources_.get();
        Brivo::RunContext::Install(context);
    }
    ~RunResourcesScope() { Brivo::RunContext::Install(previous_); }
    RunResourcesScope(const RunResourcesScope&) = delete;
    RunResourcesScope& operator=(const RunResourcesScope&) = delete;

    Brivo::RunResources& resources() const { return *resources_; }

private:
    std::unique_ptr<Brivo::RunResources> resources_;
    Brivo::RunContext previous_;
};

}  // namespace runtest

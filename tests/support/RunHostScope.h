#pragma once
// Hands the run a host of the test's own for as long as the scope lives, then gives the run back
// the context it had; the rest of the context (the camera rig) stays as it was.
#include "level/context/RunContext.h"
#include "level/context/RunHost.h"

namespace runtest {

class RunHostScope {
public:
    explicit RunHostScope(Brivo::RunHost& host) : previous_(Brivo::RunContext::Current()) {
        Brivo::RunContext context = previous_;
        context.host = &host;
        Brivo::RunContext::Install(context);
    }
    ~RunHostScope() { Brivo::RunContext::Install(previous_); }
    RunHostScope(const RunHostScope&) = delete;
    RunHostScope& operator=(const RunHostScope&) = delete;

private:
    Brivo::RunContext previous_;
};

}  // namespace runtest

#pragma once
// Gives the scenes a root host of the test's own for as long as the scope lives, then gives back
// the one given before (the root's, in a program linking the root).
#include "level/context/RunHost.h"

namespace runtest {

class GivenHostScope {
public:
    explicit GivenHostScope(Brivo::RunHost& host) : previous_(&Brivo::RunHost::Given()) { Brivo::RunHost::Give(&host); }
    ~GivenHostScope() { Brivo::RunHost::Give(previous_); }
    GivenHostScope(const GivenHostScope&) = delete;
    GivenHostScope& operator=(const GivenHostScope&) = delete;

private:
    Brivo::RunHost* previous_;
};

}  // namespace runtest

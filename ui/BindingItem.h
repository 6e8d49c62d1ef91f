#pragma once
// One binding: which package holds a class's template, under which name, and its registration
// number, which orders the panels of a layer when they are restacked.
#include <string>

namespace MorvaneUI {

struct BindingItem {
    std::string Package;
    // Full class name of the bound panel or component class; for panels also the panel key.
    std::string Script;
    std::string SourceName;
    int Priority = 0;
};

}  // namespace MorvaneUI

#pragma once
#include "engine/ui/LayoutElement.h"

namespace Brivo {

class LayoutElementExtension {
public:
    // A valid element takes part in its parent's layout.
    static void SetValid(engine::LayoutElement* element, bool valid) {
        if (element) element->setIgnoreLayout(!valid);
    }
};

}  // namespace Brivo

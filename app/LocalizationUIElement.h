#pragma once
// A component that shows one translated text; it re-reads the text when the loaded language changes.
#include "engine/scene/Component.h"

namespace Varnel {

class LocalizationUIElement : public engine::Component {
public:
    int currentLang = 0;  // the language shown last

    // Re-reads the text for the loaded language (always when forced).
    virtual void refresh(bool force);
};

}  // namespace Varnel

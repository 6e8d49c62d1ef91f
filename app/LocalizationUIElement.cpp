#include "app/LocalizationUIElement.h"

#include "app/Loc.h"

namespace Varnel {

void LocalizationUIElement::refresh(bool force) {
    const int lang = Loc::instance ? Loc::instance->loadedLang : 0;
    if (!force && lang == currentLang) return;
    currentLang = lang;
}

}  // namespace Varnel

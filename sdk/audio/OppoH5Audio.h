#pragma once
// The web-audio back end of Oppo mini games.
#include "sdk/audio/H5AudioHostBackend.h"

namespace Pellon {

class OppoH5Audio : public H5AudioHostBackend {
public:
    // A new object "_PELLON_H5_AUDIO" with the back end, which sends "INIT".
    static OppoH5Audio* CreateInstance(IH5AudioLudraToJs* ludraToJs);
};

}  // namespace Pellon

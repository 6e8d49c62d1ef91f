#pragma once

namespace Pellon {

class CommonTool {
public:
    // Whether the build is an overseas one. For the Qol and Android_Light channels this asks the
    // facade (creating it if needed) for the store of the channel build.
    static bool IsSeaApp();
};

}  // namespace Pellon

#pragma once
// Boots the engine for the game: data folder, log file, clocks, seeds, input and content, then runs
// frames until the game quits or the frame limit is reached, and prints a summary of the run.
#include "game/CommandLine.h"

namespace Brivo {

class GameHost {
public:
    explicit GameHost(CommandLine options);
    // Exit code of the process.
    int Run();

private:
    CommandLine options_;
};

}  // namespace Brivo

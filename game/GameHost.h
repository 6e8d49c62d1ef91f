#pragma once
// Boots the engine for the game: data folder, log file, clocks, seeds, input and content, then runs
// frames until the game quits or the frame limit is reached, and prints a summary of the run.
#include <optional>

#include "engine/platform/DataFolderLock.h"
#include "game/CommandLine.h"

namespace Brivo {

class GameHost {
public:
    explicit GameHost(CommandLine options);
    // Exit code of the process: Start, the frames, Finish.
    int Run();

    // Boots everything and loads the first scene; on failure answers the exit code (else 0).
    // In-process hosts (benchmarks, tests) then run frames themselves and call Finish.
    int Start();
    // Waits for pending writes, prints the summary and answers the exit code.
    int Finish();

private:
    CommandLine options_;
    std::optional<engine::DataFolderLock> lock_;
};

}  // namespace Brivo

#pragma once
// Boots the engine for the game: data folder, log file, clocks, seeds, input and content, then runs
// frames until the game quits or the frame limit is reached, and prints a summary of the run.
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/DataFolderLock.h"
#include "game/CommandLine.h"
#include "game/RunRecorder.h"
#include "game/AutopilotStarter.h"
#include "game/RunStarter.h"

namespace engine {
class FakeHost;
class GLRenderBackend;
class TextShaper;
class Window;
}  // namespace engine

namespace Brivo {

class GameHost {
public:
    explicit GameHost(CommandLine options);
    // Closes the window after its back end.
    ~GameHost();
    // Exit code of the process: Start, the frames, Finish.
    int Run();

    // Boots everything and loads the first scene; on failure answers the exit code (else 0).
    // In-process hosts (benchmarks, tests) then run frames themselves and call Finish.
    int Start();
    // Waits for pending writes, prints the summary and answers the exit code.
    int Finish();

private:
    // The window, its render and sound back ends and the text faces; the reason in `error` when
    // there is no window.
    bool OpenWindow(std::string& error);
    // Runs the frames, the last one captured when a screenshot is asked for; false when it was not
    // written.
    bool RunFrames();
    void CloseWindow();

    CommandLine options_;
    std::optional<engine::DataFolderLock> lock_;
    std::unique_ptr<engine::Window> window_;
    std::shared_ptr<engine::GLRenderBackend> backend_;
    std::unique_ptr<engine::TextShaper> shaper_;
    std::unique_ptr<RunStarter> starter_;
    std::unique_ptr<AutopilotStarter> autopilot_;
    std::unique_ptr<RunRecorder> recorder_;
    std::shared_ptr<engine::FakeHost> host_;
};

}  // namespace Brivo

#pragma once
// Options of the `brivo` executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Brivo {

struct CommandLine {
    bool headless = false;
    std::string dataDir;         // empty: $XDG_DATA_HOME/brivo or ~/.local/share/brivo
    std::int64_t frames = 0;     // 0: until the game quits
    double fixedDt = 1.0 / 60.0; // frame time of headless runs, and of window runs given --fixed-dt
    bool fixedDtGiven = false;   // --fixed-dt was given
    std::uint32_t seed = 1;
    std::string inputScript;
    std::string contentDir;      // empty: share/brivo/content beside the executable's folder
    std::string screenshot;      // window runs: a PNG of the last frame (--frames N) is written here
    bool startRun = false;       // presses the menu's play button as soon as the menu is up
    bool autopilot = false;      // every run plays itself (the development autopilot)
    bool devPanels = false;      // starts in the developer scene for panels instead of the boot scene
    std::string trace;           // one line per run frame is written here
    std::string hostScenario;    // runs on the store channel, answered by the fake host from this file
    bool help = false;

    // The run plays the seeded track: each frame lasts fixedDt, the generators start from the seed
    // and the clocks are pinned. Headless always; a window run when --fixed-dt is given.
    bool seededTrack() const { return headless || fixedDtGiven; }

    // Parses argv; on a bad option answers nothing and fills `error`.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    // The one usage line printed under an error.
    static const char* Usage();
    // --help: every option with its default; `defaultContent` is the content folder found beside the binary.
    static std::string Help(const std::string& defaultContent);
};

}  // namespace Brivo

/*
 * Turns the program's arguments into a CommandLine value and holds the usage and help texts. Parse
 * walks the arguments once from left to right, checking each value as it is read, and tests
 * combinations of options only after the last one, so their order does not matter. The first
 * problem ends parsing with a message in the caller's error string and no result. An option given
 * twice keeps its last value.
 */
#include "game/CommandLine.h"

#include <charconv>
#include <cstdio>

#include "engine/platform/Utf8.h"
#include "engine/time/Time.h"

namespace Brivo {
namespace {
// Accepts the text only if the number fills all of it: "12" passes, while "12x", " 12", "+12" and
// an empty text fail. A number too large for the type of out fails as well instead of wrapping
// round. The parsing ignores the locale, so the decimal sign is always a point.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

// Six significant digits without trailing zeros: 0.5 stays "0.5", and a sixtieth of a second reads
// "0.0166667".
std::string Seconds(double seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", seconds);
    return buffer;
}

// Values are echoed in errors: a pasted blob or raw bytes must not flood or drive the terminal.
std::string Shown(const std::string& value) { return engine::Utf8::Excerpt(value); }
}  // namespace

const char* CommandLine::Usage() {
    return "usage: brivo [--headless] [--data-dir DIR] [--frames N] [--fixed-dt S] [--seed N] [--input FILE]"
           " [--content DIR] [--screenshot FILE] [--start-run] [--autopilot] [--dev-panels] [--trace FILE]"
           " [--host FILE]"
           "  (brivo --help describes them)\n";
}

std::string CommandLine::Help(const std::string& defaultContent) {
    // The frame time and seed shown below come from a default-constructed object, so those two
    // follow the fields when their defaults change. The other defaults are written out in the text
    // and must be changed there by hand.
    const CommandLine defaults;
    std::string text =
        "usage: brivo [OPTION]...\n"
        "Runs the game in a window (mouse or touch; the arrows or W/A/S/D swipe, space holds, Escape goes\n"
        "back). Headless it opens no window and plays with a fixed frame time, seeded randomness and input\n"
        "from a script; a window run given --fixed-dt plays the same way, the headless run's track.\n"
        "Either way it prints a summary when it stops.\n"
        "\n"
        "  --headless        run without a window\n"
        "  --data-dir DIR    the folder of saves, preferences, the log and crash reports\n"
        "                    (default: $XDG_DATA_HOME/brivo, else ~/.local/share/brivo);\n"
        "                    one copy of the game at a time may use a folder\n"
        "  --frames N        stop after N frames; 0 runs until the game quits (default: 0)\n"
        "  --fixed-dt S      seconds each headless frame lasts, above 0 and at most " +
        Seconds(engine::Time::maximumDeltaTime()) + "\n                    (default: " + Seconds(defaults.fixedDt) +
        "); given to a window run, each of its frames lasts S\n"
        "                    whatever the clock says, and the seed, clocks and budgets are those of a\n"
        "                    headless run: the same seed, save and input play the same track\n"
        "  --seed N          seed of every random generator, 0 to 4294967295 (default: " + std::to_string(defaults.seed) +
        ");\n"
        "                    a window run without --fixed-dt draws from the clock instead\n"
        "  --content DIR     the content pack to load (default: " + defaultContent + ")\n"
        "  --input FILE      input script: touches, keys and mouse by frame (default: none);\n"
        "                    its format is in docs/input-script.md\n"
        "  --screenshot FILE write a PNG of the window's last frame (with --frames N) and quit\n"
        "  --start-run       start a run as soon as the menu is up, as its play button does\n"
        "  --autopilot       every run plays itself: the development autopilot steers the character\n"
        "                    from the look-ahead grid and the track's AI triggers, at double game speed\n"
        "  --dev-panels      start in the developer scene for panels instead of the game's start-up:\n"
        "                    one button per panel to open it alone, and buttons that feed the HUD;\n"
        "                    not with --start-run\n"
        "  --trace FILE      write the run frame by frame to FILE: a line naming the columns, one line\n"
        "                    per frame from the hand-over to the player until the run ends, and the\n"
        "                    FNV-1a 64 hash of those lines; a file that cannot be written fails the run\n"
        "  --host FILE       play on the store channel with a stand-in for the phone's host app, which\n"
        "                    answers from the scenario FILE and logs every call the game makes to it;\n"
        "                    the format is in docs/host-scenario.md\n"
        "  --help, -h        this text\n"
        "\n"
        "Exit status: 0 after a normal run, 1 when the game stops on an error, 2 for a bad option or script.\n";
    return text;
}

// The arguments are expected without the program name, since the first entry is already read as an
// option. Asking for help only sets a flag: the rest is still parsed, and a bad option after it
// still fails.
std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Consumes the next argument whatever it looks like, so "--frames -5" reaches the range
        // check instead of being read as an unknown option. Moving i on keeps the loop from taking
        // the value for an option. The reference a was bound before that and still names the
        // option in the messages.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // An empty folder or file name would quietly mean the default one.
        auto path = [&](std::string& out) {
            if (!value(out)) return false;
            if (out.empty()) {
                error = "option " + a + " needs a name, not an empty text";
                return false;
            }
            return true;
        };
        std::string v;
        if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--data-dir") {
            if (!path(cl.dataDir)) return std::nullopt;
        } else if (a == "--input") {
            if (!path(cl.inputScript)) return std::nullopt;
        } else if (a == "--content") {
            if (!path(cl.contentDir)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!path(cl.screenshot)) return std::nullopt;
        } else if (a == "--start-run") {
            cl.startRun = true;
        } else if (a == "--autopilot") {
            cl.autopilot = true;
        } else if (a == "--dev-panels") {
            cl.devPanels = true;
        } else if (a == "--trace") {
            if (!path(cl.trace)) return std::nullopt;
        } else if (a == "--host") {
            if (!path(cl.hostScenario)) return std::nullopt;
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            // The parse comes first, so the range test only ever sees a number that was read in
            // full. Zero is allowed and means no limit.
            if (!ParseNumber(v, cl.frames) || cl.frames < 0) {
                error = "--frames needs a whole number >= 0, not \"" + Shown(v) + "\"";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, cl.seed)) {
                error = "--seed needs a whole number from 0 to 4294967295, not \"" + Shown(v) + "\"";
                return std::nullopt;
            }
        } else if (a == "--fixed-dt") {
            if (!value(v)) return std::nullopt;
            // Longer frames would be cut to the engine's longest frame, so game time would not
            // move by the time asked for.
            const double longest = engine::Time::maximumDeltaTime();
            // Written as !(x > 0.0) because the parser also accepts "nan", for which every
            // comparison is false: x <= 0.0 would let it through. "inf" is stopped by the upper
            // bound.
            if (!ParseNumber(v, cl.fixedDt) || !(cl.fixedDt > 0.0) || cl.fixedDt > longest) {
                error = "--fixed-dt needs seconds above 0 and at most " + Seconds(longest) +
                        " (the longest frame the engine counts), not \"" + Shown(v) + "\"";
                return std::nullopt;
            }
            // The value alone cannot show that the option was used, because someone may type
            // exactly the default. The flag keeps the two cases apart, as a window run behaves
            // differently once the option is given.
            cl.fixedDtGiven = true;
        } else {
            error = "unknown option \"" + Shown(a) + "\"";
            return std::nullopt;
        }
    }
    // Tested before the frame count below, so a headless screenshot without --frames is told about
    // the window first.
    if (!cl.screenshot.empty() && cl.headless) {
        error = "--screenshot needs the window; it cannot be combined with --headless";
        return std::nullopt;
    }
    if (cl.devPanels && cl.startRun) {
        error = "--dev-panels starts in the developer scene, which has no menu: it cannot be combined with --start-run";
        return std::nullopt;
    }
    // Without a frame limit there is no last frame to take the picture of. An explicit "--frames
    // 0" is refused in the same way as leaving the option out.
    if (!cl.screenshot.empty() && cl.frames == 0) {
        error = "--screenshot needs --frames N: the picture is of the N-th frame";
        return std::nullopt;
    }
    return cl;
}

}  // namespace Brivo

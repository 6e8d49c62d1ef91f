// brivo: the game, in a window; with --headless without one: fixed frame time, seeded randomness,
// input from a script (a window run given --fixed-dt plays so too). Either way it prints what
// happened when it stops.
#include <cstdio>
#include <string>
#include <vector>

#include "game/CommandLine.h"
#include "game/ContentLocation.h"
#include "game/GameHost.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto cl = Brivo::CommandLine::Parse(args, error);
    if (!cl) {
        std::fprintf(stderr, "brivo: %s\n%s", error.c_str(), Brivo::CommandLine::Usage());
        return 2;
    }
    const std::string defaultContent = Brivo::DefaultContentDir(argc > 0 ? argv[0] : "");
    if (cl->help) {
        std::fputs(Brivo::CommandLine::Help(defaultContent).c_str(), stdout);
        return 0;
    }
    if (cl->contentDir.empty()) cl->contentDir = defaultContent;
    return Brivo::GameHost(*cl).Run();
}

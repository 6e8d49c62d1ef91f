#pragma once
// Where the game's content pack lies when no --content is given: beside the executable, as an
// installed Linux game keeps it (<prefix>/bin/brivo reads <prefix>/share/brivo/content). The build
// folder mirrors that layout with a link to the source tree's content, so no path is baked in.
#include <string>

namespace Brivo {

// The content folder relative to `executable` (a path to the running binary): its folder's
// ../share/brivo/content. Empty when `executable` is empty.
std::string ContentDirBeside(const std::string& executable);

// ContentDirBeside for the running process (/proc/self/exe; argv0 when that cannot be read).
std::string DefaultContentDir(const std::string& argv0);

}  // namespace Brivo

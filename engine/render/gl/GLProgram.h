#pragma once
// Builds a GL program from vertex and fragment source; a context must be current.
#include <string>

namespace engine {

class GLProgram {
public:
    // The program's name, or 0 with the compiler's or linker's log in `error`.
    static unsigned Link(const char* vertexSource, const char* fragmentSource, std::string& error);
};

}  // namespace engine

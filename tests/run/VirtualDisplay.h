#pragma once
// An X server of its own for a test (Xvfb, on a display number it picks itself), stopped when the
// object goes. Games started with environment() draw with Mesa's software OpenGL.
#include <string>
#include <sys/types.h>

namespace brivo_test {

class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // False, with the reason, when there is no Xvfb or it did not come up.
    bool ready() const { return display_ >= 0; }
    const std::string& error() const { return error_; }
    // "DISPLAY=:N LIBGL_ALWAYS_SOFTWARE=1", to put before a command.
    std::string environment() const;

private:
    pid_t pid_ = -1;
    int display_ = -1;
    std::string error_;
};

}  // namespace brivo_test

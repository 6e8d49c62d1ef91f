#pragma once
// An X server of its own for a test (Xvfb, on a display number it picks itself), stopped when the
// object goes. Games started with environment() draw with Mesa's software OpenGL; a test that
// opens a window itself calls Use().
#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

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
    // "DISPLAY=:N LIBGL_ALWAYS_SOFTWARE=1" and the leak check's suppressions for programs that open
    // a window (window-lsan.supp), to put before a command.
    std::string environment() const;
    // Points this process at the display, with software OpenGL.
    void Use() const;

private:
    pid_t pid_ = -1;
    int display_ = -1;
    std::string error_;
};


namespace detail {
inline std::string FindXvfb() {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(dir) / "Xvfb";
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}
}  // namespace detail

inline VirtualDisplay::VirtualDisplay() {
    const std::string xvfb = detail::FindXvfb();
    if (xvfb.empty()) {
        error_ = "Xvfb is not installed (scripts/setup installs it)";
        return;
    }
    int fds[2];
    if (::pipe(fds) != 0) {
        error_ = "no pipe for Xvfb";
        return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        // -displayfd: the server picks a free display and writes its number there once it listens.
        ::execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    if (pid_ < 0) {
        ::close(fds[0]);
        error_ = "Xvfb could not be started";
        return;
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // A server that does not come up in 20 s is taken as broken, not waited for.
    while (::poll(&p, 1, 20000) > 0) {
        char c;
        if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    ::close(fds[0]);
    if (number.empty()) {
        error_ = "Xvfb did not report a display";
        return;
    }
    display_ = std::atoi(number.c_str());
}

inline VirtualDisplay::~VirtualDisplay() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
}

inline std::string VirtualDisplay::environment() const {
    return "DISPLAY=:" + std::to_string(display_) +
           " LIBGL_ALWAYS_SOFTWARE=1 LSAN_OPTIONS=suppressions=" BRIVO_SOURCE_DIR "/tests/support/window-lsan.supp";
}

inline void VirtualDisplay::Use() const {
    ::setenv("DISPLAY", (":" + std::to_string(display_)).c_str(), 1);
    ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
}

// One virtual display per test suite: derive the suite's fixture from this (over its own base
// fixture where it has one) and skip in SetUp when `display->ready()` is false.
template <class Base>
class WithVirtualDisplay : public Base {
protected:
    static void SetUpTestSuite() { display = new VirtualDisplay(); }
    static void TearDownTestSuite() {
        delete display;
        display = nullptr;
    }
    static inline VirtualDisplay* display = nullptr;
};

}  // namespace brivo_test

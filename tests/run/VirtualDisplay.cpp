/*
 * Runs an Xvfb found on PATH as a child process and learns its display number through a pipe. The
 * constructor blocks until the number arrives or the start fails; a failure leaves display_ at -1
 * and the reason in error_, so check ready() before using environment(). The destructor also stops
 * a child that reported no display.
 */
#include "tests/run/VirtualDisplay.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace brivo_test {
namespace {
std::string FindXvfb() {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(dir) / "Xvfb";
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}
}  // namespace

VirtualDisplay::VirtualDisplay() {
    const std::string xvfb = FindXvfb();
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
        // The pipe's write end stays open across execl, so passing its number is enough.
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
        // With the parent's write end closed, read returns 0 once the child exits, so a failed
        // exec ends the wait early.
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

VirtualDisplay::~VirtualDisplay() {
    // Without a child pid_ is -1, and kill(-1) would signal every process it may.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
}

std::string VirtualDisplay::environment() const {
    return "DISPLAY=:" + std::to_string(display_) + " LIBGL_ALWAYS_SOFTWARE=1";
}

}  // namespace brivo_test

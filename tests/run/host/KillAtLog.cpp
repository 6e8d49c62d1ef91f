// Linked only into brivo_test_host: with BRIVO_TEST_KILL_AT_LOG=TEXT the game kills itself (SIGKILL,
// nothing flushed, as a phone's task killer would) the moment it logs a line holding TEXT, so a test
// can cut it off at an exact point, such as the host being told to consume a purchase. The shipping
// binary has no such switch.
#include <csignal>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace {

const bool kArmed = [] {
    const char* text = std::getenv("BRIVO_TEST_KILL_AT_LOG");
    if (!text || !*text) return false;
    engine::Log::AddCallback([mark = std::string(text)](const std::string& line, const std::string&, engine::LogType) {
        if (line.find(mark) != std::string::npos) std::raise(SIGKILL);
    });
    return true;
}();

}  // namespace

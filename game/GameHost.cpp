#include "game/GameHost.h"

#include <cstdio>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace Brivo {

GameHost::GameHost(CommandLine options) : options_(std::move(options)) {}

int GameHost::Run() {
    std::filesystem::path dataDir = options_.dataDir;
    if (dataDir.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        dataDir = xdg && *xdg ? std::filesystem::path(xdg) / "brivo"
                              : std::filesystem::path(home ? home : ".") / ".local/share/brivo";
    }
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        std::fprintf(stderr, "brivo: cannot create the data folder %s: %s\n", dataDir.c_str(), ec.message().c_str());
        return 1;
    }
    engine::Log::SetLogFile((dataDir / "brivo.log").string());
    engine::Loop::SetFixedFrameTime(options_.fixedDt);
    const std::int64_t frames = options_.frames > 0 ? options_.frames : 600;
    engine::Log::Info("brivo: headless run of " + std::to_string(frames) + " frames");
    engine::Loop::Run(frames);
    std::printf("brivo: ran %lld frames (%.2f s of game time); %zu components alive\n",
                static_cast<long long>(engine::Time::frameCount()), engine::Time::time(),
                engine::Frame::LiveComponents());
    engine::Log::SetLogFile("");
    return engine::Loop::exitCode();
}

}  // namespace Brivo

#pragma once
// The real game started headless in this process, as the `brivo` binary starts it, in a data folder
// of its own, and run until the start-up is done and the menu has settled. One per process: the
// engine's state is process-wide. Remove() takes the data folder away at the end.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

#include "app/loading/LoadingBase.h"
#include "engine/loop/Loop.h"
#include "game/GameHost.h"

class HeadlessMenu {
public:
    static constexpr std::int64_t kStartupLimit = 5000;
    static constexpr std::int64_t kSettleFrames = 300;  // panels finish their opening tweens

    HeadlessMenu(const std::string& contentDir, const std::string& name) {
        dataDir_ = std::filesystem::temp_directory_path() / (name + "." + std::to_string(getpid()));
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
        Brivo::CommandLine options;
        options.headless = true;
        options.dataDir = dataDir_.string();
        options.contentDir = contentDir;
        host_ = std::make_unique<Brivo::GameHost>(options);
        if (host_->Start() != 0) {
            error_ = "the game did not start (see brivo.log in " + dataDir_.string() + ")";
            return;
        }
        for (std::int64_t f = 0; Varnel::LoadingBase::DoneFrame() <= 0 && f < kStartupLimit; ++f) {
            if (engine::Loop::isQuitting()) break;
            engine::Loop::RunFrame();
        }
        if (Varnel::LoadingBase::DoneFrame() <= 0) {
            error_ = "the start-up did not reach the menu in " + std::to_string(kStartupLimit) + " frames";
            return;
        }
        for (std::int64_t i = 0; i < kSettleFrames; ++i) engine::Loop::RunFrame();
        ready_ = true;
    }

    bool ready() const { return ready_; }
    const std::string& error() const { return error_; }
    // Stores what the game stores on the way out, then removes the data folder.
    void Remove() {
        if (host_) host_->Finish();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<Brivo::GameHost> host_;
    bool ready_ = false;
    std::string error_;
};

#pragma once
// The start-up steps that have nothing to do yet: they complete at once or one frame later.
#include "framework/command/TaskCommand.h"

namespace Brivo {

class BuildApiClientCommand : public MorvaneUtils::TaskCommand {
protected:
    void OnExecute() override { NoticeComplete(); }
};

class LoadSeasonCommand : public MorvaneUtils::TaskCommand {
protected:
    void OnExecute() override { NoticeComplete(); }
};

class GenerateCoreComponents : public MorvaneUtils::TaskCommand {
protected:
    void OnExecute() override;
};

class InitializeSongManifest : public MorvaneUtils::TaskCommand {
protected:
    void OnExecute() override;
};

// Synchronises the game clock, retrying every 3 s until network time is known.
class TimeHackCommand : public MorvaneUtils::TaskCommand {
protected:
    void OnExecute() override;

private:
    void Sync();
};

}  // namespace Brivo

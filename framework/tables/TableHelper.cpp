/*
 * Turns the built-in table resource into the one stored registry, either at once or over several
 * frames. Both ways run CheckConfig first and end in CreateAllTable, which alone assigns a
 * registry to allTables_. The synchronous way reports failure by throwing, the asynchronous one
 * through the task it returns.
 */
#include "framework/tables/TableHelper.h"

#include <stdexcept>

#include "engine/assets/TextAsset.h"
#include "engine/loop/Loop.h"
#include "engine/platform/Base64.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/routines/Waits.h"
#include "framework/common/Errors.h"
#include "framework/tables/Config.h"
#include "framework/tables/TableFormatError.h"
#include "framework/utils/BuiltinText.h"

namespace Morvane::Excel2Json::Export {

namespace {

constexpr const char* kResourceName = "TableTool/allInOne";

// An empty text counts as blank too.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos; }

// Takes both parameters by value, so the coroutine keeps its own copies after BuildAsync has
// returned.
engine::Routine AwaitResource(engine::AssetHandle load, engine::TaskSource<void> done) {
    while (!load.isDone()) co_await engine::WaitForNextFrame();
    try {
        auto text = load.Result<engine::TextAsset>();
        if (!text) throw std::runtime_error("TableTool/allInOne: " + load.error());
        // Runs before SetResult, so whoever waits on the task finds the registry stored. A
        // decoding or parsing error goes to the task through the catch below.
        TableHelper::CreateAllTable(text->text(), MorvaneTableTool::Config::FileType == MorvaneTableTool::JsonFileType::Base64);
        done.SetResult();
    } catch (...) {
        done.SetException(std::current_exception());
    }
}

}  // namespace

// Once a registry is stored it is returned even while the app quits; quitting only prevents a new
// build.
Export::AllTables& TableHelper::AllTables() {
    // Without an editor the app is running from start-up until it quits.
    if (!allTables_ && !engine::Loop::isQuitting()) Build();
    if (!allTables_) throw MorvaneUtils::FrameworkError("TableTool未构建,请先构建！");
    return *allTables_;
}

// Raises only when all three conditions meet: blank address, AssetKey mode and an unknown file
// type. In Resource mode a FileType of 2 passes, and the loaders then treat the text as plain
// JSON, since they compare with Base64 only.
void TableHelper::CheckConfig() {
    using MorvaneTableTool::Config;
    const int fileType = static_cast<int>(Config::FileType);
    if (IsBlank(Config::Address) && Config::LoadMode == MorvaneTableTool::LoadMode::AssetKey && fileType != 0 &&
        fileType != 1)
        throw std::out_of_range("MorvaneTableTool::Config::FileType");
}

void TableHelper::Build() {
    using MorvaneTableTool::Config;
    // A stored registry makes this a no-op, so later changes to Config have no effect on it.
    if (allTables_) return;
    CheckConfig();
    switch (Config::LoadMode) {
        case MorvaneTableTool::LoadMode::Resource: {
            std::string error;
            auto text = MorvaneUtils::LoadBuiltinText(kResourceName, &error);
            if (!text) throw std::runtime_error(std::string(kResourceName) + ": " + error);
            CreateAllTable(*text, Config::FileType == MorvaneTableTool::JsonFileType::Base64);
            return;
        }
        case MorvaneTableTool::LoadMode::AssetKey:
            throw MorvaneUtils::InvalidOperationError("TableTool: loading by asset key must be built with BuildAsync()");
    }
    // Reached only by a LoadMode outside the enumerators, since both cases return or throw.
    throw std::out_of_range("MorvaneTableTool::Config::LoadMode");
}

engine::Task<void> TableHelper::BuildAsync() {
    using MorvaneTableTool::Config;
    if (allTables_) return engine::Task<void>::FromResult();
    engine::TaskSource<void> done;
    try {
        CheckConfig();
        if (Config::LoadMode != MorvaneTableTool::LoadMode::Resource)
            throw MorvaneUtils::FrameworkError("请重新导表生成对应的TableTool");
    } catch (...) {
        // Configuration errors are handed over in the task, so callers have one place to look for
        // failures.
        done.SetException(std::current_exception());
        return done.task();
    }
    engine::RoutineScheduler::Shared().Start(AwaitResource(MorvaneUtils::LoadBuiltinTextAsync(kResourceName), done));
    return done.task();
}

// The assignment happens after Build returns, so a failed decode or parse leaves the earlier
// registry stored.
void TableHelper::CreateAllTable(std::string_view json, bool base64) {
    if (base64) {
        std::optional<std::string> text = engine::Base64::DecodeToText(json);
        if (!text) throw TableFormatError("TableTool/allInOne: the text is not valid Base64");
        allTables_ = Export::AllTables::Build(*text);
        return;
    }
    allTables_ = Export::AllTables::Build(json);
}

// Two places hold on to registries, this pointer and AllTables itself, so both are cleared.
void TableHelper::ResetForTests() {
    allTables_.reset();
    Export::AllTables::ResetForTests();
}

}  // namespace Morvane::Excel2Json::Export

#pragma once
// Loads and holds the process's configuration tables. The first read of AllTables() builds them
// from the built-in resource "TableTool/allInOne" (plain or Base64 JSON, per Config); the same
// registry then serves every caller. A build that fails (missing resource, broken JSON or
// Base64) stores nothing, so the next read tries again. Main thread only.
#include <memory>
#include <string_view>

#include "engine/routines/Task.h"
#include "framework/tables/AllTables.h"

namespace Morvane::Excel2Json::Export {

class TableHelper {
public:
    // "TableTool未构建,请先构建！" when none is built and none may be built (the app is quitting).
    static Export::AllTables& AllTables();
    static bool IsBuilt() { return static_cast<bool>(allTables_); }

    static void Build();
    // Builds with an asynchronous read of the resource, checked once per frame.
    static engine::Task<void> BuildAsync();
    // Parses a document and stores it as the registry, replacing any earlier one.
    static void CreateAllTable(std::string_view json, bool base64);
    static void LoadFromAssetDatabase() {}

    // Forgets the stored registry (tests).
    static void ResetForTests();

private:
    static void CheckConfig();
    static inline std::shared_ptr<Export::AllTables> allTables_;
};

}  // namespace Morvane::Excel2Json::Export

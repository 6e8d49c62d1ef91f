#pragma once
// How the table document is loaded. Nothing changes these at run time.
#include <string>

namespace MorvaneTableTool {

enum class LoadMode : int {
    Resource = 0,  // the built-in resource "TableTool/allInOne"
    AssetKey = 1,  // by asset key (Address); refused by both build operations
};

enum class JsonFileType : int {
    Json = 0,    // plain JSON text
    Base64 = 1,  // Base64 of the UTF-8 JSON
};

struct Config {
    static inline MorvaneTableTool::LoadMode LoadMode = MorvaneTableTool::LoadMode::Resource;
    static inline JsonFileType FileType = JsonFileType::Json;
    static inline std::string Address;
};

}  // namespace MorvaneTableTool

/*
 * Spells the JSON member names and commands in one place, so that the code that sends a request
 * and the code that reads its answer use the same text. VivoH5Audio, for instance, writes
 * call_back_id into its request and looks for call_back_id and size in the answer.
 */
#pragma once
// The fixed texts of the web-audio host protocol: member names and command names.
namespace Pellon::H5AudioStrings {

constexpr const char* urls = "urls";
constexpr const char* call_back_id = "call_back_id";
constexpr const char* success = "success";
constexpr const char* error = "error";
constexpr const char* options = "options";
constexpr const char* url = "url";
constexpr const char* position = "position";
constexpr const char* loop = "loop";
constexpr const char* volume = "volume";
constexpr const char* ignores = "ignores";
constexpr const char* size = "size";

// VivoH5Audio passes GET_CACHE_SIZE as the method argument of JS_CallMethod, beside the JSON text
// that holds the members above.
constexpr const char* INIT = "INIT";
constexpr const char* PRE_DOWNLOAD_AUDIO_FILES = "PRE_DOWNLOAD_AUDIO_FILES";
constexpr const char* PREPARE_AUDIO_INSTANCE = "PREPARE_AUDIO_INSTANCE";
constexpr const char* SET_VOLUME = "SET_VOLUME";
constexpr const char* SET_LOOP = "SET_LOOP";
constexpr const char* PLAY = "PLAY";
constexpr const char* STOP = "STOP";
constexpr const char* PAUSE = "PAUSE";
constexpr const char* SEEK = "SEEK";
constexpr const char* DESTROY = "DESTROY";
constexpr const char* PLAY_BGM = "PLAY_BGM";
constexpr const char* STOP_BGM = "STOP_BGM";
constexpr const char* GET_CACHE_SIZE = "GET_CACHE_SIZE";
constexpr const char* CLEAR_CACHE_AUDIO = "CLEAR_CACHE_AUDIO";

}  // namespace Pellon::H5AudioStrings

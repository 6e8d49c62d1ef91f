#pragma once
// Internal to the HTTP client: what a request holds while its transfer runs.
#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/HttpHeaders.h"

struct curl_slist;

namespace engine::detail {

struct HttpTransfer {
    enum class Kind { Network, LocalFile, Rejected };

    Kind kind = Kind::Rejected;
    std::string rejectError;

    // Network: the CURL easy handle, its header list and error text.
    void* easy = nullptr;
    curl_slist* requestHeaders = nullptr;
    std::array<char, 256> errorBuffer{};
    std::string statusLine;
    std::vector<HttpHeader> answerHeaders;
    bool bodyTooLarge = false;

    // Local file.
    std::string path;
    std::ifstream file;
    bool opened = false;
    std::uint64_t fileSize = 0;
};

}  // namespace engine::detail

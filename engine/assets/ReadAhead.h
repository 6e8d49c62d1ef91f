#pragma once
// Files an asynchronous read decoded on its worker ahead of the main thread asking for them (see
// AssetLoader::References). While the asset read is created they are at hand to the synchronous
// loads its Create makes; an asset that loads them later (a template building its objects on
// first use) takes its own with it and puts them back at hand while it loads. Main thread only.
#include <any>
#include <string>
#include <vector>

namespace engine {

class AssetLoader;

namespace detail {

struct ReadAhead {
    std::string key;
    const AssetLoader* loader = nullptr;
    std::any payload;
};

// Takes, of the files at hand, those `keys` names; the rest stay.
std::vector<ReadAhead> TakeReadAheadOf(const std::vector<std::string>& keys);

// Puts `ahead` at hand for the synchronous loads until the scope ends; the files at hand before
// are back then, and those of `ahead` no load took are dropped.
class ReadAheadScope {
public:
    explicit ReadAheadScope(std::vector<ReadAhead> ahead);
    ~ReadAheadScope();
    ReadAheadScope(const ReadAheadScope&) = delete;
    ReadAheadScope& operator=(const ReadAheadScope&) = delete;

private:
    std::vector<ReadAhead> outer_;
};

}  // namespace detail
}  // namespace engine

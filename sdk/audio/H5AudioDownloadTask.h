#pragma once
// One download of a sound URL, shared by every caller waiting for it.
#include <functional>
#include <string>
#include <vector>

namespace Pellon {

class H5AudioDownloadTask {
public:
    explicit H5AudioDownloadTask(std::string url) : Url(std::move(url)) {}

    // Calls the success list, or the fail list with error, and then empties both.
    void InvokeComplete(bool success, const std::string& error) {
        auto onSuccess = std::move(OnSuccessEvent);
        auto onFail = std::move(OnFailEvent);
        OnSuccessEvent.clear();
        OnFailEvent.clear();
        if (success) {
            for (auto& f : onSuccess)
                if (f) f();
        } else {
            for (auto& f : onFail)
                if (f) f(error);
        }
    }

    std::string Url;
    std::vector<std::function<void()>> OnSuccessEvent;
    std::vector<std::function<void(const std::string&)>> OnFailEvent;
};

}  // namespace Pellon

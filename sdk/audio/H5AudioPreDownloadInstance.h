#pragma once
// One engine-side pre-download: success once every awaited URL is cached, or fail with the first
// error; either ends it, and later answers find no callbacks.
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace Pellon {

class H5AudioPreDownloadInstance {
public:
    H5AudioPreDownloadInstance(const std::vector<std::string>& urls, std::function<void()> success,
                               std::function<void(const std::string&)> fail)
        : _success(std::move(success)), _fail(std::move(fail)), _downloading(urls.begin(), urls.end()) {}

    void OnDownloadTaskSuccess(const std::string& url) {
        _downloading.erase(url);
        if (_downloading.empty()) InvokeSuccess();
    }
    void OnDownloadTaskFail(const std::string&, const std::string& error) {
        _downloading.clear();
        InvokeFail(error);
    }
    void InvokeSuccess() {
        auto success = std::move(_success);
        Complete();
        if (success) success();
    }
    void InvokeFail(const std::string& error) {
        auto fail = std::move(_fail);
        Complete();
        if (fail) fail(error);
    }
    void Complete() {
        _success = nullptr;
        _fail = nullptr;
    }

private:
    std::function<void()> _success;
    std::function<void(const std::string&)> _fail;
    std::set<std::string> _downloading;
};

}  // namespace Pellon

#pragma once
// The web-audio back end of Vivo mini games: the cache size is asked of the host by command and
// answered by the message "OnGetCacheSizeCallBack" {call_back_id, size}.
#include "sdk/audio/H5AudioHostBackend.h"

namespace Pellon {

class VivoH5Audio : public H5AudioHostBackend {
public:
    // A new object "_PELLON_H5_AUDIO" with the back end, which sends "INIT".
    static VivoH5Audio* CreateInstance(IH5AudioLudraToJs* ludraToJs);

    void Awake() override;
    void GetCacheSizeAsync(std::function<void(std::int64_t)> complete) override;
    void OnGetCacheSizeCallBack(const std::string& json);
};

}  // namespace Pellon

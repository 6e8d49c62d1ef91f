#pragma once
// The game-club button of the WeChat mini-game channels; elsewhere a button that does nothing.
#include <string>

namespace Pellon {

class IWeChatGameClubBtn {
public:
    virtual ~IWeChatGameClubBtn() = default;
    virtual void Hide() = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

class SimpleWeChatGameClubBtn : public IWeChatGameClubBtn {
public:
    void Hide() override {}
    void Show() override {}
    void Destroy() override {}
    void SetShareStyle(const std::string&, const std::string&, const std::string&) {}
};

}  // namespace Pellon

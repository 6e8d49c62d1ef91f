#pragma once
// The panels' door to banners and rewarded videos. The banner flag tracks only this process's
// calls; a banner the channel removes by itself still reads as shown.
#include <functional>
#include <string>

namespace Brivo {

enum class VideoSceneName : int { Shop = 0, CoinExchangePanel = 1, OnlineRewardPanel = 2, RevivePanel = 3 };
const char* VideoSceneNameText(VideoSceneName sceneName);

class AdManager {
public:
    static void ShowBanner();
    static void HideBanner();
    // Without a video the player gets a toast and neither callback runs. With one, at most one of
    // the two runs, once, however often the channel reports the video's outcome.
    static void ShowVideo(VideoSceneName sceneName, std::function<void()> success, std::function<void()> fail = {});
    static bool IsBannerShown() { return bannerShown_; }
    static void ResetForTests() { bannerShown_ = false; }

private:
    static inline bool bannerShown_ = false;
};

}  // namespace Brivo

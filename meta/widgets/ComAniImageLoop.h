#pragma once
// A frame animation on an image: the sprites in turn at `fps`, looping from creation when aotuPlay,
// else one pass per playOnce; the callback runs at the end of every pass. An empty frame list or an
// fps of 0 or less shows nothing and does not advance.
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteInfo.h"

namespace Brivo {

class ComAniImageLoop : public engine::Component {
public:
    int fps = 30;
    engine::Ref<engine::Image> image;
    bool aotuPlay = true;
    std::vector<engine::SpriteInfo> sprites;
    float changeIntevalTotal = 0.0f;
    float changeInteval = 0.0f;
    int showIdx = 0;
    bool playing = false;
    std::function<void()> onOnceCompleteCallBack;

    void playOnce(std::function<void()> onComplete);
    void onOnceComplete();

    void Awake() override;
    void Update() override;

    static void Register();

private:
    void ResetInterval();
};

}  // namespace Brivo

// Linked only into brivo_test_host: with BRIVO_TEST_CORE_ICONS=1 the host prints
// "test host: frame F icons: NAME=KEY ..." whenever what UIKit answers for the icons the panels ask
// for changes ("none" where it answers no icon), so a test sees the core resources arrive. The
// shipping binary has no such switch.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/loop/Loop.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Time.h"
#include "meta/ui/UIKit.h"

namespace {

std::string Answers() {
    std::string said;
    // The last name is in no group: it answers the see-through icon.
    for (const char* name : {"icon_diamond", "icon_chest", "icon_pass_card_exp", "icon_alpha0", "icon_unknown"}) {
        const std::shared_ptr<engine::Sprite> sprite = Brivo::UIKit::GetIcon(name);
        said += std::string(said.empty() ? "" : " ") + name + "=" +
                (sprite && sprite->texture() ? sprite->texture()->key() : std::string("none"));
    }
    return said;
}

const bool kInstalled = [] {
    if (!std::getenv("BRIVO_TEST_CORE_ICONS")) return false;
    engine::Loop::AddPhaseHandler(engine::FramePhase::EndOfFrame, [] {
        static std::string last;
        const std::string now = Answers();
        if (now == last) return;
        last = now;
        std::printf("test host: frame %llu icons: %s\n", static_cast<unsigned long long>(engine::Time::frameCount()), now.c_str());
        std::fflush(stdout);
    });
    return true;
}();

}  // namespace

#pragma once
// Messages between the meta panels, the in-run HUD and the run. Plain values, copied to every
// receiver; the one-field records take that field in their constructor. The card messages carry
// the card's component: the skin panel's card (SkinItemMediator) and the map's level card
// (MapItemMediator), which their panels take back to their own types.
#include <cstdint>
#include <string>

namespace engine {
class Component;
}

namespace Brivo {

class UIMessage {
public:
    struct OnSkinItemClick {
        explicit OnSkinItemClick(engine::Component* item = nullptr) : SkinItemMediator(item) {}
        engine::Component* SkinItemMediator;
    };
    struct OnSkinItemEquip {
        explicit OnSkinItemEquip(engine::Component* item = nullptr) : SkinItemMediator(item) {}
        engine::Component* SkinItemMediator;
    };
    struct LoadRoleSkin3D {};
    struct OnMapItemClick {
        explicit OnMapItemClick(engine::Component* item = nullptr) : MapItemMediator(item) {}
        engine::Component* MapItemMediator;
    };
    struct SetSplashLoadingTxt {
        explicit SetSplashLoadingTxt(std::string tips = {}) : Tips(std::move(tips)) {}
        std::string Tips;
    };
    struct SetSplashProcess {
        explicit SetSplashProcess(float process = 0.0f) : Process(process) {}
        float Process;  // 0..1
    };
    struct GoldCupChange {
        explicit GoldCupChange(std::int32_t num = 0) : GoldCupNum(num) {}
        std::int32_t GoldCupNum;
    };
    struct PlotFragmentChange {
        std::string Letter;
        std::int32_t Stage = 0;
    };
    struct StarPowerChange {
        explicit StarPowerChange(std::int32_t num = 0) : StarPowerNum(num) {}
        std::int32_t StarPowerNum;
    };
    struct ChaseChange {
        explicit ChaseChange(std::int32_t distance = 0) : ChaseDistance(distance) {}
        std::int32_t ChaseDistance;  // whole metres
    };
    struct HpChange {
        explicit HpChange(std::int32_t addHp = 0) : AddHp(addHp) {}
        std::int32_t AddHp;
    };
    struct DoubleModeChange {
        explicit DoubleModeChange(std::int32_t grade = 0) : Grade(grade) {}
        std::int32_t Grade;
    };
    struct GameCoinChange {
        explicit GameCoinChange(std::int32_t coinNum = 0) : CoinNum(coinNum) {}
        std::int32_t CoinNum;
    };
    struct GamePropSkillChange {
        explicit GamePropSkillChange(std::int32_t propId = 0) : PropId(propId) {}
        std::int32_t PropId;
    };
    struct ClickProductBtnBuy {
        explicit ClickProductBtnBuy(std::string productName = {}) : ProductName(std::move(productName)) {}
        std::string ProductName;  // the "name" key of a product table row
    };
    struct RefreshSignInItem {};
    struct RefreshOnlineRewardItem {};
};

}  // namespace Brivo

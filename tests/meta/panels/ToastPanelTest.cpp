// The toast: messages open it and replace its text, each restarting the bar's clip; a message before
// the panel exists is lost. The icon lookup: main icons first, then common ones, else the
// transparent icon.
#include <string>

#include "PanelKit.h"

#include "engine/animation/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Text.h"
#include "framework/assetgroup/AssetsGroupProto.h"
#include "framework/event/EventKit.h"
#include "meta/app/App.h"
#include "meta/app/AppCoreSource.h"
#include "meta/app/Blackboard.h"
#include "core/messages/StandAloneMessages.h"
#include "meta/panels/ToastPanelMediator.h"
#include "meta/ui/UIKit.h"

namespace {

using Brivo::PopUpToastMessage;
using Brivo::ToastPanelMediator;
using Brivo::UIPanelType;

// Covers two separate things with two fixtures. ToastPanelTest opens the panel through its
// mediator, publishes PopUpToastMessage and reads the text and the bar's clip from the view,
// stepping frames to move the clip on. UIKitTest puts a Blackboard in the scene and, where a test
// needs icons, gives it an AppCoreSource with two groups. The lookups read those groups, and their
// sprites are told apart by the key of the texture behind them.
class ToastPanelTest : public panelkit::PanelTest {
protected:
    ToastPanelMediator* OpenToast() { return Open<ToastPanelMediator>(UIPanelType::MainPanel); }
    static std::string Shown(const ToastPanelMediator* toast) { return toast->View()->TxtMessage->text(); }
    static void Toast(const std::string& text) { MorvaneEvent::EventKit::Publish(PopUpToastMessage(text)); }
};

TEST_F(ToastPanelTest, ANewMessageReplacesTheTextAndStartsTheBarOver) {
    ToastPanelMediator* toast = OpenToast();
    ASSERT_NE(toast, nullptr);
    engine::Animation* bar = toast->View()->MessageBar.Get();
    ASSERT_NE(bar->clip, nullptr) << "the bar has a clip to show and hide it";
    EXPECT_FALSE(bar->isPlaying());

    Toast("No video available");
    EXPECT_EQ(Shown(toast), "No video available");
    EXPECT_TRUE(bar->isPlaying());
    // The clip has to pass 0.4 s in these frames; steps of 1/60 s would bring it to about 0.417 s.
    RunFrames(25);
    EXPECT_GT(bar->time(), 0.4f);
    EXPECT_GT(bar->transform()->localScale().x, 0.9f) << "the bar is up";

    Toast("Not enough role pieces");
    EXPECT_EQ(Shown(toast), "Not enough role pieces");
    // The clip stood beyond 0.4 s a moment ago, so a time near zero proves it was rewound and not
    // just left playing.
    EXPECT_LT(bar->time(), 0.05f) << "the second message cuts the first short";
    // Long enough for the restarted clip to run out. It hides the bar by scaling it down, so the
    // scale is what tells whether the bar can be seen.
    RunFrames(150);
    EXPECT_FALSE(bar->isPlaying()) << "the clip ends, the bar hidden";
    EXPECT_LT(bar->transform()->localScale().x, 0.05f);
}

TEST_F(ToastPanelTest, AMessageReopensAClosedToastButOneBeforeItExistsIsLost) {
    // Nothing listens yet and the message is not queued, so the panel opened next starts with an
    // empty text.
    Toast("lost");
    ToastPanelMediator* toast = OpenToast();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(Shown(toast), "");

    // Closing hides the panel but keeps its mediator alive and subscribed, which is why the same
    // pointer is still good below and the next message can reopen it.
    MorvaneUI::UIManger::ClosePanel<ToastPanelMediator>();
    Toast("A tip");
    EXPECT_TRUE(toast->IsVisible);
    EXPECT_EQ(Shown(toast), "A tip");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

class UIKitTest : public panelkit::PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        Brivo::AppCoreSource::RegisterType();
        // CoreSource is left unset here: the icon test fills it in, and the last test depends on
        // it being absent.
        engine::SceneObject::Create("Blackboard")->AddComponent<Brivo::Blackboard>()->Initialize();
    }
    // Names and textures are parallel lists, where entry i of one belongs to entry i of the other,
    // so both are pushed together.
    static std::shared_ptr<MorvaneAssetsGroup::AssetsGroupProto> Group(std::vector<std::pair<std::string, std::string>> icons) {
        auto group = std::make_shared<MorvaneAssetsGroup::AssetsGroupProto>();
        for (const auto& [name, key] : icons) {
            group->m_Paths.push_back(name);
            group->m_Objects.push_back(engine::AssetStore::Load<engine::Texture2D>(key));
        }
        return group;
    }
    // A null sprite and a sprite without a texture both read as "none", so a failed comparison
    // prints a word instead of crashing.
    static std::string KeyOf(const std::shared_ptr<engine::Sprite>& sprite) {
        return sprite && sprite->texture() ? sprite->texture()->key() : std::string("none");
    }
};

TEST_F(UIKitTest, IconsComeFromTheMainGroupThenTheCommonOneElseTransparent) {
    auto core = std::make_shared<Brivo::AppCoreSource>();
    // icon_both sits in both groups with different textures, so the key shows which group
    // answered: Site_SweetTown means main, Site_Plante would mean common. icon_nowhere is in
    // neither and ends at the ICON_ALPHA_0 entry, Site_YouLeYuan.
    core->MainIcons = Group({{"icon_diamond", "Sprites/Site_MiniTown.png"}, {"icon_both", "Sprites/Site_SweetTown.png"}});
    core->CommonIcons = Group({{"icon_both", "Sprites/Site_Plante.png"}, {"icon_chest", "Sprites/Site_FossilMuseum.png"},
                               {Brivo::UIKit::ICON_ALPHA_0, "Sprites/Site_YouLeYuan.png"}});
    Brivo::App::Blackboard()->CoreSource = core;

    struct Case {
        const char* name;
        std::string expected;
    };
    const Case cases[] = {
        {"icon_diamond", "Sprites/Site_MiniTown.png"},
        {"icon_both", "Sprites/Site_SweetTown.png"},
        {"icon_chest", "Sprites/Site_FossilMuseum.png"},
        {"icon_nowhere", "Sprites/Site_YouLeYuan.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KeyOf(Brivo::UIKit::GetIcon(c.name)), c.expected);
    }
    EXPECT_EQ(KeyOf(Brivo::UIKit::DiamondIcon()), "Sprites/Site_MiniTown.png");
    EXPECT_EQ(KeyOf(Brivo::UIKit::ChestCoinIcon()), "Sprites/Site_FossilMuseum.png");
    // Neither group holds an icon for this one, so the named helpers fall back to the transparent
    // icon just as GetIcon does.
    EXPECT_EQ(KeyOf(Brivo::UIKit::PassCardExpIcon()), "Sprites/Site_YouLeYuan.png");
    // GetCommonIcon neither looks in the main group nor falls back to the transparent icon,
    // although that icon is in the group it searches.
    EXPECT_EQ(KeyOf(Brivo::UIKit::GetCommonIcon("icon_diamond")), "none") << "each group by itself";
}

TEST_F(UIKitTest, WithoutCoreResourcesEveryLookupAnswersNone) {
    // The transparent icon comes from the core resources too, so without them even the fallback is
    // null and callers have to expect that.
    EXPECT_EQ(Brivo::UIKit::GetIcon("icon_diamond"), nullptr);
    EXPECT_EQ(Brivo::UIKit::GetAlphaIcon(), nullptr);
}

}  // namespace

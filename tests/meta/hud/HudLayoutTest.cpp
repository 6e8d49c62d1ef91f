// Where and how large the HUD draws its mission rows and stars once laid out: every slot of a cup,
// star-power or letter row at the size of its item template, side by side in row order with the
// row's spacing and its art apart from its neighbours', and a lit star covering its empty mark.
#include <string>
#include <vector>

#include "HudTestKit.h"

#include "engine/scene/Transform.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "meta/hud/LineItemMediator.h"
#include "core/messages/UIMessage.h"

namespace hudtest {
namespace {

using Brivo::UIMessage;
using MorvaneEvent::EventKit;

// A rectangle in the HUD's design units.
struct Box {
    // Edges follow a y-up plane, so top is the larger y and both sizes come out positive for an
    // upright, unmirrored rectangle.
    float left = 0, right = 0, bottom = 0, top = 0;
    float width() const { return right - left; }
    float height() const { return top - bottom; }
    float centreY() const { return (bottom + top) / 2.0f; }
};

// Adds measuring to the fixture. The scale is read through ui(), so a panel must be open before a
// box is taken.
class HudLayoutTest : public HudTest {
protected:
    // World units to design units, from the top area's authored width.
    float UnitsPerWorld() {
        // One horizontal ratio converts heights as well, which holds while the canvas scales x and
        // y alike. A top area authored 1000 units wide that spans 10 world units would give 100
        // design units per world unit.
        const engine::RectTransform* top = ui().TopArea.Get();
        const auto c = top->GetWorldCorners();
        return top->rect().width / (c[2].x - c[0].x);
    }
    // Corner 0 serves as the lower left and corner 2 as the upper right. Boxes of different items
    // can be compared because they share one world origin and one scale. rect is dereferenced, so
    // it must not be null.
    Box BoxOf(const engine::RectTransform* rect) {
        const float u = UnitsPerWorld();
        const auto c = rect->GetWorldCorners();
        return {c[0].x * u, c[2].x * u, c[0].y * u, c[2].y * u};
    }
    static const engine::RectTransform* Part(const engine::Transform* item, const std::string& name) {
        const engine::Transform* part = item ? item->Find(name) : nullptr;
        return part ? part->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    }
};

TEST_F(HudLayoutTest, EachRowDrawsItsSlotsAtTheirTemplateSizeSideBySide) {
    struct Case {
        int mapId;
        const char* row;
        std::size_t slots;  // items in the row, separators included
    };
    // The slot counts follow from the kit's map rows: ten cups and twelve star-power slots are the
    // third thresholds of rows 1 and 2, and the three words give 3 + 4 + 2 letters plus two
    // separators, 11.
    const Case cases[] = {{1, "cups", 10}, {2, "star power", 12}, {3, "words RUN-FAST-GO", 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // On the first pass there is no panel to close. Later passes close it first, so that the
        // widget is rebuilt for the new row.
        if (hud) Reopen(c.mapId);
        else Open(c.mapId);
        ASSERT_NE(hud, nullptr);
        RunFrames(2);
        struct Kind {
            const engine::RectTransform* item;  // the item template
            const char* art;                    // its part drawn while empty
        };
        const Kind cup{ui().GoldCupItem.Get(), "ImgGoldHide"};
        const Kind star{ui().StarPowerItemRectTransform.Get(), "ImgStarPowerHide"};
        const Kind letter{ui().LetterItemRectTransform.Get(), "ImgLetterHide"};
        const Kind line{ui().LineItemRectTransform.Get(), "ImgLine"};
        const engine::RectTransform* list = c.mapId == 1   ? ui().GoldCupListRectTransform.Get()
                                            : c.mapId == 2 ? ui().StarPowerListRectTransform.Get()
                                                           : ui().PlotScrollListRectTransform.Get();
        ASSERT_NE(list, nullptr);
        const auto* layout = list->gameObject()->GetComponent<engine::HorizontalOrVerticalLayoutGroup>();
        ASSERT_NE(layout, nullptr);
        const engine::Transform* items = list->transform();
        ASSERT_EQ(items->childCount(), c.slots);

        Box previous, previousArt;
        for (std::size_t i = 0; i < items->childCount(); ++i) {
            SCOPED_TRACE(i);
            const engine::Transform* item = items->GetChild(i);
            // Letters and separators are siblings in one list, so the component tells which
            // template an item of the word row is measured against.
            const bool separator = item->gameObject()->GetComponent<Brivo::LineItemMediator>() != nullptr;
            const Kind& kind = c.mapId == 1 ? cup : c.mapId == 2 ? star : separator ? line : letter;
            const Box box = BoxOf(item->gameObject()->GetComponent<engine::RectTransform>());
            const Box art = BoxOf(Part(item, kind.art));
            const Box templateArt = BoxOf(Part(kind.item->transform(), kind.art));
            // The template's rect is already in design units and needs no conversion. The
            // tolerance takes up the rounding of the world corners.
            EXPECT_NEAR(box.width(), kind.item->rect().width, 0.01f);
            EXPECT_NEAR(box.height(), kind.item->rect().height, 0.01f);
            EXPECT_NEAR(art.width(), templateArt.width(), 0.01f);
            EXPECT_NEAR(art.height(), templateArt.height(), 0.01f);
            // Matching the template would also hold for two empty boxes, so the width must be
            // above zero too.
            EXPECT_GT(art.width(), 0.0f);
            // An empty separator is drawn faint, so any alpha counts.
            const auto* image = Part(item, kind.art)->gameObject()->GetComponent<engine::Image>();
            EXPECT_TRUE(image && image->isActiveAndEnabled() && image->drawnColor().w > 0.0f);
            if (i > 0) {
                // With a spacing of 10, a slot ending at 110 puts the left edge of the next one at
                // 120.
                EXPECT_NEAR(box.left, previous.right + layout->spacing(), 0.01f) << "next to the slot before";
                EXPECT_GT(art.left, previousArt.right) << "its art apart from the art before";
                EXPECT_NEAR(box.centreY(), previous.centreY(), 0.01f) << "on one line";
            }
            previous = box;
            previousArt = art;
        }
    }
}

TEST_F(HudLayoutTest, ALitStarCoversItsEmptyMarkAndTheOthersStayEmpty) {
    ASSERT_NE(Open(0), nullptr);
    EventKit::Publish(UIMessage::ChaseChange(350));
    RunFrames(2);
    const engine::Transform* row = ui().Star.Get()->transform();
    ASSERT_EQ(row->childCount(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const engine::Transform* star = row->GetChild(i);
        // Child 0 of a star is its lit mark, while the star's own rectangle stands for the empty
        // mark beneath it.
        const auto* mark = star->GetChild(0)->gameObject()->GetComponent<engine::Image>();
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(Drawn(mark), i == 0) << "one star at 350 m of 300/600/1000";
        if (i != 0) continue;
        const Box lit = BoxOf(mark->rectTransform());
        const Box empty = BoxOf(star->gameObject()->GetComponent<engine::RectTransform>());
        EXPECT_NEAR(lit.width(), empty.width(), 0.01f);
        EXPECT_NEAR(lit.left, empty.left, 0.01f);
        EXPECT_NEAR(lit.bottom, empty.bottom, 0.01f);
        EXPECT_GT(lit.width(), 0.0f);
        // Drawn accepts half opacity, but a covering star must be fully opaque or the empty mark
        // would show through.
        EXPECT_FLOAT_EQ(mark->drawnColor().w, 1.0f);
    }
}

}  // namespace
}  // namespace hudtest

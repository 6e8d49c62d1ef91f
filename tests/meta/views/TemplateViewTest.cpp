// The game's UI templates fill every field of their views, and the checked-in templates and views
// are exactly what tools/ui/generate.py writes.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "../ui/RealUiKit.h"
#include "ViewTable.h"

#include "engine/assets/TemplateAsset.h"
#include "tests/engine/platform/TempFolder.h"
#include "ui/UIPackage.h"

namespace {

namespace fs = std::filesystem;

// Checks the UI templates from two sides: that they fit the view classes that read them, and that
// the checked-in output matches a new run of the generator. For the first, FromPackage or FromFile
// loads a template and hands its root's node list to ExpectFilled, which builds the view and looks
// for null fields. For the second, the generator writes into a temporary folder, which is compared
// with this source root in both directions.
const fs::path kRepo = BRIVO_SOURCE_DIR;

// Binary mode keeps line endings as they are, so the comparison is byte for byte. A file that
// can't be opened reads as an empty string, just like an empty file, so callers check that it
// exists first.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class TemplateViewTest : public realui::RealUiTest {
protected:
    // The node list on the root of a package's template; none (with a failure) when it is missing.
    MorvaneUI::UIObject* FromPackage(const std::string& package, const std::string& source) {
        std::string error;
        auto p = engine::AssetStore::LoadBuiltin<MorvaneUI::UIPackage>(package, &error);
        EXPECT_TRUE(p) << error;
        // EXPECT_TRUE above does not leave the function, so null has to be handled here. For a
        // missing source the failure is recorded by ExpectFilled, which asserts that the pointer
        // it gets is not null.
        if (!p || !p->Get(source)) return nullptr;
        packages_.push_back(p);
        engine::Transform* root = p->Get(source)->root();
        return root ? root->gameObject()->GetComponent<MorvaneUI::UIObject>() : nullptr;
    }
    MorvaneUI::UIObject* FromFile(const std::string& key) {
        std::string error;
        auto t = engine::AssetStore::Load<engine::TemplateAsset>(key, &error);
        EXPECT_TRUE(t) << error;
        if (!t) return nullptr;
        templates_.push_back(t);
        engine::Transform* root = t->root();
        return root ? root->gameObject()->GetComponent<MorvaneUI::UIObject>() : nullptr;
    }

    // Instantiated once per view type V, which must have kNodeCount and a viewtable::Table entry.
    // It returns void because the ASSERT macros leave with a plain return.
    template <class V>
    static void ExpectFilled(MorvaneUI::UIObject* ui) {
        ASSERT_NE(ui, nullptr);
        // Comes before CreateView, so a view is built only from a list of the length it expects; 5
        // nodes for a view of 6 stop here.
        ASSERT_EQ(ui->Nodes.size(), V::kNodeCount);
        std::unique_ptr<V> cache;
        for (const viewtable::Field& f : viewtable::Table<V>::Fields(*ui->CreateView(cache)))
            EXPECT_NE(f.second, nullptr) << f.first;
    }

    // The From functions return raw pointers into these assets, so the fixture holds the assets
    // until the test ends.
    std::vector<std::shared_ptr<MorvaneUI::UIPackage>> packages_;
    std::vector<std::shared_ptr<engine::TemplateAsset>> templates_;
};

TEST_F(TemplateViewTest, EveryTemplateFillsEveryFieldOfItsView) {
    using namespace MorvaneUIExport;
    struct Case {
        const char* package;
        const char* source;
        // A std::function lets the instantiations of ExpectFilled for different views sit in one
        // table.
        std::function<void(MorvaneUI::UIObject*)> check;
    };
    const Case cases[] = {
        {"MainPanel_UIPackage", "MainPanel", ExpectFilled<MainPanel>},
        {"MainPanel_UIPackage", "LevelProgressItem", ExpectFilled<LevelProgressItem>},
        {"MainPanel_UIPackage", "ToastPanel", ExpectFilled<ToastPanel>},
        {"GamePanel_UIPackage", "GamePanel", ExpectFilled<GamePanel>},
        // The loading panel's mediator reads it through the LevelingPanel view.
        {"LevelLoadingPanel_UIPackage", "LevelLoadingPanel", ExpectFilled<LevelLoadingPanel>},
        {"LevelLoadingPanel_UIPackage", "LevelLoadingPanel", ExpectFilled<LevelingPanel>},
        {"GameOpenExplainPanel_UIPackage", "GameOpenExplainPanel", ExpectFilled<GameOpenExplainPanel>},
        {"RevivePanel_UIPackage", "RevivePanel", ExpectFilled<RevivePanel>},
        {"PausePanel_UIPackage", "PausePanel", ExpectFilled<PausePanel>},
        {"SettlementPanel_UIPackage", "SettlementPanel", ExpectFilled<SettlementPanel>},
        {"SignInPanel_UIPackage", "SignInPanel", ExpectFilled<SignInPanel>},
        {"SignInPanel_UIPackage", "SignInItem", ExpectFilled<SignInItem>},
        // The big card is read through the small card's view.
        {"SignInPanel_UIPackage", "SignInBigItem", ExpectFilled<SignInItem>},
        {"OnlineRewardPanel_UIPackage", "OnlineRewardPanel", ExpectFilled<OnlineRewardPanel>},
        {"OnlineRewardPanel_UIPackage", "OnlineRewardItem", ExpectFilled<OnlineRewardItem>},
        {"SettingPanel_UIPackage", "SettingPanel", ExpectFilled<SettingPanel>},
        {"NetworkErrorPanel_UIPackage", "NetworkErrorPanel", ExpectFilled<NetworkErrorPanel>},
        {"SkinPanel_UIPackage", "SkinPanel", ExpectFilled<SkinPanel>},
        {"SkinPanel_UIPackage", "SkinItem", ExpectFilled<SkinItem>},
        {"MapPanel_UIPackage", "MapPanel", ExpectFilled<MapPanel>},
        {"MapPanel_UIPackage", "MapItem", ExpectFilled<MapItem>},
        {"ShopPanel_UIPackage", "ShopPanel", ExpectFilled<ShopPanel>},
        {"ShopPanel_UIPackage", "GemBundle", ExpectFilled<GemBundle>},
        {"ShopPanel_UIPackage", "GemCard", ExpectFilled<GemCard>},
        {"CoinExchangePanel_UIPackage", "CoinExchangePanel", ExpectFilled<CoinExchangePanel>},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.package) + " / " + c.source);
        // A failed assertion inside check leaves only that call, so the remaining templates are
        // still tried.
        c.check(FromPackage(c.package, c.source));
    }
    SCOPED_TRACE("splash");
    ExpectFilled<SplashPanel>(FromFile("UI/SplashPanel/SplashPanel.prefab"));
}

TEST(UiGenerator, RunningItAgainChangesNoFile) {
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    testing_support::TempFolder out;
    // The quotes keep a path with spaces as one argument, and --out sends the result to the
    // temporary folder instead of the source tree.
    const std::string command = "python3 \"" + (kRepo / "tools/ui/generate.py").string() + "\" --out \"" + out.path() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::size_t compared = 0;
    for (const auto& e : fs::recursive_directory_iterator(out.path())) {
        if (!e.is_regular_file()) continue;
        const fs::path relative = fs::relative(e.path(), out.path());
        SCOPED_TRACE(relative.string());
        // Must precede Read, which would show a missing file as an empty one.
        ASSERT_TRUE(fs::exists(kRepo / relative)) << "generated but not checked in";
        // Comparing inside EXPECT_TRUE keeps the text of both files out of the failure message;
        // the trace already names the file.
        EXPECT_TRUE(Read(kRepo / relative) == Read(e.path())) << "checked-in file differs from the generator's";
        ++compared;
    }
    // Without this, a generator that succeeds but writes nothing would pass, as the loop would
    // have nothing to compare.
    EXPECT_GT(compared, 0u);
    // The loop above can't notice a checked-in view that the generator no longer writes, so this
    // one goes from the source tree to the output. It looks at the direct entries of meta/views
    // only.
    for (const auto& e : fs::directory_iterator(kRepo / "meta/views")) {
        SCOPED_TRACE(e.path().filename().string());
        EXPECT_TRUE(fs::exists(fs::path(out.path()) / "meta/views" / e.path().filename())) << "a view the generator does not write";
    }
}

}  // namespace

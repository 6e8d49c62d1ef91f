// The shipped effect templates: every effect the game plays has one, it is exactly what
// tools/effects/generate.py writes, and it loads as an effect the pools can hand out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/enums/EffectTemplates.h"
#include "app/resources/ResLoad.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "game/RegisterGameTypes.h"
#include "level/effects/EffectPlayer.h"
#include "tests/app/resources/support/AssetTestSupport.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRepo = BRIVO_SOURCE_DIR;

// Binary mode keeps line endings as they are, so the comparison is byte for byte. A file that
// can't be opened reads as an empty string, which is why the test checks that the generated file
// exists before comparing.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(EffectGenerator, RunningItAgainChangesNoFile) {
    // A machine without python3 skips the test instead of failing it.
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    // The generator writes into a temporary folder, so the checked-in files are only read.
    testing_support::TempFolder out;
    const std::string command =
        "python3 \"" + (kRepo / "tools/effects/generate.py").string() + "\" --out \"" + out.path() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const fs::path generated = fs::path(out / "Prefabs/Effects");
    for (const auto& e : fs::directory_iterator(kRepo / "content/Prefabs/Effects")) {
        SCOPED_TRACE(e.path().filename().string());
        ASSERT_TRUE(fs::exists(generated / e.path().filename())) << "checked in but not generated";
        // Comparing inside EXPECT_TRUE keeps both whole files out of the failure message; the
        // trace names the file.
        EXPECT_TRUE(Read(e.path()) == Read(generated / e.path().filename())) << "checked-in file differs from the generator's";
    }
}

class EffectTemplates : public apptest::AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        Brivo::RegisterGameTypes();
        UseGameContent();
    }
};

TEST_F(EffectTemplates, EveryEffectLoadsWithItsPlayerAndParticles) {
    using Brivo::EffectTemplates;
    std::vector<std::string> keys;
    // Value 0 is left out and MAX only marks the end. An effect added to the enum before MAX is
    // checked here without touching the test.
    for (int i = 1; i < static_cast<int>(EffectTemplates::MAX); ++i)
        keys.push_back(Brivo::ResLoad::GetEffectTemplatePath(static_cast<EffectTemplates>(i)) + ".prefab");
    // The enum loop does not supply this key, so it is added by hand.
    keys.push_back("Prefabs/Effects/Effect_SuperHero_Landing_Land.prefab");  // the flight's landing
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        std::string error;
        auto templ = engine::AssetStore::Load<engine::TemplateAsset>(key, &error);
        ASSERT_TRUE(templ && templ->root()) << error;
        // The player is looked for on the template's root object itself; one placed on a child
        // would not be found.
        const auto* player = templ->root()->gameObject()->GetComponent<Brivo::EffectPlayer>();
        ASSERT_TRUE(player);
        ASSERT_FALSE(player->ParticleSystems.empty());
        for (const auto& ps : player->ParticleSystems) {
            // Stops on an unset reference before the lines below follow it.
            ASSERT_TRUE(ps.Get());
            // The player starts its systems; one that plays by itself would fire when a pool fills.
            EXPECT_FALSE(ps.Get()->playOnAwake);
            // A looping system passes without bursts, while a one-shot needs at least one.
            EXPECT_TRUE(ps.Get()->loop || !ps.Get()->bursts.empty()) << "emits nothing";
        }
        // An effect must either be marked Indefinite or have a duration above zero.
        EXPECT_TRUE(player->Indefinite || player->Duration > 0.0f) << "never ends";
    }
    // Also catches errors that were logged although the template still loaded.
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

}  // namespace

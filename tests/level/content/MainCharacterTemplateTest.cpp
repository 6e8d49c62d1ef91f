// The shipped player template: every movement mode the facade can switch to has the standing
// capsule, so the mover has a collider to sweep whichever mode is active.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/SceneObject.h"
#include "game/RegisterGameTypes.h"
#include "runmodes/SuperFlyer.h"
#include "runner/GeneralRunner.h"
#include "tests/app/resources/support/AssetTestSupport.h"

namespace {

class MainCharacterTemplate : public apptest::AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        Brivo::RegisterGameTypes();
        UseGameContent();
    }
};

TEST_F(MainCharacterTemplate, EveryModeStandsOnTheEnabledCapsule) {
    std::string error;
    auto templ = engine::AssetStore::Load<engine::TemplateAsset>("Prefabs/MainCharacter.prefab", &error);
    ASSERT_TRUE(templ && templ->root()) << error;
    engine::SceneObject* root = templ->root()->gameObject();
    // Disabled capsules are passed over. If several were enabled, the last one found would be
    // kept, and the modes would have to refer to that one.
    const engine::CapsuleCollider* stand = nullptr;
    for (auto* c : root->GetComponents<engine::CapsuleCollider>())
        if (c->enabled()) stand = c;
    ASSERT_TRUE(stand);
    // A mode missing from the template gives a null entry, which the loop asserts on before using
    // it. A new movement mode is checked only once it is added to this list.
    const Brivo::BaseMovementController* modes[] = {root->GetComponent<Brivo::GeneralRunner>(),
                                                    root->GetComponent<Brivo::SuperFlyer>()};
    for (const auto* mode : modes) {
        ASSERT_TRUE(mode);
        SCOPED_TRACE(std::string(mode->typeName()));
        // This compares pointers: each mode must refer to that very component, and another capsule
        // of the same size would fail.
        EXPECT_EQ(mode->StandCollider.Get(), stand);
    }
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

}  // namespace

#pragma once
// The registry of the game's own content: the ResLoad template of the pack, instantiated, with the
// load queues the start-up makes.
#include "app/resources/ResLoad.h"
#include "app/root/RegisterAppRootComponents.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/scene/SceneObject.h"
#include "tests/app/resources/support/AssetTestSupport.h"

namespace apptest {

class GameRegistryTest : public AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        UseGameContent();
        // The character models the registry's records name carry the app root's attachment markers.
        Brivo::RegisterAppRootComponents();
        Varnel::ResLoadBase::CreateAsyncLoadQueues();
    }

    // The authored registry object; its first frame starts the first load.
    Brivo::ResLoad* Instantiate() {
        std::string error;
        auto prefab = engine::AssetStore::Load<engine::TemplateAsset>("Prefabs/Init/ResLoad.prefab", &error);
        EXPECT_TRUE(prefab) << error;
        if (!prefab) return nullptr;
        engine::SceneObject* object = prefab->Instantiate();
        return object ? object->GetComponent<Brivo::ResLoad>() : nullptr;
    }
};

}  // namespace apptest

// The character's appearance on the shipped models: markers become attachment points, the seven
// material slots, the menu-to-scene light blend, dressing by accessory, accessories and the scooter
// loaded by key, and a vehicle mounted and removed again.
#include <gtest/gtest.h>

#include <functional>

#include "core/objects/ObjectGlobalInfoBase.h"
#include "app/resources/ResLoadBase.h"
#include "app/resources/AsyncLoadQueue.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/RegisterGameTypes.h"
#include "playerdata/tables/AccessoriesAsset.h"
#include "playerdata/tables/CharacterInfoAsset.h"
#include "playerdata/tables/CharacterModelAsset.h"
#include "level/effects/EffectPlayer.h"
#include "scenes/cameras/RigRunCameras.h"
#include "scenes/menu/MainMenuCamera.h"
#include "tests/runner/FacadeRig.h"

namespace {

using Brivo::AccessoryType;
using Brivo::MainMenuCamera;
using Brivo::VehicleType;
using Character = Brivo::Enums::Character;
using facadetest::MainCharacterController;

// The controller expected on the animator while the character is on foot, both after dressing and
// after a vehicle is taken away.
constexpr const char* kRunController = "Animation/Brennic/MainCharacter.controller";
// Set as the model's vehicle controller in the mounting test. It has to differ from the running
// one, or the swap and the swap back could not be told apart.
constexpr const char* kOtherController = "Animation/Human/MainCharacter.overrideController";

// Depth first, the root itself included, and the first match wins when a name occurs twice. A null
// root or an absent name gives null, so a caller that dereferences the result at once relies on
// the name being in the model.
engine::Transform* Find(engine::Transform* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->gameObject()->name() == name) return root;
    for (std::size_t i = 0; i < root->childCount(); ++i)
        if (engine::Transform* found = Find(root->GetChild(i), name)) return found;
    return nullptr;
}

// The skinned renderer is preferred and a plain mesh renderer is the fallback, so bodies, springs
// and accessories go through one helper. The result is null when the object has neither; t itself
// must not be null.
engine::Renderer* RendererOf(engine::Transform* t) {
    if (auto* skinned = t->gameObject()->GetComponent<engine::SkinnedMeshRenderer>()) return skinned;
    return t->gameObject()->GetComponent<engine::MeshRenderer>();
}

// Compares all four components, each with a difference strictly below 1e-5. A NaN in either vector
// makes the comparison false, so a broken normalisation cannot pass.
bool Near(glm::vec4 a, glm::vec4 b) { return glm::all(glm::lessThan(glm::abs(a - b), glm::vec4(1e-5f))); }

// Fixture for one character under a player. A test calls Dress first, then lets the controller
// fill its material slots through InitMaterials or HandleCharacterAppearance, and uses LoadFrame
// or FramesUntil to carry asynchronous loads forward.
class Appearance : public facadetest::FacadeRig {
protected:
    // The base runs first because the registry and tuning filled below come from it. A failed
    // ASSERT ends SetUp early; gtest then skips the test body but still runs TearDown.
    void SetUp() override {
        FacadeRig::SetUp();
        Brivo::RegisterGameTypes();
        std::string error;
        registry->characterInfoAsset =
            engine::AssetStore::Load<Brivo::CharacterInfoAsset>("ScriptObjectAssets/CharacterInfoAsset.asset", &error);
        ASSERT_TRUE(registry->characterInfoAsset) << error;
        registry->accessoriesAsset = engine::AssetStore::Load<Brivo::AccessoriesAsset>("ScriptObjectAssets/AccessoriesAsset.asset", &error);
        ASSERT_TRUE(registry->accessoriesAsset) << error;
        // The mounting test reads these back from the character's visuals: a tilt of -10 degrees
        // about x and a height of 0.35.
        tuning->stuntVehicleSettings.vehicleInfos = {{VehicleType::Scooter, -10, 0.35f}};
        // LoadFrame dereferences the queue, so it has to exist before any test waits for a load.
        Varnel::ResLoadBase::CreateAsyncLoadQueues();
        engine::AssetStore::SetDeterministicFrames(1);
        // A unit direction along x and a colour with three different channels, so that a negated,
        // swapped or half-blended value shows in the expectations.
        MainMenuCamera::MainMenuLightDir = {1, 0, 0, 0};
        MainMenuCamera::MainMenuLightColor = {1, 0.5f, 0, 1};
        MainMenuCamera::MainMenuAmbient = {0.2f, 0.2f, 0.2f, 1};
        // The run reads the menu's light through the rig's side of its context.
        Brivo::RigRunCameras::HandToRun();
    }
    // The menu light lives in static members that outlast the fixture, so it is cleared here to
    // keep it from reaching the next test. The rig's side is taken back before that, and the base
    // goes last.
    void TearDown() override {
        Brivo::RigRunCameras::TakeFromRun();
        MainMenuCamera::MainMenuLightDir = {};
        MainMenuCamera::MainMenuLightColor = {};
        MainMenuCamera::MainMenuAmbient = {};
        FacadeRig::TearDown();
    }

    // The shipped model of the character under the player, its points bound by name.
    void Dress(Character character) {
        // The same lookup the tests use to reach the model's golden and cape materials.
        const Brivo::CharacterModelAsset* model = MainCharacterController::ModelAssetOf(character);
        ASSERT_TRUE(model && model->model);
        engine::Transform* visuals = model->model->Instantiate(player->transform())->transform();
        player->currentCharacter = character;
        player->Visuals = visuals;
        // The body is the first child of the model's root, and the material tests read their
        // renderer from it; the animator sits on the root itself.
        player->MainModel = visuals->GetChild(0);
        player->MyAnimator = visuals->gameObject()->GetComponent<engine::Animator>();
        player->CapeParent = Find(visuals, "CapeParent");
        player->GasMaskParent = Find(visuals, "GasMaskParent");
        player->VehicleParent = Find(visuals, "VehicleParent");
        // Unlike the three parents above, the two jump items are dereferenced straight from the
        // search, so a model must contain both names to be dressed here.
        player->ItemHighJumpLeft = Find(visuals, "Item_High_Jump_Left")->gameObject()->GetComponent<engine::Animator>();
        player->ItemHighJumpRight = Find(visuals, "Item_High_Jump_Right")->gameObject()->GetComponent<engine::Animator>();
        // Two objects are needed: the controller is given the outer one, while the sliding offset
        // is read from its first child, the blob.
        engine::SceneObject* shadow = engine::SceneObject::Create("Shadow");
        engine::SceneObject::Create("Blob")->transform()->SetParent(shadow->transform(), false);
        player->Shadow = shadow->transform();
    }
    // Antenna and head accessory are parts some models have; these are plain boxes on the head.
    void GiveHeadParts() {
        // Call after Dress, since the parts hang on MainModel. The name decides which of the two
        // controller members receives the new part.
        for (const char* name : {"Antenna", "HeadAccessory"}) {
            engine::SceneObject* part = engine::SceneObject::Create(name);
            part->transform()->SetParent(player->MainModel.Get(), false);
            (std::string(name) == "Antenna" ? player->Antenna : player->HeadAccessory) = part->transform();
        }
    }
    // One frame of the game followed by one round of the load queue, which the tests drive by
    // hand, Update before LateUpdate.
    void LoadFrame() {
        Frame();
        Varnel::ResLoadBase::asyncLoadQueue->Update();
        Varnel::ResLoadBase::asyncLoadQueue->LateUpdate();
    }
    // The condition is tested before each frame, so nothing runs if it already holds. Running out
    // of frames is not reported here: with the default, 30 frames pass and the function returns,
    // so callers check the outcome themselves afterwards.
    void FramesUntil(const std::function<bool()>& done, int max = 30) {
        for (int i = 0; i < max && !done(); ++i) LoadFrame();
    }
    // The handle is valid from the request until the load ends, whether it succeeded or not; a
    // finished loader therefore says nothing about an accessory being worn.
    bool LoaderRunning() const { return player->AccessoryLoaderHandle.IsValid(); }
    // The slot must hold a material, as there is no null check; tests look at slots they know to
    // be filled.
    glm::vec4 LightOf(int slot) const { return player->materials[static_cast<std::size_t>(slot)]->GetVector("_LightDirection"); }
};

// Builds a preview of each character through LevelManager instead of Dress, because Dress binds
// the points by name itself and would hide a marker that was not turned into a point.
TEST_F(Appearance, EveryMarkerOfAShippedModelBecomesItsAttachmentPoint) {
    using Point = std::function<engine::Transform*(MainCharacterController&)>;
    // Pairs a marker's name with the controller member it must end up in. The jump items are held
    // as animators, so their entries step to the transform and pass null on when the member is
    // empty.
    const std::pair<const char*, Point> points[] = {
        {"BackpackBone", [](MainCharacterController& c) { return c.BackpackBone.Get(); }},
        {"RightHand", [](MainCharacterController& c) { return c.RightHand.Get(); }},
        {"LeftHand", [](MainCharacterController& c) { return c.LeftHand.Get(); }},
        {"GasMaskParent", [](MainCharacterController& c) { return c.GasMaskParent.Get(); }},
        {"CapeParent", [](MainCharacterController& c) { return c.CapeParent.Get(); }},
        {"VehicleParent", [](MainCharacterController& c) { return c.VehicleParent.Get(); }},
        {"Item_High_Jump_Left", [](MainCharacterController& c) { return c.ItemHighJumpLeft ? c.ItemHighJumpLeft->transform() : nullptr; }},
        {"Item_High_Jump_Right", [](MainCharacterController& c) { return c.ItemHighJumpRight ? c.ItemHighJumpRight->transform() : nullptr; }},
    };
    // Characters are numbered from 1 to 5 here; a character added beyond that needs the bound
    // raised.
    for (int c = 1; c <= 5; ++c) {
        const auto character = static_cast<Character>(c);
        SCOPED_TRACE(Brivo::Enums::ToString(character));
        engine::Transform* preview = Brivo::LevelManager::InstantiatePlayer(character, AccessoryType::None, false);
        ASSERT_TRUE(preview) << log.All();
        auto* controller = preview->gameObject()->GetComponent<MainCharacterController>();
        for (const auto& [name, point] : points) {
            SCOPED_TRACE(name);
            engine::Transform* t = point(*controller);
            ASSERT_TRUE(t);
            // Comparing names, not just testing for null, catches two markers bound to each
            // other's members, such as the left and right hand exchanged.
            EXPECT_EQ(t->gameObject()->name(), name);
        }
        EXPECT_FALSE(controller->ItemHighJumpLeft->gameObject()->activeSelf()) << "items wait for the power-up";
        EXPECT_TRUE(controller->Visuals->gameObject()->GetComponentsInChildren<Varnel::ObjectGlobalInfoBase>(true).empty())
            << "the markers are removed";
        // Removed at once so that the next character's preview is built without this one beside
        // it.
        engine::SceneObject::DestroyImmediate(preview->gameObject());
    }
    // Checked after the loop, so an error logged for any of the characters fails the test.
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

// Follows the materials from the renderers through originalMaterials, which keeps the sources, to
// materials, which holds the copies that the light is written to.
TEST_F(Appearance, TheSlotsHoldPrivateCopiesAndSlotsOfOneSourceShareTheirCopy) {
    Dress(Character::Roduredo);
    // Read before dressing, because dressing puts the copy on the renderer and the source could no
    // longer be found there.
    const auto bodySource = RendererOf(player->MainModel.Get())->sharedMaterial();
    player->HandleCharacterAppearance(0, Character::Roduredo, AccessoryType::None, true);
    ASSERT_EQ(player->materials.size(), 7u);
    ASSERT_EQ(player->originalMaterials.size(), 7u);
    EXPECT_EQ(player->originalMaterials[0], bodySource);
    ASSERT_TRUE(player->materials[0]);
    EXPECT_NE(player->materials[0], bodySource) << "a private copy";
    // The renderer must show the very object in the slot, otherwise light written to the slot
    // would not be seen on the body.
    EXPECT_EQ(RendererOf(player->MainModel.Get())->sharedMaterial(), player->materials[0]);
    // Both pogostick springs come from one material, so they share one copy.
    engine::Transform* leftSpring = player->ItemHighJumpLeft->transform()->GetChild(1);
    // Asserted first because two empty slots would also be equal, and the sharing check would pass
    // without any copy.
    ASSERT_TRUE(player->materials[3]);
    EXPECT_EQ(player->materials[3], player->materials[4]);
    EXPECT_EQ(RendererOf(leftSpring)->sharedMaterial(), player->materials[3]);
    // Empty slots stay in the list as null, which keeps the indices fixed: 0 is the body, 3 and 4
    // the springs. Slot 6 is empty because no accessory is worn yet.
    for (int slot : {1, 2, 5, 6}) EXPECT_FALSE(player->materials[static_cast<std::size_t>(slot)]) << slot << " has no renderer";
    // The menu light reaches every slot, negated.
    EXPECT_TRUE(Near(LightOf(0), {-1, 0, 0, 0}));
    // The colour arrives unchanged; only the direction changes its sign on the way to the shader.
    EXPECT_TRUE(Near(player->materials[3]->GetColor("_LightColor"), MainMenuCamera::MainMenuLightColor));
    // The offset that belongs to a blend progress of 0, as the level start test shows with its
    // first case.
    EXPECT_FLOAT_EQ(player->Shadow->GetChild(0)->localPosition().z, -0.37f);
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

// Calls the blend with fixed progress values, so the expected light and shadow can be worked out
// by hand without running frames.
TEST_F(Appearance, TheLevelStartBlendsFromTheMenuLightAndSlidesTheShadow) {
    Dress(Character::Yolvar);
    // Fills the slots without the rest of the dressing; the blend needs no more than materials to
    // write to.
    player->InitMaterials();
    const glm::vec4 sceneDir{0, -1, 0, 0};
    const glm::vec4 sceneColor{0, 0, 1, 1};
    const glm::vec4 sceneAmbient{0.6f, 0.6f, 0.6f, 1};
    // Halfway between (1, 0, 0) and (0, -1, 0) lies (0.5, -0.5, 0). Normalised that is (h, -h, 0)
    // with h about 0.707, and the shader gets it negated as (-h, h, 0).
    const float h = std::sqrt(0.5f);
    // The shadow follows -0.37 * (1 - elapsed): 0.5 gives -0.185, 1.5 gives +0.185 and -1 gives
    // -0.74. The light's progress is held between 0 and 1, so -1 yields the menu's light and 1.5
    // the scene's. At 0.5 the colour is the plain mean, (0.5, 0.25, 0.5, 1).
    const struct {
        float elapsed;
        glm::vec4 shaderDir, color;
        float shadowZ;
    } cases[] = {
        {0, {-1, 0, 0, 0}, {1, 0.5f, 0, 1}, -0.37f},
        {0.5f, {-h, h, 0, 0}, {0.5f, 0.25f, 0.5f, 1}, -0.185f},
        {1, {0, 1, 0, 0}, {0, 0, 1, 1}, 0},
        // The light stops at the scene's; the shadow goes on by the progress as given.
        {1.5f, {0, 1, 0, 0}, {0, 0, 1, 1}, 0.185f},
        {-1, {-1, 0, 0, 0}, {1, 0.5f, 0, 1}, -0.74f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elapsed);
        player->SetLightingValuesLerpFromMenu(sceneDir, sceneColor, sceneAmbient, c.elapsed);
        EXPECT_TRUE(Near(LightOf(0), c.shaderDir)) << LightOf(0).x << " " << LightOf(0).y;
        EXPECT_TRUE(Near(player->materials[0]->GetColor("_LightColor"), c.color));
        EXPECT_NEAR(player->Shadow->GetChild(0)->localPosition().z, c.shadowZ, 1e-5f);
    }
    // Opposite directions blend through nothing: the zero vector, not a division by zero.
    player->SetLightingValuesLerpFromMenu(-MainMenuCamera::MainMenuLightDir, sceneColor, sceneAmbient, 0.5f);
    // An exact comparison is right here, since the two halves cancel completely. A NaN from
    // normalising a zero vector would fail it.
    EXPECT_EQ(LightOf(0), glm::vec4(0.0f));

    player->Shadow.Reset();
    // The call before left the direction at zero, so the scene's direction seen below can only
    // come from this call, made without a shadow.
    player->SetLightingValuesLerpFromMenu(sceneDir, sceneColor, sceneAmbient, 1);
    EXPECT_TRUE(log.Has("Shadow MyTransform was null. Handled error."));
    EXPECT_TRUE(Near(LightOf(0), {0, 1, 0, 0})) << "the light still arrives";
}

TEST_F(Appearance, DressingShowsHeadPartsAndSetsTheBodyAndEyesByAccessory) {
    // An accessory's row is its enum value less one, since None has no row. The flag is set here
    // so that the test does not depend on which shipped accessory hides the antenna.
    registry->accessoriesAsset->Accessories[static_cast<int>(AccessoryType::Sunglasses) - 1].AppearanceFlags =
        Brivo::Enums::AccessoryAppearanceFlags::HideAntenna;
    Dress(Character::Roduredo);
    GiveHeadParts();
    // The order matters: Sunglasses hide the antenna, and None must then bring it back instead of
    // leaving it as it was. COUNT has no accessory behind it and has to be handled like one
    // without flags.
    const struct {
        AccessoryType accessory;
        bool antenna;
    } cases[] = {{AccessoryType::Sunglasses, false}, {AccessoryType::None, true}, {AccessoryType::COUNT, true}, {AccessoryType::Crown, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Brivo::Enums::ToString(c.accessory));
        player->HandleCharacterAppearance(0, Character::Roduredo, c.accessory, true);
        EXPECT_EQ(player->Antenna->gameObject()->activeSelf(), c.antenna);
        EXPECT_FALSE(player->HeadAccessory->gameObject()->activeSelf());
    }
    // The visor hides the eyes and their lids; the animator hears it.
    player->HandleCharacterAppearance(0, Character::Roduredo, AccessoryType::Aeon_Visor, false);
    engine::Animator* animator = player->MyAnimator.Get();
    EXPECT_TRUE(animator->GetBool("RemoveEyelids"));
    EXPECT_TRUE(animator->GetBool("RemoveEyes"));
    // A third eyelid flag that must stay off, which shows that the visor removes the lids and does
    // not merely hold them still.
    EXPECT_FALSE(animator->GetBool("FreezeEyelidMotion"));
    // Dressing also puts the running controller on the animator. The comparison relies on
    // LoadController giving an equal result when the same path is asked for twice.
    EXPECT_EQ(animator->runtimeAnimatorController(), MainCharacterController::LoadController(kRunController));
}

TEST_F(Appearance, YolvarWearsTheGoldenOrCapeBodyOnlyWhenTheBodyIsChecked) {
    Dress(Character::Yolvar);
    const Brivo::CharacterModelAsset* model = MainCharacterController::ModelAssetOf(Character::Yolvar);
    // The cases build on each other. The third asks for the crown unchecked and expects the cape
    // body, because the second case put it on and an unchecked call leaves the body alone.
    // Reordering the rows changes what the last one must expect.
    const struct {
        AccessoryType accessory;
        bool check;
        std::shared_ptr<engine::Material> source;
    } cases[] = {{AccessoryType::Crown, true, model->goldenMat},
                 {AccessoryType::Cape, true, model->capeMat},
                 {AccessoryType::Crown, false, model->capeMat}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Brivo::Enums::ToString(c.accessory) + (c.check ? " checked" : " unchecked"));
        ASSERT_TRUE(c.source);
        player->HandleCharacterAppearance(0, Character::Yolvar, c.accessory, c.check);
        const auto body = RendererOf(player->MainModel.Get())->sharedMaterial();
        // The body wears a private copy, so its pointer never equals the source's; the colour
        // serves to recognise which material it was copied from.
        EXPECT_EQ(body->GetColor("_Color"), c.source->GetColor("_Color"));
    }
}

// One character goes through a chain of requests: cape, refused crown, cape again, gas mask,
// COUNT, a key that cannot be found, and None. Each step starts from what the one before left on,
// so the steps cannot be reordered freely.
TEST_F(Appearance, AccessoriesLoadByKeyIntoTheirPointsAndAMissingOneIsReported) {
    Dress(Character::Yolvar);
    // The slots are made beforehand, as the cape's material is later expected in slot 6 with the
    // menu's light already on it.
    player->InitMaterials();
    player->LoadAccessory(AccessoryType::Cape);
    ASSERT_TRUE(LoaderRunning());
    // No frame runs between the two requests, so the first is still loading. The second is refused
    // with a message, not queued and not swapped in.
    player->LoadAccessory(AccessoryType::Crown);
    EXPECT_TRUE(log.Has("Could not start AccessoryLoader for Yolvar"));
    FramesUntil([&] { return !LoaderRunning(); });
    ASSERT_TRUE(player->CurrentAccessory) << log.All();
    EXPECT_EQ(player->currentAccessoryType, AccessoryType::Cape) << "the second request was not loaded";
    EXPECT_EQ(player->CurrentAccessory->parent(), player->CapeParent.Get());
    EXPECT_TRUE(player->CapeAnimator);
    // The cape's renderer is on a child, not on the root that becomes CurrentAccessory.
    EXPECT_EQ(player->CurrentAccessoryRenderer->gameObject()->name(), "Cape_Mesh");
    // The Euler angles are in radians and widened by a zero so that Near can compare them: a
    // quarter turn about z.
    EXPECT_TRUE(Near(glm::vec4(glm::eulerAngles(player->CurrentAccessory->localRotation()), 0), {0, 0, glm::radians(90.0f), 0}));
    ASSERT_TRUE(player->materials[6]);
    EXPECT_EQ(RendererOf(player->CurrentAccessoryRenderer.Get())->sharedMaterial(), player->materials[6]);
    // The accessory arrives after the slots were first lit, so its material has to be given the
    // light when it is added.
    EXPECT_TRUE(Near(LightOf(6), {-1, 0, 0, 0}));

    // Kept to compare identity: the same pointer afterwards means that the cape was not replaced
    // by a fresh copy.
    engine::Transform* cape = player->CurrentAccessory.Get();
    player->LoadAccessory(AccessoryType::Cape);
    EXPECT_FALSE(LoaderRunning()) << "the worn accessory is not loaded again";
    EXPECT_EQ(player->CurrentAccessory.Get(), cape);

    // The cape is not taken off first; loading another accessory has to replace the worn one by
    // itself.
    player->LoadAccessory(AccessoryType::Gas_Mask);
    FramesUntil([&] { return !LoaderRunning(); });
    EXPECT_EQ(player->currentAccessoryType, AccessoryType::Gas_Mask);
    EXPECT_EQ(player->CurrentAccessory->parent(), player->GasMaskParent.Get());
    EXPECT_FALSE(player->CapeAnimator) << "the cape went with its animator";

    player->LoadAccessory(AccessoryType::COUNT);
    EXPECT_TRUE(log.Has("Tried to load AccessoryType.COUNT for Yolvar"));

    // A key that is not in the content leaves the worn accessory on.
    testing_support::TempFolder empty;
    // With an empty folder as content root the crown's key leads nowhere. The crown has not been
    // loaded before in this test, as its earlier request was refused.
    engine::AssetStore::SetContentRoot(empty.path());
    player->LoadAccessory(AccessoryType::Crown);
    // The loader must also end after a failure. If the handle stayed valid, later requests would
    // be refused as the crown was above.
    FramesUntil([&] { return !LoaderRunning(); });
    EXPECT_TRUE(log.Has("Accessory not found: Crown"));
    EXPECT_EQ(player->currentAccessoryType, AccessoryType::Gas_Mask);
    EXPECT_TRUE(player->CurrentAccessory);

    player->LoadAccessory(AccessoryType::None);
    // No frame has run since the call, so taking an accessory off does not go through the loader.
    EXPECT_FALSE(player->CurrentAccessory) << "removed at once";
    EXPECT_EQ(player->currentAccessoryType, AccessoryType::None);
}

// Checks the content by itself, without a player: what the loaders take for granted about child
// order and components has to hold for the shipped prefabs.
TEST_F(Appearance, EveryShippedAccessoryAndTheScooterHaveTheLayoutTheLoadersExpect) {
    // Runs from the first accessory to the one before COUNT, so a new enum value is covered as
    // soon as it exists.
    for (int t = 1; t < static_cast<int>(AccessoryType::COUNT); ++t) {
        const auto type = static_cast<AccessoryType>(t);
        SCOPED_TRACE(Brivo::Enums::ToString(type));
        std::string error;
        // The key carries no file extension; it is added here to load the asset directly.
        auto accessory = engine::AssetStore::Load<engine::TemplateAsset>(MainCharacterController::AccessoryKey(type) + ".prefab", &error);
        ASSERT_TRUE(accessory) << error;
        engine::Transform* made = accessory->Instantiate()->transform();
        // The cape is the exception: its root carries the animator and its second child the mesh.
        // The other accessories have the renderer on the root.
        engine::Transform* renderer = type == AccessoryType::Cape ? made->GetChild(1) : made;
        ASSERT_TRUE(renderer);
        EXPECT_TRUE(RendererOf(renderer) && RendererOf(renderer)->sharedMaterial());
        if (type == AccessoryType::Cape) {
            EXPECT_TRUE(made->gameObject()->GetComponent<engine::Animator>());
        }
        engine::SceneObject::DestroyImmediate(made->gameObject());
    }
    std::string error;
    auto scooter = engine::AssetStore::Load<engine::TemplateAsset>(MainCharacterController::VehicleKey(VehicleType::Scooter) + ".prefab", &error);
    ASSERT_TRUE(scooter) << error;
    engine::Transform* holder = scooter->Instantiate()->transform();
    // The prefab's root is a holder, and the vehicle with its animator is found below it.
    engine::Transform* vehicle = MainCharacterController::GetVehicleFromHolder(holder);
    ASSERT_TRUE(vehicle);
    EXPECT_TRUE(vehicle->gameObject()->GetComponent<engine::Animator>());
    EXPECT_TRUE(vehicle->gameObject()->GetComponentInChildren<engine::SkinnedMeshRenderer>(true));
    EXPECT_FALSE(MainCharacterController::GetVehicleFromHolder(vehicle)) << "a vehicle is no holder";
}

// Uses a vehicle put together by hand, so that the mounting is tested without the loader.
TEST_F(Appearance, MountingAVehicleSwapsControllerAndHeightAndRemovingItRestoresThem) {
    Dress(Character::Yolvar);
    // The change has to reach the asset the controller reads from, not a copy, hence the cast. It
    // is made before mounting, when the vehicle controller is needed.
    auto* model = const_cast<Brivo::CharacterModelAsset*>(MainCharacterController::ModelAssetOf(Character::Yolvar));
    model->vehicleController = kOtherController;
    player->HandleCharacterAppearance(0, Character::Yolvar, AccessoryType::None, true);
    engine::Animator* animator = player->MyAnimator.Get();
    const auto run = animator->runtimeAnimatorController();
    ASSERT_EQ(run, MainCharacterController::LoadController(kRunController));

    // Without a vehicle nothing changes.
    player->Visuals->setLocalPosition({0, 0.5f, 0});
    player->DestroyVehicle();
    EXPECT_FLOAT_EQ(player->Visuals->localPosition().y, 0.5f);
    player->Visuals->setLocalPosition({0, 0, 0});

    // A placed vehicle: the holder with its shine, the animator one level down.
    engine::SceneObject* shell = engine::SceneObject::Create("Shell");
    engine::SceneObject* scooter = engine::SceneObject::Create("Scooter");
    scooter->transform()->SetParent(shell->transform(), false);
    scooter->AddComponent<engine::Animator>();
    engine::SceneObject* shine = engine::SceneObject::Create("Shine");
    shine->transform()->SetParent(scooter->transform(), false);
    shine->AddComponent<Brivo::EffectPlayer>();

    player->EquipVehicle(shell->transform(), VehicleType::Scooter);
    EXPECT_EQ(player->currentVehicleType, VehicleType::Scooter);
    EXPECT_EQ(player->CurrentVehicle.Get(), scooter->transform()) << "the animator's object is the vehicle";
    EXPECT_EQ(player->VehicleAnimator.Get(), scooter->GetComponent<engine::Animator>());
    // The scooter is taken out of its shell and hung on the character, which leaves the shell
    // without children.
    EXPECT_EQ(scooter->transform()->parent(), player->VehicleParent.Get());
    EXPECT_TRUE(Near(glm::vec4(glm::eulerAngles(scooter->transform()->localRotation()), 0), {0, 0, glm::radians(90.0f), 0}));
    EXPECT_FALSE(scooter->GetComponentInChildren<Brivo::EffectPlayer>(true)) << "the shine goes";
    EXPECT_EQ(animator->runtimeAnimatorController(), MainCharacterController::LoadController(kOtherController));
    EXPECT_FLOAT_EQ(player->Visuals->localPosition().y, 0.35f);
    // Rotation passes through a quaternion and back to degrees, so the tolerance is wider than for
    // the height.
    EXPECT_NEAR(glm::degrees(glm::eulerAngles(player->Visuals->rotation()).x), -10.0f, 1e-3f);
    // The reference turns false once its object is destroyed, which the raw pointer could not
    // show. It has to be taken before the frame that removes the shell.
    const engine::Ref<engine::SceneObject> shellRef(shell);
    Frame();
    EXPECT_FALSE(shellRef) << "the empty shell goes at the end of the frame";

    player->DestroyVehicle();
    EXPECT_EQ(player->currentVehicleType, VehicleType::None);
    EXPECT_FALSE(player->CurrentVehicle);
    EXPECT_FALSE(player->VehicleAnimator);
    EXPECT_FLOAT_EQ(player->Visuals->localPosition().y, 0.0f);
    // Compared with the controller saved before mounting, so the swap is shown to be undone and
    // not replaced by a third controller.
    EXPECT_EQ(animator->runtimeAnimatorController(), run);
}

// Takes the vehicle through the loader. The second argument decides where it goes: null mounts it
// on the character, a holder places it on the track.
TEST_F(Appearance, TheScooterLoadsOntoTheCharacterOrOntoTheTrackAndNoneTakesItAway) {
    Dress(Character::Yolvar);
    player->LoadVehicle(VehicleType::Scooter, nullptr, {});
    FramesUntil([&] { return static_cast<bool>(player->CurrentVehicle); });
    ASSERT_TRUE(player->CurrentVehicle) << log.All();
    EXPECT_EQ(player->CurrentVehicle->gameObject()->name(), "Scooter");
    EXPECT_EQ(player->CurrentVehicle->parent(), player->VehicleParent.Get());
    EXPECT_FLOAT_EQ(player->Visuals->localPosition().y, 0.35f);

    player->LoadVehicle(VehicleType::None, nullptr, {});
    // Checked without a frame in between: None dismounts during the call, and the height falls
    // back from 0.35 to 0 with it.
    EXPECT_FALSE(player->CurrentVehicle);
    EXPECT_FLOAT_EQ(player->Visuals->localPosition().y, 0.0f);

    engine::SceneObject* holder = engine::SceneObject::Create("Placed");
    player->LoadVehicle(VehicleType::Scooter, holder->transform(), {0, 0, 50});
    FramesUntil([&] { return holder->transform()->childCount() > 0; });
    ASSERT_EQ(holder->transform()->childCount(), 1u);
    // The requested position is (0, 0, 50), and the vehicle stands at a height of 0.8 above it.
    EXPECT_EQ(holder->transform()->GetChild(0)->position(), glm::vec3(0, 0.8f, 50));
    EXPECT_FALSE(player->CurrentVehicle) << "a placed vehicle is not ridden";

    // A holder gone before the load ends takes its vehicle with it; the character stays on foot.
    engine::SceneObject* gone = engine::SceneObject::Create("Gone");
    player->LoadVehicle(VehicleType::Scooter, gone->transform(), {});
    // Destroyed before any frame has run, so the load is still under way when its holder
    // disappears. The pointer must not be used after this.
    engine::SceneObject::DestroyImmediate(gone);
    // A fixed number of frames, as nothing visible marks the end of a load whose result is thrown
    // away.
    LoadFrame();
    LoadFrame();
    EXPECT_FALSE(player->CurrentVehicle);

    player->LoadVehicle(VehicleType::COUNT, nullptr, {});
    // The refusal is logged only while frames run, so the message itself is the condition to wait
    // for; the check below reports it if the frames run out.
    FramesUntil([&] { return log.Has("Unable to load VehicleType COUNT"); });
    EXPECT_TRUE(log.Has("Unable to load VehicleType COUNT"));
}

}  // namespace

// Set-up from the block record, initialisation, the pooling contract and the component's lifecycle.
#include "level/objects/LaneObject.h"

#include <cmath>
#include <string>

#include "core/enums/EnumNames.h"
#include "core/logging/Log.h"
#include "core/resources/MaterialCopy.h"
#include "core/tools/Tools.h"
#include "core/utils/ShaderValuesSetter.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "level/LevelManager.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "level/road/RoadBlock.h"
#include "playerdata/data/DataHandler.h"
#include "runmodes/MoveTowardsTarget.h"
#include "runner/MainCharacterController.h"
#include "level/context/RunContext.h"
#include "level/context/RunHost.h"

namespace Brivo {

// Hashed once at static initialisation, so the animator calls below pass an integer instead of a
// string.
const std::int32_t LaneObject::ResetId = engine::Animator::StringToHash("Reset");
const std::int32_t LaneObject::MovingId = engine::Animator::StringToHash("Moving");

std::string LaneObject::PathText() const { return Varnel::Tools::getFullPath(transform()); }

std::string LaneObject::BlockPathText() const {
    const RoadBlock* block = myRoadBlock.Get();
    return Varnel::Tools::getFullPath(block ? block->transform() : nullptr);
}

// Each part owns one bit of reportedMissing_: Graphics has value 2, so its bit is 1 << 2 = 4. The
// bit is set before logging, and later calls for that part stay silent whatever the step, until
// the mask is zeroed for the next use.
bool LaneObject::Require(bool present, Part part, const char* step) const {
    if (present) return true;
    // Once per use: a moving object would otherwise log every frame.
    const std::uint32_t bit = 1u << static_cast<unsigned>(part);
    if (!(reportedMissing_ & bit)) {
        reportedMissing_ |= bit;
        // Indexed by the Part value, so the names must keep the enum's order: Collider,
        // ColliderHolder, Graphics, Ramp.
        static constexpr const char* kPartNames[] = {"MyCollider", "MyColliderHolder", "LaneObjectGraphics", "RampCollider"};
        Varnel::Log::WriteError(this, std::string("LaneObject without ") + kPartNames[static_cast<unsigned>(part)] + " skips " + step +
                                          " " + PathText() + " objectType " + Enums::ToString(ObjectType) + " block " + BlockPathText());
    }
    return false;
}

bool LaneObject::AlternativeRouteBlock() const {
    const RoadBlock* block = myRoadBlock.Get();
    return block && block->AlternativeRoute;
}

// The capture has to come before a use alters the parts. Taken later, it would record a hidden
// shadow or a rescaled holder as the authored state, and each restore would bring that back.
void LaneObject::Awake() {
    MyTransform = transform();
    m_ReactionSpeed = ReactionSpeed;
    CaptureAuthoredState();
}

void LaneObject::CaptureAuthoredState() {
    if (const engine::Transform* g = LaneObjectGraphics.Get()) authored_.graphicsLocalPosition = g->localPosition();
    if (const engine::Transform* h = MyColliderHolder.Get()) {
        authored_.holderLocalScale = h->localScale();
        authored_.holderActive = h->gameObject()->activeSelf();
    }
    if (const engine::Transform* sh = Shadow.Get()) authored_.shadowActive = sh->gameObject()->activeSelf();
    if (const engine::Transform* ramp = RampCollider.Get()) {
        authored_.rampLocalPosition = ramp->localPosition();
        authored_.rampLocalEuler = ramp->localEulerAngles();
        if (const auto* box = ramp->gameObject()->GetComponent<engine::BoxCollider>()) authored_.rampSize = box->size();
    }
    // Set even when some parts are absent. Their fields keep the defaults, and the restore skips a
    // part that is missing, so those defaults are not applied to anything.
    authored_.captured = true;
}

// Writes the captured values back to whichever parts exist. Without a capture the parts are left
// alone, since the defaults would overwrite authored values, but the run-time flags are cleared
// either way. IsFirstInit and the block handle are not touched here; callers manage them.
void LaneObject::RestoreAuthoredState() {
    if (authored_.captured) {
        if (engine::Transform* g = LaneObjectGraphics.Get()) g->setLocalPosition(authored_.graphicsLocalPosition);
        if (engine::Transform* h = MyColliderHolder.Get()) {
            h->setLocalScale(authored_.holderLocalScale);
            h->gameObject()->SetActive(authored_.holderActive);
        }
        if (engine::Transform* sh = Shadow.Get()) sh->gameObject()->SetActive(authored_.shadowActive);
        if (engine::Transform* ramp = RampCollider.Get()) {
            ramp->setLocalPosition(authored_.rampLocalPosition);
            ramp->setLocalEulerAngles(authored_.rampLocalEuler);
            if (auto* box = ramp->gameObject()->GetComponent<engine::BoxCollider>()) box->setSize(authored_.rampSize);
        }
    }
    m_triggered = false;
    m_nextEffectType = EffectType::None;
    m_ReactionSpeed = ReactionSpeed;
    updatePaused = false;
    ShadowDisabled = false;
    reportedMissing_ = 0;
}

// Sizes the collider unless the shape is custom, then decides whether the object needs its step at
// all. A sibling index still at -1 is reported, except for trigger obstacles, because the index is
// what later finds the object's slot when it is detached.
void LaneObject::Start() {
    if (!CustomShape && Require(MyCollider.Get() != nullptr, Part::Collider, "collider sizing"))
        CalculateAndSetColliderSize(MyCollider.Get(), LaneObjectWidth, LaneObjectHeight, HoleSize);
    if (MySiblingIndex < 0 && ObjectType != Enums::LaneObjectType::Obstacle_Trigger)
        Varnel::Log::WriteError("MySiblingIndex not set " + Enums::ToString(ObjectType) + PathText());
    CheckIfNeedToUpdate();
}

// Binds the instance to its block and copies the movement values from the record. The index means
// a slot in the parent's child list for a grouped child, and a slot in the block's own list
// otherwise. A child may come without a parent, which is how a single object is set up.
void LaneObject::Setup(RoadBlock* roadBlock, std::int32_t index, const BlockGroupSO::LaneObject& laneObject, bool isChildObject,
                       LaneObject* objectParent) {
    MyTransform = transform();
    myRoadBlock = roadBlock;
    MyParentObject = objectParent;
    MySiblingIndex = index;
    isChild = isChildObject;
    reportedMissing_ = 0;

    MovementSpeed = laneObject.MovementSpeed;
    MovementDirection = laneObject.MovementDirection;
    StoppingDistance = laneObject.StoppingDistance;
    ReactToPlayerDist = laneObject.ReactToPlayedDist;
    groupCurve = laneObject.GroupCurve;

    // This only ever switches the holder off. The next use gets it back from RestoreAuthoredState,
    // not from a record that allows collisions.
    if (laneObject.CannotCollide)
        if (engine::Transform* holder = MyColliderHolder.Get()) holder->gameObject()->SetActive(false);
    if (laneObject.DisableShadow) {
        // Remembered as well as applied, because children are attached after this point and
        // SetChild passes the setting on to them.
        ShadowDisabled = true;
        DisableShadow();
    }
    if (!isChild) {
        GroupParent = true;
        // Makes empty slots for SetChild to fill by index and drops handles from an earlier use. A
        // negative count gives an empty list instead of wrapping to a huge size.
        MyChildObjects.assign(static_cast<std::size_t>(laneObject.ChildObjectCount > 0 ? laneObject.ChildObjectCount : 0), {});
    } else {
        // A pooled object may have headed a group in its last use.
        GroupParent = false;
        MyChildObjects.clear();
    }
    if (engine::Renderer* r = RandomizeColorRenderer.Get()) RandomizeColor(r);
    if (const ShaderValuesSetter* setter = MyShaderValueSetter.Get()) {
        if (engine::Renderer* r = setter->GetComponent<engine::Renderer>()) {
            // The keyword and shake values go onto a copy, so other renderers sharing the
            // template's material do not pick them up.
            auto copy = Varnel::InstantiateMaterial(r->sharedMaterial());
            if (copy) {
                copy->EnableKeyword("ANIMATED_OBJECT");
                copy->SetVector("_ShakeStrength", setter->ShakeStrength);
                copy->SetVector("_ShakeFrequency", setter->ShakeFrequency);
                copy->SetVector("_AnimatedLights", setter->AnimatedLights);
                r->setSharedMaterial(copy);
            }
        }
    }
}

void LaneObject::RandomizeColor(engine::Renderer* renderer) {
    const GeneralConfigsAsset* configs = DataHandler::Configs();
    if (!renderer || !configs || configs->ObjectRandomizeColorPalette.empty()) return;
    const int n = static_cast<int>(configs->ObjectRandomizeColorPalette.size());
    // Cosmetic: the engine's unseeded source, not a level stream.
    const int i = engine::Random::Range(0, n);
    if (auto m = renderer->material()) m->SetColor("_Color", configs->ObjectRandomizeColorPalette[static_cast<std::size_t>(i)]);
}

// Fills a group slot, or empties it when childObject is null, which is how a returning child
// detaches itself. Only a group parent accepts children, and the list never grows here: with 3
// slots, index 3 is logged and ignored.
void LaneObject::SetChild(std::int32_t childIndex, LaneObject* childObject) {
    if (!GroupParent) {
        Varnel::Log::WriteError("Tried to set child, even when object was marked as child.");
        return;
    }
    if (childIndex < 0 || static_cast<std::size_t>(childIndex) >= MyChildObjects.size()) {
        Varnel::Log::WriteError("SetChild index oob " + std::to_string(childIndex) + " " + PathText() + " block " + BlockPathText());
        return;
    }
    MyChildObjects[static_cast<std::size_t>(childIndex)] = childObject;
    if (ShadowDisabled && childObject) childObject->DisableShadow();
}

void LaneObject::SetMyBlock(RoadBlock* roadBlock) { myRoadBlock = roadBlock; }

void LaneObject::DisableShadow() {
    if (engine::Transform* s = Shadow.Get()) s->gameObject()->SetActive(false);
}

// Prepares the object to go live: resets its animator, records or restores its start position,
// fires a reaction that is already due, and shapes a mover's ramp and holder. It may run several
// times in one use. Without a block it does nothing.
void LaneObject::Init(bool canMove) {
    RoadBlock* block = myRoadBlock.Get();
    if (!block) return;
    // Raises a short distance to the template's minimum: a record of 3 with a minimum of 10 reacts
    // at 10.
    if (ReactToPlayerDist < MinimumReactDist) ReactToPlayerDist = MinimumReactDist;
    m_triggered = false;

    if (engine::Animator* animator = EffectAnimator.Get()) {
        animator->SetTrigger(ResetId);
        // The same id is fired as a trigger in one case and set as a bool in the other, so the
        // Moving parameter's kind in the animator has to match the effect type.
        if (MovementDirection != Brivo::MovementDirection::None) {
            if (ObstacleEffectType == EffectType::AnimationIdleAndParticleEffect) {
                animator->SetTrigger(MovingId);
                TriggerEffect(EffectType::ParticleEffect, false);
            } else if (ObstacleEffectType == EffectType::AnimationIdle) {
                animator->SetBool(MovingId, true);
            }
        } else if (ObstacleEffectType == EffectType::None) {
            animator->setEnabled(false);
        }
    }

    engine::Transform* own = transform();
    // The first run of a use records where the block placed the object; later runs move it back
    // there, but only when canMove is set. Detaching and reuse set IsFirstInit again, so a new
    // place is recorded instead of returning to the old one.
    if (IsFirstInit) {
        InitialLocalPosition = own->localPosition();
        IsFirstInit = false;
    } else if (canMove) {
        own->setLocalPosition(InitialLocalPosition);
    }
    // An object with a reaction effect goes on even when it may not move, because the check for a
    // player already in range still applies to it.
    if (!canMove && ObstacleEffectType == EffectType::None) return;

    LevelManager* level = LevelManager::Instance();
    const MainCharacterController* player = level ? level->MainCharacterController.Get() : nullptr;
    if (!block->AlternativeRoute) {
        TargetWorldPosition = own->position();
        const bool fastForwardable = ObstacleEffectType == EffectType::Animation ||
                                     ObstacleEffectType == EffectType::AnimationAndInteractAnimation ||
                                     ObstacleEffectType == EffectType::InteractAnimation;
        const bool superHero = level && level->CurrentGameMode == Enums::GameMode::SuperHero;
        if (!superHero && fastForwardable) {
            // A player already within reach gets the effect fast-forwarded at once, and
            // m_triggered marks it as done. With an adjusted distance of 30, a player 20 away
            // fires it here and one 40 away does not. The player test comes first, so a missing
            // holder is reported only when the distance is really needed.
            if (player && Require(MyColliderHolder.Get() != nullptr, Part::ColliderHolder, "reaction distance") &&
                GetAdjustedReactToPlayerDist(ReactToPlayerDist) >= DistanceToPlayer(player->transform()->position().z)) {
                TriggerEffect(ObstacleEffectType, true);
                m_triggered = true;
            }
            m_ReactionSpeed = ReactionSpeed;
        }
    }

    // Without a player the speed is 0, which fails the b > 0.01 test below and skips the whole
    // reshaping.
    const float b = player ? player->GetDefaultModeBaseMovementSpeed() : 0.0f;
    if (MovementDirection != Brivo::MovementDirection::None && MovementSpeed >= 0.001f && StoppingDistance < 0 && b > 0.01f) {
        const float sum = b + MovementSpeed;
        // The player's share of the combined speed: b = 10 and MovementSpeed = 5 give 10 / 15,
        // about 0.67. The checks above keep the sum positive, and one that overflows to infinity
        // falls back to 1, meaning no shortening.
        const float scale = std::isfinite(sum) ? b / sum : 1.0f;
        RotateRampToScale(scale);
        if (MovementDirection == Brivo::MovementDirection::Towards &&
            Require(MyColliderHolder.Get() != nullptr, Part::ColliderHolder, "approach scaling")) {
            engine::Transform* holder = MyColliderHolder.Get();
            const glm::vec3 s = holder->localScale();
            // Only the signs of the old scale survive, so mirroring is kept and a repeated Init
            // does not shrink the holder further. With scale 0.5, (-2, 1, 1) becomes (-1, 1, 0.5),
            // and a second pass gives the same.
            const auto sign = [](float v) { return v >= 0 ? 1.0f : -1.0f; };
            holder->setLocalScale({sign(s.x), sign(s.y), sign(s.z) * scale});
        }
    }
}

void LaneObject::CheckIfNeedToUpdate() {
    if (!enabled()) return;
    if (ObstacleEffectType != EffectType::None) return;
    if (MovementDirection != Brivo::MovementDirection::None && MovementSpeed >= 0.001f) return;
    SwitchOffUpdates();
}

void LaneObject::SwitchOffUpdates() {
    // The flag must be up while setEnabled runs, since OnDisable reads it to tell this idling from
    // a real switch-off and would otherwise end a flight under way.
    switchingOffUpdates_ = true;
    setEnabled(false);
    switchingOffUpdates_ = false;
}

// Does nothing without a mover, so the teardown paths can all call it, even one after another.
void LaneObject::ClearMoveTowards() {
    // Held here: the clean-up unlinks the mover from this object.
    const std::shared_ptr<MoveTowardsTarget> mover = moveTowardsTarget;
    if (!mover) return;
    mover->cleaned = 0;
    mover->HandleDestroyComponent();
    moveTowardsTarget.reset();
}

// Detaches the object from its block or parent and restores its parts. The mover and the fly-off
// must end first, because the slot clean-up below needs the object to be back with its owning
// block.
void LaneObject::AboutToReturnToPool(RoadBlock*) {
    ClearMoveTowards();
    // Ending a fly-off gives the object back to the block it flew off from.
    if (IsFlyingOff()) FlyOffEnd();

    // Extra collectables leave early, without clearing a block slot or a parent's child slot.
    if (isExtraCollectable != 0) {
        myRoadBlock = {};
        isExtraCollectable = 0;
        RestoreAuthoredState();
        return;
    }
    RoadBlock* block = myRoadBlock.Get();
    // IsFirstInit is true before the first Init and again after a return, so a second call stops
    // here, before it could empty a slot that now belongs to another object.
    if (IsFirstInit || !block) {
        Varnel::Log::WriteError("AboutToReturnToPool called for object twice");
        return;
    }
    // The index alone is not proof: child 2 of a group also has index 2, while the block's slot 2
    // may hold a different object. Comparing the handle keeps that one from being cleared.
    const bool inOwnSlot = MySiblingIndex >= 0 && static_cast<std::size_t>(MySiblingIndex) < block->MyLaneObjects.size() &&
                           block->MyLaneObjects[static_cast<std::size_t>(MySiblingIndex)].Get() == this;
    if (isChild && !MyParentObject.Get() && inOwnSlot) {
        // A single object is set up as a child without parent but sits in the block's own slot; left
        // there, the block would keep a handle on an object the pool hands to the next block.
        block->MyLaneObjects[static_cast<std::size_t>(MySiblingIndex)] = {};
    } else if (isChild) {
        if (LaneObject* parent = MyParentObject.Get()) {
            parent->SetChild(MySiblingIndex, nullptr);
            MyParentObject = {};
        } else {
            Varnel::Log::WriteError("MyParentObject is null on object " + Enums::ToString(ObjectType) + " " + PathText());
        }
    } else if (MySiblingIndex < 0 || static_cast<std::size_t>(MySiblingIndex) >= block->MyLaneObjects.size()) {
        Varnel::Log::WriteError("MySiblingIndex oob " + std::to_string(MySiblingIndex) + " objectType " + Enums::ToString(ObjectType) +
                                " " + PathText());
    } else {
        block->MyLaneObjects[static_cast<std::size_t>(MySiblingIndex)] = {};
    }
    // Done after the slot is cleared, since the code above still needs the block. The flag marks
    // the object as returned and makes its next Init record a fresh position.
    IsFirstInit = true;
    myRoadBlock = {};
    RestoreAuthoredState();
}

// Used when the block keeps its objects, so parent, sibling index and block slots stay as they
// are, unlike on a return to the pool. The authored parts are not restored here either.
void LaneObject::ResetForReuse() {
    ClearMoveTowards();
    if (IsFlyingOff()) FlyOffEnd();
    // If a block is still recorded as the original owner, it takes the object back, and the handle
    // is emptied so that a later reuse does not apply it again.
    if (originalRoadBlock) {
        myRoadBlock = originalRoadBlock;
        originalRoadBlock = {};
    }
    IsFirstInit = true;
    TargetWorldPosition = glm::vec3(0.0f);
    m_triggered = false;
    m_nextEffectType = EffectType::None;
    m_ReactionSpeed = ReactionSpeed;
    updatePaused = false;
    reportedMissing_ = 0;
}

void LaneObject::AfterReuseRestore() {
    // The approach reshapes the ramp's box; the building leaves it as authored.
    if (authored_.captured)
        if (engine::Transform* ramp = RampCollider.Get())
            if (auto* box = ramp->gameObject()->GetComponent<engine::BoxCollider>()) box->setSize(authored_.rampSize);
    if (engine::Animator* animator = EffectAnimator.Get()) animator->Rebind();
    // Start ran once for the first use; its step switch is decided again.
    CheckIfNeedToUpdate();
}

void LaneObject::OnDisable() {
    // Only a real switch-off ends a flight; the object idling its own step does not.
    if (!switchingOffUpdates_) ClearMoveTowards();
}

// Reports a pooled object destroyed without its item being marked as correctly destroyed. Quitting
// and menu loading are exempt, and objects without a pool item are not checked. The mover is
// cleared in every case.
void LaneObject::OnDestroy() {
    const auto& item = MyPoolItem;
    if (item && !item->correctlyDestroyed) {
        const RunHost& host = RunContext::Current().Host();
        if (!host.Quitting() && !host.MenuIsLoading())
            Varnel::Log::WriteError("pooled LaneObject destroyed Id " + std::to_string(item->Id) + " InstanceId " +
                                    std::to_string(item->InstanceId) + " instanceIdOld " + std::to_string(item->InstanceIdOld) +
                                    " objectType " + Enums::ToString(ObjectType) + " type " + std::to_string(item->Type()) + " " +
                                    PathText() + " block " + BlockPathText());
    }
    ClearMoveTowards();
}

}  // namespace Brivo

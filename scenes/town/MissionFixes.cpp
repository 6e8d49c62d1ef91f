/*
 * Lays out and animates the town from the player's count of levels done, through two paths that
 * share one data asset. Fixables follow TargetFixesCount: callers change the target and the Fixing
 * flag, and a single build routine, guarded by Building, brings the scene in line. Repairables
 * follow the level bought: a purchase is made first, then the town is laid out for the new count,
 * and a routine plays either the new object's sequence or the closing one. Placed fixables are
 * remembered in the asset, placed repairables in the Repairs map. Routines look objects up again
 * after waiting, since these can disappear in between.
 */
#include "scenes/town/MissionFixes.h"

#include <algorithm>

#include "scenes/audio/AudioSystem.h"
#include "core/enums/EnumNames.h"
#include "core/logging/Log.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/routines/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "level/context/RunContext.h"
#include "playerdata/tables/MissionFixesAsset.h"
#include "level/effects/EffectPlayer.h"
#include "playerdata/data/DataHandler.h"
#include "level/tools/GameUtil.h"
#include "scenes/town/MissionFixesCameras.h"
#include "scenes/town/RepairableObject.h"

namespace Brivo {

namespace {

using View = MissionFixesCameras::View;

// Used for error texts only; the asset itself comes from the scene or from the run's resources.
constexpr const char* kAssetKey = "ScriptObjectAssets/MissionFixesAsset.asset";

// 0.8 of an effect's duration: the next step starts while the effect fades.
float EffectWait(const EffectPlayer* effect) { return effect ? 0.8f * effect->Duration : 0.0f; }

}  // namespace

void MissionFixes::Register() {
    engine::RegisterComponent<MissionFixes>("MissionFixes")
        .Field("BuildDustParticleEffect", &MissionFixes::BuildDustParticleEffect)
        .Field("ParticleEffectOffset", &MissionFixes::ParticleEffectOffset)
        .Field("MissionFixesAsset", &MissionFixes::MissionFixesAsset)
        .Field("FixingPositions", &MissionFixes::FixingPositions)
        .Field("RepairablesPosition", &MissionFixes::RepairablesPosition)
        .Field("groundAnimator", &MissionFixes::groundAnimator);
}

// The target starts at the levels already done, so only later progress counts as something new to
// build.
void MissionFixes::Awake() {
    if (instance) Varnel::Log::WriteError(this, "multiple instances of MissionFixes");
    instance = this;
    TargetFixesCount = LevelsDone();
    if (!MissionFixesAsset)
        MissionFixesAsset = RunContext::Current().Resources().MissionFixes();
    if (!MissionFixesAsset) Varnel::Log::WriteError(this, std::string("MissionFixes: no repair data (") + kAssetKey + ")");
}

void MissionFixes::Start() {
    CheckMetaCamera();
    // Also holds once all levels are bought: the ground stays open although the camera is back on
    // the surface.
    if (LevelsDone() >= kBasementLevel)
        if (RepairableObject* ground = groundAnimator.Get()) ground->AppearInstantly();
    // Nothing else lays the town out before a purchase: a new visit shows what the bought levels built.
    if (LevelCount() > 0) CheckRepairables(false, nullptr);
}

void MissionFixes::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

// Missing player data counts as no levels done, so callers need no check of their own.
std::int32_t MissionFixes::LevelsDone() const {
    const DataHandler* data = DataHandler::instance.Get();
    return data && data->userData ? data->GetMissionFixedDoneCount() : 0;
}

// Zero when there is no asset; callers must rule that out before they index RepairableLevels.
std::int32_t MissionFixes::LevelCount() const {
    return MissionFixesAsset ? static_cast<std::int32_t>(MissionFixesAsset->RepairableLevels.size()) : 0;
}

// Uses find rather than the index operator, so that asking for a type never adds an empty entry.
// Also gives null if the entry exists but its object is gone.
RepairableObject* MissionFixes::PlacedInstance(Brivo::RepairableType type) const {
    if (!Repairs) return nullptr;
    auto found = Repairs->find(type);
    return found == Repairs->end() ? nullptr : found->second.Instance.Get();
}

// The enum's text forms the last part of the key, so it has to agree with the prefab's name.
std::string MissionFixes::GetRepairEffectPath(RepairEffectType effect) {
    return "Prefabs/Repairables/Effects/" + Enums::ToString(effect);
}

// With 12 levels, 0 to 7 done show the surface, 8 to 11 the basement, and 12 the surface again.
// Only the call that makes the switch returns true; a repeated call in the basement returns false,
// so the ground opening is not replayed.
bool MissionFixes::CheckMetaCamera() {
    const std::int32_t done = LevelsDone();
    if (done >= kBasementLevel && done < LevelCount()) {
        // Has to be read before ShowBasement, which changes the view it asks about.
        const bool wasSurface = MissionFixesCameras::SurfaceActive();
        MissionFixesCameras::ShowBasement();
        return wasSurface;
    }
    MissionFixesCameras::ShowSurface();
    return false;
}

// -- fixables

void MissionFixes::PlaceFixable(std::size_t index) {
    // A mutable reference into the asset: the placed transform is stored there, and both layout
    // passes read it to avoid placing the object twice.
    MissionFixesAsset::Fixable& fixable = MissionFixesAsset->FixablesFirstPos[index];
    engine::Transform* parent = FixingPositions.empty() ? nullptr : FixingPositions[0].Get();
    if (!parent) {
        Varnel::Log::WriteError(this, "MissionFixes: no fixing position for " + fixable.AssetName);
        return;
    }
    auto templ = RunContext::Current().Resources().LoadBundleAsset<engine::TemplateAsset>(fixable.FixableAsset, ".prefab");
    engine::SceneObject* placed = templ ? templ->Instantiate(parent, false) : nullptr;
    // AddedTransform stays empty on failure, so a later pass tries this entry again.
    if (!placed) return;
    placed->transform()->setLocalPosition({0, 0, 0});
    placed->transform()->setLocalRotation(glm::quat(1, 0, 0, 0));
    fixable.AddedTransform = placed->transform();
}

// A fixable belongs to the town while the target lies between its minimum and maximum, both
// included; a negative maximum means no upper limit. With minimum 2 and maximum 4 it is placed at
// targets 2, 3 and 4 and hidden at 5.
void MissionFixes::CheckAssets() {
    if (MissionFixesAsset) {
        auto& fixables = MissionFixesAsset->FixablesFirstPos;
        const std::int32_t target = TargetFixesCount;
        for (std::size_t i = 0; i < fixables.size(); ++i) {
            const MissionFixesAsset::Fixable& f = fixables[i];
            engine::Transform* added = f.AddedTransform.Get();
            // The object is hidden, not destroyed, so its AddedTransform stays set and keeps the
            // branch below from placing another.
            if (added && f.maxFixedDoneCount >= 0 && f.maxFixedDoneCount < target)
                added->gameObject()->SetActive(false);
            else if (!added && target >= f.minFixesDoneCount && (f.maxFixedDoneCount < 0 || f.maxFixedDoneCount >= target))
                PlaceFixable(i);
        }
    }
    if (!Building) StartBuild();
}

void MissionFixes::TestFixes() {
    // Both values are set before the routine starts because it reads them as it goes. A routine
    // that has finished its pass and is only running down its timer sees Fixing and makes another
    // pass.
    Fixing = true;
    ++TargetFixesCount;
    if (!Building) StartBuild();
}

// Does nothing unless a claim succeeds and leaves more levels done than the current target.
void MissionFixes::StampCardClosed() {
    DataHandler* data = DataHandler::instance.Get();
    if (!data || !data->userData) return;
    if (data->GetCompletedMissionsCount() == data->GetClaimedMissionsCount()) return;
    if (data->TryClaimUnclaimedMissions(-1, -1) == 0) return;
    // Read after the claim, so that the count includes whatever the claim changed.
    const std::int32_t done = LevelsDone();
    // The target only moves up here. Target 5 with 5 done ends the call; with 6 done the target
    // becomes 6 and a visible repair starts.
    if (TargetFixesCount >= done) return;
    TargetFixesCount = done;
    Fixing = true;
    if (!Building) StartBuild();
}

void MissionFixes::StartBuild() {
    // BuildRoutine dereferences the asset without a check, so this guard has to come before it.
    if (!MissionFixesAsset) {
        Varnel::Log::WriteError(this, std::string("MissionFixes: no repair data (") + kAssetKey + "), nothing to build");
        return;
    }
    // Set before the routine's first step so that a second request in the same call sees it.
    Building = true;
    BuildHandle = engine::StartRoutine(this, BuildRoutine());
}

// Makes sure the build has a dust cloud, and returns true only when one was created now. The
// caller's remaining time is then set to 2 seconds, so the routine outlasts the last placement;
// without a cloud it keeps its shorter time.
bool MissionFixes::EnsureDustCloud(std::vector<engine::Ref<engine::Transform>>& clouds, float& buildingTime) {
    if (!clouds.empty() && clouds.front()) return false;
    engine::Transform* parent = FixingPositions.empty() ? nullptr : FixingPositions[0].Get();
    auto templ = BuildDustParticleEffect.empty()
                     ? nullptr
                     : RunContext::Current().Resources().LoadBundleAsset<engine::TemplateAsset>(BuildDustParticleEffect, ".prefab");
    engine::SceneObject* cloud = templ && parent ? templ->Instantiate(parent, false) : nullptr;
    if (!cloud) return false;
    clouds.emplace_back(cloud->transform());
    cloud->transform()->setLocalPosition(ParticleEffectOffset);
    cloud->transform()->setLocalRotation(glm::quat(1, 0, 0, 0));
    buildingTime = 2.0f;
    return true;
}

// Walks the fixables once, then idles frame by frame until the remaining time runs out. Setting
// Fixing during that idle time triggers a further pass. Waits inside a pass do not count towards
// the remaining time.
engine::Routine MissionFixes::BuildRoutine() {
    Building = true;
    std::vector<engine::Ref<engine::Transform>> clouds;
    float buildingTime = 0.5f;
    bool goneThroughOnce = false;
    // The asset is held for the routine: the registry may let go of it meanwhile.
    const std::shared_ptr<Brivo::MissionFixesAsset> asset = MissionFixesAsset;
    for (;;) {
        if (!(goneThroughOnce && !Fixing)) {
            const std::size_t count = asset->FixablesFirstPos.size();
            for (std::size_t i = 0; i < count; ++i) {
                const MissionFixesAsset::Fixable& f = asset->FixablesFirstPos[i];
                // Target and transform are read anew for each entry, because the routine may have
                // been suspended since the previous one and both can change.
                const std::int32_t target = TargetFixesCount;
                engine::Transform* added = f.AddedTransform.Get();
                // The activity test skips objects hidden earlier, which would otherwise raise dust
                // again on each pass.
                if (added && f.maxFixedDoneCount >= 0 && f.maxFixedDoneCount < target &&
                    added->gameObject()->activeInHierarchy()) {
                    if (Fixing) {
                        EnsureDustCloud(clouds, buildingTime);
                        // One frame passes between creating the cloud and hiding the object.
                        co_await nullptr;
                    }
                    // Fetched again after the wait, as the object may have been destroyed
                    // meanwhile.
                    if (engine::Transform* still = f.AddedTransform.Get()) still->gameObject()->SetActive(false);
                } else if (!added && target >= f.minFixesDoneCount &&
                           (f.maxFixedDoneCount < 0 || f.maxFixedDoneCount >= target)) {
                    if (Fixing) {
                        EnsureDustCloud(clouds, buildingTime);
                        co_await engine::WaitForSeconds(0.5f);
                    }
                    // CheckAssets can place the same entry during the half second wait, so the
                    // check is repeated to prevent a duplicate.
                    if (!asset->FixablesFirstPos[i].AddedTransform) PlaceFixable(i);
                }
                // The last entry closes the pass. Clearing Fixing makes the following rounds skip
                // the list and only count down.
                if (i + 1 >= count) {
                    goneThroughOnce = true;
                    Fixing = false;
                }
            }
        }
        // Unscaled time, so slowing or pausing the game clock does not stretch this countdown.
        buildingTime -= engine::Time::unscaledDeltaTime();
        co_await nullptr;
        if (buildingTime <= 0) break;
    }
    for (const auto& cloud : clouds)
        if (engine::Transform* t = cloud.Get())
            if (auto* particles = t->gameObject()->GetComponentInChildren<engine::ParticleSystem>(true)) particles->Stop();
    // From here on a new request starts a fresh routine instead of relying on this one.
    Building = false;
    co_await nullptr;
}

// -- repair levels

bool MissionFixes::TryToDoRepairs() {
    // Checked before the purchase, so that resources are not spent on a level that cannot be
    // shown.
    if (!MissionFixesAsset || MissionFixesAsset->RepairableLevels.empty()) {
        Varnel::Log::WriteError(this, std::string("TryToDoRepairs: no repair levels (") + kAssetKey + "), nothing bought");
        return false;
    }
    DataHandler* data = DataHandler::instance.Get();
    if (!data || !data->TryToBuyNextRepairablesLevel()) return false;
    const std::int32_t done = LevelsDone();
    const std::int32_t count = LevelCount();
    RepairableObject* disappearing = nullptr;
    // The purchase has already raised the count, so done - 1 is the layout the town still shows.
    // Going from 3 to 4 levels looks for the leaving object in entry 3, while CheckRepairables
    // lays out entry 4. If several placed objects have a disappear animation, the last one is
    // taken.
    if (Repairs && done >= 1 && done - 1 < count) {
        for (const auto& target : MissionFixesAsset->RepairableLevels[static_cast<std::size_t>(done - 1)].LevelActions)
            if (RepairableObject* placed = PlacedInstance(target.RepairableType); placed && placed->HasDisappearAnim())
                disappearing = placed;
    }
    // There is no layout entry beyond the last level. With 12 levels, the purchase that reaches 12
    // animates no new object and plays the closing sequence instead.
    const bool animateNew = done < count;
    CheckRepairables(animateNew, disappearing);
    // Started after the layout, since the sequence looks its stages up among the placed objects.
    if (!animateNew) engine::StartRoutine(this, EndSequence());
    return true;
}

void MissionFixes::CheckRepairablesAnims(bool animate, RepairableObject* disappearObj) {
    CheckRepairables(animate, disappearObj);
}

// Hides what is placed, then creates or shows what the current level's actions ask for. Objects
// are created once per type and reused on later calls.
bool MissionFixes::CheckRepairables(bool animateNew, RepairableObject* disappearObj) {
    const std::int32_t count = LevelCount();
    if (count == 0) {
        Varnel::Log::WriteError(this, std::string("CheckRepairables: no repair levels (") + kAssetKey + ")");
        return false;
    }
    const std::int32_t done = LevelsDone();
    const auto& actions =
        MissionFixesAsset->RepairableLevels[static_cast<std::size_t>(std::clamp(done, 0, count - 1))].LevelActions;
    if (!Repairs) {
        Repairs = std::make_unique<RepairMap>();
        Repairs->reserve(actions.size());
    }
    for (auto& [type, repair] : *Repairs) {
        RepairableObject* placed = repair.Instance.Get();
        // Objects in their idle loop stay visible, and so does the disappearing one, whose
        // animation the level sequence still has to play.
        if (placed && !placed->IsPlayingIdleLoop() && placed != disappearObj) placed->gameObject()->SetActive(false);
    }
    bool started = false;
    for (const MissionFixesAsset::RepairTarget& target : actions) {
        const bool show = target.RepairAction == RepairAction::Show;
        if (show && !PlacedInstance(target.RepairableType)) {
            RepairableObject* made = nullptr;
            engine::Transform* parent = RepairablesPosition.Get();
            auto templ = RunContext::Current().Resources().GetRepairableObject(target.RepairableType);
            engine::SceneObject* object =
                templ && parent ? templ->Instantiate(parent->position(), glm::quat(1, 0, 0, 0), parent) : nullptr;
            if (object) {
                made = object->GetComponent<RepairableObject>();
                if (!made) {
                    Varnel::Log::WriteError(this, RunContext::Current().Resources().GetRepairablePath(target.RepairableType) +
                                                      ".prefab has no RepairableObject");
                    // An object without the component could never be found through the map, so it
                    // is removed at once.
                    engine::SceneObject::Destroy(object);
                }
            } else if (!parent) {
                Varnel::Log::WriteError(this, "MissionFixes: no RepairablesPosition for " + Enums::ToString(target.RepairableType));
            }
            // A failed creation skips just this target; the others are still laid out.
            if (!made) continue;
            (*Repairs)[target.RepairableType] = Repair{true, target.RepairableType, made};
            if (animateNew) {
                // The sequence controls the new object's visibility itself, hence the continue
                // past the activation below.
                PlayNewBuildSequence(made, disappearObj);
                started = true;
                continue;
            }
            made->AppearInstantly();
            // Covers loading a finished town, where the closing sequence does not run again to
            // power the objects up.
            if (done >= count) made->SetPoweredUp();
        }
        // The order of the actions matters: once a sequence has started, later entries are no
        // longer switched on or off here.
        if (!started)
            if (RepairableObject* placed = PlacedInstance(target.RepairableType)) placed->gameObject()->SetActive(show);
    }
    return started;
}

void MissionFixes::PlayNewBuildSequence(RepairableObject* appearObj, RepairableObject* disappearObj) {
    if (!appearObj) return;
    // The raw pointers become Refs in the routine's parameters, which lets it notice when an
    // object goes away during a wait.
    engine::StartRoutine(this, LevelSequence(appearObj, disappearObj));
}

// Returns null for no effect and for every failure. EffectWait turns that into zero, so a missing
// effect shortens a sequence but does not stop it.
EffectPlayer* MissionFixes::PlayRepairableEffect(RepairEffectType effect, RepairableObject* obj) {
    if (effect == RepairEffectType::None || !obj) return nullptr;
    engine::Transform* parent = RepairablesPosition.Get();
    if (!parent) return nullptr;
    const std::string key = GetRepairEffectPath(effect);
    auto templ = RunContext::Current().Resources().LoadBundleAsset<engine::TemplateAsset>(key, ".prefab");
    engine::SceneObject* object = templ ? templ->Instantiate(parent->position(), glm::quat(1, 0, 0, 0), parent) : nullptr;
    if (!object) return nullptr;
    auto* player = object->GetComponent<EffectPlayer>();
    if (!player) {
        Varnel::Log::WriteError(this, key + ".prefab has no EffectPlayer");
        engine::SceneObject::Destroy(object);
        return nullptr;
    }
    engine::Transform* t = object->transform();
    // The effect is created at the parent's position, then shifted by its own offset plus that of
    // the repaired object.
    t->setLocalPosition(t->localPosition() + player->PositionOffset + obj->effectOffsetPos);
    t->setLocalRotation(glm::quat(1, 0, 0, 0));
    player->Play(nullptr, nullptr, 0.0f);
    return player;
}

// Plays one new object's arrival: camera move, effect before, appear animation, effects after.
// Whether appearObj still exists is checked again after the waits, and the routine ends quietly if
// it is gone.
engine::Routine MissionFixes::LevelSequence(engine::Ref<RepairableObject> appearObj,
                                            engine::Ref<RepairableObject> disappearObj) {
    float wait = 0;
    if (!appearObj) co_return;
    // Hidden until the camera has arrived and the first effect has mostly played.
    appearObj->gameObject()->SetActive(false);
    co_await nullptr;
    // True only for the purchase that moves the view to the basement, so the ground opens just
    // once, during the camera blend.
    if (CheckMetaCamera()) {
        if (RepairableObject* ground = groundAnimator.Get()) ground->PlayAppearAnim();
        wait = MissionFixesCameras::BlendTime(View::Surface, View::Basement);
        if (wait > 0) co_await engine::WaitForSeconds(wait);
    }
    if (!appearObj) co_return;
    // This stage has a camera view of its own, reached from the basement view.
    if (appearObj->stageID == 13) {
        MissionFixesCameras::ShowGenerator();
        wait = MissionFixesCameras::BlendTime(View::Basement, View::Generator);
        if (wait > 0) co_await engine::WaitForSeconds(wait);
    }
    if (!appearObj) co_return;
    wait = EffectWait(PlayRepairableEffect(appearObj->beforeAnimatingEffect, appearObj.Get()));
    if (wait > 0) co_await engine::WaitForSeconds(wait);
    if (!appearObj) co_return;
    appearObj->gameObject()->SetActive(true);
    const float appearLength = appearObj->PlayAppearAnim();
    // The old object leaves while the new one appears; neither animation waits for the other.
    if (RepairableObject* gone = disappearObj.Get(); gone && !gone->hasDisappeared) {
        const float disappearLength = gone->PlayDisppearAnim();
        // Disabling is delayed by the animation's length, otherwise the object would vanish before
        // it played.
        if (gone->disableAfterDisappear) GameUtil::DisableObjectAfterDuration(gone->gameObject(), disappearLength);
    }
    const auto clipLength = [](const std::shared_ptr<engine::AnimationClip>& clip) { return clip ? clip->length : 0.0f; };
    // The camera offset covers the idle clips too, while the routine waits for the appear
    // animation alone. Clips of 2, 3 and 1 seconds give an offset time of 6 and a wait of 2; a
    // missing clip counts as 0.
    const float showTime = appearLength + clipLength(appearObj->idleLoopClip) + clipLength(appearObj->idleEndClip);
    if (appearObj->stageID == 11) MissionFixesCameras::AddOffset({1.5f, 0.0f, 0.0f}, showTime);
    if (appearObj->stageID == 10) MissionFixesCameras::AddOffset({-1.5f, 0.0f, 0.0f}, showTime);
    wait = appearLength;
    if (wait > 0) co_await engine::WaitForSeconds(wait);
    if (!appearObj) co_return;
    wait = EffectWait(PlayRepairableEffect(appearObj->afterAnimatingEffect, appearObj.Get()));
    if (wait > 0) co_await engine::WaitForSeconds(wait);
    if (!appearObj) co_return;
    EffectPlayer* finalFx = PlayRepairableEffect(appearObj->finalEffect, appearObj.Get());
    // Depends on the configured effect and not on finalFx, so the sound plays even if the effect
    // could not be created.
    if (appearObj->finalEffect == RepairEffectType::Effect_Bling_Building_Completed)
        if (Varnel::AudioSystem* audio = Varnel::AudioSystem::instance.Get()) audio->playEffectClip(AudioEffectClips::Bling, false);
    wait = EffectWait(finalFx);
    if (wait > 0) co_await engine::WaitForSeconds(wait);
    if (!appearObj) co_return;
    if (appearObj->HasIdleEndAnim()) {
        wait = EffectWait(PlayRepairableEffect(RepairEffectType::Effect_Building_Electricity_Power_Off, appearObj.Get()));
        if (wait > 0) co_await engine::WaitForSeconds(wait);
    }
    if (!appearObj) co_return;
    if (appearObj->stageID == 13)
        if (engine::Animator* animator = appearObj->myAnimator.Get()) animator->SetBool("IdleLoop", false);
}

// Closing sequence after the last purchase: the generator winds down, the basement stages get
// powered up, then the camera returns to the surface for the stages there. A missing stage costs
// its own step only.
engine::Routine MissionFixes::EndSequence() {
    float wait = 0;
    // A stage the data never placed is reported and skipped.
    auto stage = [this](int id) -> RepairableObject* {
        RepairableObject* placed = PlacedInstance(static_cast<Brivo::RepairableType>(id));
        if (!placed) Varnel::Log::WriteError(this, "MissionFixes end sequence: stage " + std::to_string(id) + " is not placed");
        return placed;
    };
    if (RepairableObject* stopping = stage(14)) stopping->StopAnimating();
    co_await nullptr;
    MissionFixesCameras::ShowGenerator();
    wait = MissionFixesCameras::BlendTime(View::Basement, View::Generator);
    if (wait > 0) co_await engine::WaitForSeconds(wait);
    RepairableObject* generator = stage(14);
    // The animation's returned length sets the pause; without the stage the sequence moves on
    // directly.
    wait = generator ? generator->PlayIdleEndAnim() : 0.0f;
    if (wait > 0) co_await engine::WaitForSeconds(wait);
    co_await nullptr;
    // One stage per frame in this order, with no extra frame after the last.
    for (int id : {14, 13, 12, 11}) {
        if (RepairableObject* part = stage(id)) part->SetPoweredUp();
        if (id != 11) co_await nullptr;
    }
    MissionFixesCameras::AddOffset({0.0f, 0.0f, -2.5f}, 4.0f);
    // Matches the duration of the camera offset above, so the view changes only when that time is
    // over.
    co_await engine::WaitForSeconds(4.0f);
    MissionFixesCameras::ShowSurface();
    wait = MissionFixesCameras::BlendTime(View::Basement, View::Surface);
    if (wait > 0) co_await engine::WaitForSeconds(wait);
    // Powered up only after the blend, when the surface is in view.
    for (int id : {6, 7, 8}) {
        if (RepairableObject* part = stage(id)) part->SetPoweredUp();
        if (id != 8) co_await nullptr;
    }
    co_await engine::WaitForSeconds(2.0f);
}

}  // namespace Brivo

/*
 * Chooses a virtual camera, blends to it from the earlier one and writes the pose and lens to the
 * real camera, once per Step. The live state is a chain of mixes headed by current_, in which
 * `from` is what a mix blends out of, so an interrupted blend keeps running beneath the new one.
 * Step ages the chain, switches if the choice has changed, then evaluates it, older mixes feeding
 * newer ones. Mixes come from TakeMix and go back through Release for reuse.
 */
#include "engine/cameras/CameraBrain.h"

#include <algorithm>

#include "engine/cameras/CameraBlendSettings.h"
#include "engine/cameras/ImpulseListener.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Deeper than this, the oldest blend is cut short: cameras raised every frame with long blends
// would otherwise nest without end.
constexpr int kMaxDepth = 8;

std::vector<CameraBrain*>& Brains() {
    static std::vector<CameraBrain*> list;
    return list;
}

// Walks the whole chain, so a camera still being blended out of counts as live.
bool Contains(const CameraBrain::Mix* mix, const VirtualCamera& camera) {
    for (; mix; mix = mix->from.get())
        if (mix->camera.Get() == &camera) return true;
    return false;
}

// A destroyed camera gives an empty name, which can still match a "*" entry in the blend table.
std::string NameOf(const CameraBrain::Mix& mix) {
    VirtualCamera* c = mix.camera.Get();
    return c ? c->gameObject()->name() : std::string();
}

}  // namespace

VirtualCamera* CameraBrain::activeVirtualCamera() const { return current_ ? current_->camera.Get() : nullptr; }

bool CameraBrain::IsBlending() const { return current_ && current_->from; }

float CameraBrain::blendProgress() const {
    if (!IsBlending()) return 1.0f;
    const float d = current_->blend.duration();
    return d > 0.0f ? std::min(1.0f, current_->elapsed / d) : 1.0f;
}

bool CameraBrain::IsLive(const VirtualCamera& camera) const { return Contains(current_.get(), camera); }

bool CameraBrain::IsLiveInAnyBrain(const VirtualCamera& camera) {
    for (CameraBrain* b : Brains())
        if (b->IsLive(camera)) return true;
    return false;
}

CameraBlendDefinition CameraBrain::BlendFor(const std::string& from, const std::string& to) const {
    if (customBlends)
        if (auto found = customBlends->Find(from, to)) return *found;
    return defaultBlend;
}

Camera* CameraBrain::outputCamera() const {
    if (auto* own = gameObject()->GetComponent<Camera>()) return own;
    return gameObject()->GetComponentInParent<Camera>(true);
}

// The shared list holds plain pointers, so a brain has to leave it in OnDisable.
void CameraBrain::OnEnable() { Brains().push_back(this); }

void CameraBrain::OnDisable() { std::erase(Brains(), this); }

void CameraBrain::Update() {
    if (updateMethod == UpdateMethod::Update) Step();
}

void CameraBrain::LateUpdate() {
    if (updateMethod == UpdateMethod::LateUpdate) Step();
}

VirtualCamera* CameraBrain::Choose() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : VirtualCamera::Enabled()) {
        if (!c->isActiveAndEnabled()) continue;
        // The higher priority wins and a tie goes to the later raise: priority 10 raised fifth
        // beats priority 10 raised second.
        if (!best || c->priority() > best->priority() ||
            (c->priority() == best->priority() && c->raiseOrder() > best->raiseOrder()))
            best = c;
    }
    return best;
}

CameraState CameraBrain::Evaluate(Mix& mix, float time) {
    // `last` is refreshed while the camera exists and then stays frozen, so a blend can finish
    // after its camera is destroyed.
    if (VirtualCamera* c = mix.camera.Get()) mix.last = c->UpdateState(time);
    if (!mix.from) return mix.last;
    // The older blend is reduced to one state first. If A to B is at half and C enters at a
    // quarter, the result is a quarter C and three quarters of the A and B mixture.
    const CameraState from = Evaluate(*mix.from, time);
    const float d = mix.blend.duration();
    return CameraState::Lerp(from, mix.last, mix.blend.Weight(d > 0.0f ? mix.elapsed / d : 1.0f));
}

void CameraBrain::Advance(Mix& mix, float dt) {
    if (!mix.from) return;
    // Older blends age too; one that ends drops its own `from` and becomes a plain camera within
    // the chain.
    Advance(*mix.from, dt);
    mix.elapsed += dt;
    // Frame times summed in float fall a hair short: a 0.5 s blend of 0.1 s frames ends on the
    // fifth frame, not the sixth.
    if (mix.elapsed >= mix.blend.duration() - 1e-5f) Release(std::move(mix.from));
}

std::unique_ptr<CameraBrain::Mix> CameraBrain::TakeMix() {
    if (spareMixes_.empty()) return std::make_unique<Mix>();
    std::unique_ptr<Mix> mix = std::move(spareMixes_.back());
    spareMixes_.pop_back();
    return mix;
}

void CameraBrain::Release(std::unique_ptr<Mix> mix) {
    while (mix) {
        // The rest of the chain is taken out before the reset, which would otherwise destroy it
        // instead of saving it for reuse. A null mix is accepted.
        std::unique_ptr<Mix> older = std::move(mix->from);
        *mix = Mix{};
        spareMixes_.push_back(std::move(mix));
        mix = std::move(older);
    }
}

void CameraBrain::Step() {
    const float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    const float now = ignoreTimeScale ? Time::unscaledTime() : Time::time();
    // Ageing comes before the switch, so a new blend is first evaluated at zero elapsed time and
    // starts from the old picture.
    if (current_) Advance(*current_, dt);

    // With no candidate the current mix stays. If the active camera was destroyed, the comparison
    // is with null, so any candidate takes over.
    if (VirtualCamera* best = Choose(); best && best != activeVirtualCamera()) {
        std::unique_ptr<Mix> next = TakeMix();
        next->camera = best;
        if (current_) {
            next->blend = BlendFor(NameOf(*current_), best->gameObject()->name());
            if (next->blend.duration() > 0.0f) {
                next->from = std::move(current_);
                int depth = 0;
                // Counts the links from the new mix. At the eighth, the mix it leads to loses its
                // own `from` and shows its camera alone, so at most eight blends nest.
                for (Mix* m = next.get(); m->from; m = m->from.get())
                    if (++depth >= kMaxDepth) {
                        Release(std::move(m->from->from));
                        break;
                    }
            }
        }
        // After a blend, current_ has been moved away and is null, so nothing is released here.
        Release(std::move(current_));  // what the cut left behind
        current_ = std::move(next);
    }
    if (!current_) return;

    CameraState state = Evaluate(*current_, now);
    if (auto* listener = gameObject()->GetComponent<ImpulseListener>(); listener && listener->enabled()) {
        const ImpulseDisplacement shake = listener->Displacement(ignoreTimeScale);
        // The position goes first, so the offset follows the camera's axes as they were before the
        // shake turns them.
        state.position += state.rotation * shake.position;
        state.rotation = state.rotation * Transform::EulerToQuat(shake.rotation);
    }
    output_ = state;
    if (Camera* camera = outputCamera()) {
        camera->transform()->SetPositionAndRotation(state.position, state.rotation);
        camera->fieldOfView = state.lens.fieldOfView;
        camera->orthographicSize = state.lens.orthographicSize;
        camera->nearClipPlane = state.lens.nearClipPlane;
        camera->farClipPlane = state.lens.farClipPlane;
    }
}

}  // namespace engine

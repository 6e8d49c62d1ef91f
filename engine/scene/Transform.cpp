/*
 * Keeps a tree of transforms and the cached world poses derived from it. Setters store local
 * values and go through Touch, which marks the transform and its subtree dirty; world readers call
 * UpdateWorld, which climbs to the nearest clean ancestor and recomputes on the way back down.
 * SetParent reads the old world pose before relinking, restores it if asked, and then tells the
 * components. Changes also reach one optional listener, held in a process-wide record that
 * MarkWorldDirty and Notify share.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <deque>
#include <unordered_set>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TransformWatch.h"

namespace engine {

namespace {
// The components told of a parent change, in lists kept for reuse: pools move objects every frame.
// One list per nesting level, since a hook may move another object.
thread_local std::deque<std::vector<Ref<Component>>> parentChangeLists;
thread_local std::size_t parentChangeDepth = 0;

// Holds the list of the current level for one SetParent call. The deque matters: emplace_back
// leaves the list_ pointers of outer levels valid. Leases end in reverse order, so the depth is
// also the index of the next free list, and clearing drops the handles but keeps the capacity.
class ParentChangeList {
public:
    ParentChangeList() {
        if (parentChangeDepth == parentChangeLists.size()) parentChangeLists.emplace_back();
        list_ = &parentChangeLists[parentChangeDepth++];
    }
    ~ParentChangeList() {
        list_->clear();
        --parentChangeDepth;
    }
    ParentChangeList(const ParentChangeList&) = delete;
    ParentChangeList& operator=(const ParentChangeList&) = delete;
    std::vector<Ref<Component>>& operator*() const { return *list_; }

private:
    std::vector<Ref<Component>>* list_;
};
}  // namespace

// Positive pitch turns forward down: 90 about x takes (0,0,1) to (0,-1,0).
glm::quat Transform::EulerToQuat(glm::vec3 d) {
    const glm::vec3 r = glm::radians(d);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;  // z first, then x, then y
}

glm::vec3 Transform::QuatToEuler(glm::quat q) {
    q = glm::normalize(q);
    // Inverse of qy * qx * qz: pitch from the rotated forward's y, yaw from its xz, roll from up/right.
    const float sinX = std::clamp(2.0f * (q.w * q.x - q.y * q.z), -1.0f, 1.0f);
    float x, y, z;
    if (std::fabs(sinX) > 0.99999f) {  // gimbal lock: put all of the turn into yaw
        x = std::copysign(glm::half_pi<float>(), sinX);
        // At pitch 90, roll turns about the same vertical axis as yaw but the other way: yaw 30
        // with roll 10 comes back as yaw 20 and roll 0, which is the same rotation.
        y = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        z = 0.0f;
    } else {
        x = std::asin(sinX);
        y = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        z = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        if (deg[i] < 0.0f) deg[i] += 360.0f;
        // A tiny negative angle plus 360 can round to exactly 360 in float; folding it to 0 keeps
        // the result in [0, 360).
        if (deg[i] >= 360.0f) deg[i] -= 360.0f;
    }
    return deg;
}

// Builds a basis whose columns are right, up and forward. The given up need not be perpendicular
// to forward, since u is recomputed from the other two. A near-zero forward has no direction and
// gives the identity.
glm::quat Transform::LookRotation(glm::vec3 forward, glm::vec3 up) {
    if (glm::length(forward) < 1e-6f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = glm::normalize(forward);
    glm::vec3 r = glm::cross(up, f);
    // Forward parallel to up leaves no right axis. Looking along (0,1,0) with the default up,
    // crossing with x gives r = (0,0,1) and u = (1,0,0).
    if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(1, 0, 0), f);
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

const glm::mat4& Transform::localMatrix() const {
    if (localDirty_) {
        // Translation times rotation times scale: a point is scaled first, then turned, then
        // moved.
        local_ = glm::translate(glm::mat4(1.0f), localPosition_);
        local_ *= glm::mat4_cast(localRotation_);
        local_ = glm::scale(local_, localScale_);
        localDirty_ = false;
    }
    return local_;
}

namespace {
struct Watching {
    transformwatch::Listener listener = nullptr;
    // Addresses serve as keys here and are never dereferenced.
    std::unordered_set<const Transform*> watched;
    int marking = 0;  // how deep MarkWorldDirty runs: only the transform that changed is told
};
Watching& W() {
    static Watching w;
    return w;
}
}  // namespace

namespace transformwatch {
void SetListener(Listener listener) { W().listener = listener; }
void Watch(const Transform& t) { W().watched.insert(&t); }
void Forget(const Transform& t) { W().watched.erase(&t); }
// Unlike MarkWorldDirty, this does not ask whether the transform is watched.
void Notify(const Transform& t) {
    if (W().listener) W().listener(t);
}
}  // namespace transformwatch

void Transform::MarkWorldDirty() {
    Watching& w = W();
    // Comes before the early return, so a watched transform reports a change even while still
    // dirty from the last one.
    if (w.marking == 0 && w.listener && !w.watched.empty() && w.watched.count(this)) w.listener(*this);
    if (worldDirty_) return;
    worldDirty_ = true;
    ++w.marking;
    for (Transform* c : children_) c->MarkWorldDirty();
    --w.marking;
}

void Transform::UpdateWorld() const {
    if (!worldDirty_) return;
    if (parent_) {
        // The parent's world values must be current before they are multiplied in; the recursion
        // ends at a clean ancestor or at the root.
        parent_->UpdateWorld();
        world_ = parent_->world_ * localMatrix();
        // Rotation is carried apart from the matrix, because scale and skew in world_ would spoil
        // a rotation read back from it.
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        // A per-axis product that ignores rotation: (2,1,1) over (3,1,1) gives (6,1,1) however the
        // child is turned.
        worldScale_ = parent_->worldScale_ * localScale_;
    } else {
        world_ = localMatrix();
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldDirty_ = false;
    inverseDirty_ = true;
    ++worldVersion_;
}

const glm::mat4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return world_;
}

const glm::mat4& Transform::worldToLocalMatrix() const {
    UpdateWorld();
    if (inverseDirty_) {
        worldInverse_ = glm::inverse(world_);
        inverseDirty_ = false;
    }
    return worldInverse_;
}

glm::vec3 Transform::position() const {
    // A transform's own rotation and scale do not move its origin, so the parent's matrix is
    // enough and this one may stay dirty.
    return parent_ ? glm::vec3(parent_->localToWorldMatrix() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
}

void Transform::setPosition(glm::vec3 world) {
    localPosition_ = parent_ ? glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(world, 1.0f)) : world;
    Touch();
}

glm::quat Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

void Transform::setRotation(glm::quat world) {
    // World is parent times local, so local is the parent's inverse times world.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * world : world);
    Touch();
}

glm::vec3 Transform::lossyScale() const {
    UpdateWorld();
    return worldScale_;
}

void Transform::Translate(glm::vec3 delta, bool worldSpace) {
    // A local delta is turned but not scaled: (0,0,1) moves one unit along forward whatever the
    // scale.
    setPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(glm::vec3 eulerDegrees, bool worldSpace) {
    const glm::quat q = EulerToQuat(eulerDegrees);
    if (worldSpace)
        setRotation(q * rotation());
    else
        setLocalRotation(localRotation_ * q);
}

void Transform::LookAt(glm::vec3 worldTarget, glm::vec3 worldUp) { setRotation(LookRotation(worldTarget - position(), worldUp)); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Refusing a descendant as parent keeps the tree free of cycles, on which the walks up the
    // parent chain would never end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    SceneObject* self = gameObject();
    const bool wasActive = self->activeInHierarchy();
    // Read while the old parent is still linked; after relinking these would return the new pose.
    glm::vec3 wp = position();
    glm::quat wr = rotation();
    glm::vec3 ws = lossyScale();
    if (parent_) {
        transformwatch::Notify(*parent_);
        std::erase(parent_->children_, this);
    }
    parent_ = parent;
    ++SceneObject::structureStamp_;
    // Done before joining the new parent's list: the child is dirty even if that parent already
    // is, so marking may go on stopping at dirty transforms.
    Touch();
    if (parent_) {
        parent_->children_.push_back(this);
        // A child lives in its parent's scene.
        if (parent_->gameObject()->scene() != self->scene()) self->SetSceneRecursive(parent_->gameObject()->scene());
    }
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        const glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // World scale over parent scale, axis by axis: 6 under a parent of 2 gives 3. A zero
        // parent axis gives 0 rather than a division by zero.
        localScale_ = glm::vec3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0);
        Touch();
    }
    transformwatch::Notify(*this);
    self->UpdateActiveState(wasActive);
    // Hooks may reshape the object: walk handles.
    const ParentChangeList lease;
    std::vector<Ref<Component>>& notified = *lease;
    for (auto& c : self->components()) notified.emplace_back(c.get());
    for (auto& r : notified)
        if (Component* c = r.Get(); c && !c->isDestroying()) Frame::Guard(c, &Component::OnTransformParentChanged);
}

std::size_t Transform::GetSiblingIndex() const {
    if (!parent_) {
        const auto roots = gameObject()->scene() ? gameObject()->scene()->GetRootGameObjects() : std::vector<SceneObject*>{};
        for (std::size_t i = 0; i < roots.size(); ++i)
            if (roots[i] == gameObject()) return i;
        return 0;
    }
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<std::size_t>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    if (!parent_) return;
    auto& c = parent_->children_;
    ++SceneObject::structureStamp_;
    std::erase(c, this);
    // The index counts places with this transform taken out: moving A to 1 in A, B, C gives B, A,
    // C. Too large an index means last.
    c.insert(c.begin() + static_cast<std::ptrdiff_t>(std::min(index, c.size())), this);
    // No Touch here, since sibling order does not affect any pose.
    transformwatch::Notify(*this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->children_.size());
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// Takes the first child with a matching name at each level and does not go back to try a later
// namesake. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

}  // namespace engine

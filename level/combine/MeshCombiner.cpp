/*
 * Merges the meshes below a parent, or added by hand, into fewer meshes grouped by material,
 * spread over frames and a worker thread. A request is filled with sources, then CombineMeshes
 * queues its first job; Update runs the queue within a time budget, and StartWorker hands the
 * request to the thread, which works on copied mesh data. Join gives the request back to the main
 * thread, and FallBack undoes a failed one so its sources draw again. Requests, groups, outputs,
 * meshes and copies are pooled, with shared_ptr use counts telling which requests and meshes are
 * free.
 */
#include "level/combine/MeshCombiner.h"

#include <algorithm>
#include <array>
#include <exception>

#include <pthread.h>

#include <glm/gtc/matrix_transform.hpp>

#include "core/logging/Log.h"
#include "core/tools/Tools.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "level/combine/MeshCombinerJobs.h"

namespace Brivo {

using Varnel::Log;
using Varnel::Tools;

MeshCombiner::CombineGroup::CombineGroup(engine::Transform* parent, std::shared_ptr<engine::Material> material)
    : Material(std::move(material)), ParentTransform(parent) {
    ListSceneObjectDatas.reserve(10);
    ListOutput.reserve(1);
    // Taken once, here or in Reuse; moving the parent later does not update it.
    if (parent) ParentW2l = parent->worldToLocalMatrix();
}

MeshCombiner::CombineGroupList::CombineGroupList(engine::Transform* parent, std::int32_t flagsIn)
    : Parent(parent), flags(flagsIn) {
    listGroups.reserve(5);
}

namespace {

// Counts capacity, not size, so a cleared list still weighs what it holds on the heap. Zero means
// that no list here has storage, which CollectFreeMeshes uses to find an empty spare.
std::size_t ContentBytes(const engine::MeshData& d) {
    std::size_t n = d.vertices.capacity() * sizeof(glm::vec3) + d.normals.capacity() * sizeof(glm::vec3) +
                    d.tangents.capacity() * sizeof(glm::vec4) + d.colors.capacity() * sizeof(engine::Color32);
    for (const auto& uv : d.uv) n += uv.capacity() * sizeof(glm::vec2);
    for (const auto& s : d.submeshes) n += s.capacity() * sizeof(std::int32_t);
    return n;
}

// Self first, then children depth first, as GetComponentsInChildren orders them.
void CollectFiltersBelow(const engine::SceneObject& o, bool includeInactive, std::vector<engine::MeshFilter*>& out) {
    // Stopping here skips the whole subtree, which loses nothing: below an inactive object nothing
    // is active in the hierarchy.
    if (!includeInactive && !o.activeInHierarchy()) return;
    o.ForEachComponent<engine::MeshFilter>([&out](engine::MeshFilter* f) { out.push_back(f); });
    for (const engine::Transform* child : o.transform()->children()) CollectFiltersBelow(*child->gameObject(), includeInactive, out);
}

}  // namespace

// Data is left alone on purpose of reuse: a recycled output brings its vertex and index storage
// along, and TakeSpareContents weighs that storage against the spares. Dropping GeneratedMesh lets
// go of this output's hold, which NewMesh needs before it can hand the mesh out again.
void MeshCombiner::MeshCombineOutput::Reset() {
    W2l = glm::mat4(1.0f);
    ParentTransform.Reset();
    VertexCount = 0;
    TriangleIndiceCount = 0;
    GeneratedMesh.reset();
    ListMeshIndexesToCombine.clear();
    HasColors = false;
    HasTangents = false;
    HasUv = 0;
    boundsCalculator.ResetBounds();
    Done = false;
}

// Brings a spare group to the state of a new one while its lists keep their capacity. MeshDatas is
// not touched; Init resets those copies.
void MeshCombiner::CombineGroup::Reuse(engine::Transform* parent, std::shared_ptr<engine::Material> material) {
    Material = std::move(material);
    ListSceneObjectDatas.clear();
    TotalTris = 0;
    TotalVerts = 0;
    RecycleOutputs();
    ParentTransform = parent;
    ParentW2l = parent ? parent->worldToLocalMatrix() : glm::mat4(1.0f);
    FirstOneIsParent = 0;
}

void MeshCombiner::CombineGroup::RecycleOutputs() {
    for (MeshCombineOutput& out : ListOutput) {
        out.Reset();
        SpareOutputs.push_back(std::move(out));
    }
    ListOutput.clear();
}

// The reference points into listGroups and may dangle once another group is added, so use it at
// once, as GetGroup's callers do.
MeshCombiner::CombineGroup& MeshCombiner::CombineGroupList::AddGroup(engine::Transform* parent,
                                                                      std::shared_ptr<engine::Material> material) {
    if (spareGroups_.empty()) return listGroups.emplace_back(parent, std::move(material));
    listGroups.push_back(std::move(spareGroups_.back()));
    spareGroups_.pop_back();
    CombineGroup& g = listGroups.back();
    g.Reuse(parent, std::move(material));
    return g;
}

void MeshCombiner::CombineGroupList::DropLastGroup() {
    // Reusing with nulls releases the material and the source meshes now; a parked group would
    // otherwise keep them alive. The list must not be empty.
    listGroups.back().Reuse(nullptr, nullptr);
    spareGroups_.push_back(std::move(listGroups.back()));
    listGroups.pop_back();
}

void MeshCombiner::CombineGroupList::Reuse(engine::Transform* parent, std::int32_t flagsIn) {
    while (!listGroups.empty()) DropLastGroup();
    Parent = parent;
    Id = 0;
    totalVertsAllGroups = 0;
    meshCombiner.Reset();
    // Replacing the flags as a whole also drops the Done bit of the previous run.
    flags = flagsIn;
    failure.clear();
    createdObjects.clear();
    disabledRenderers.clear();
    workerError.clear();
    groupsCombined = 0;
}

// Without a combiner the request is a plain new one that no pool tracks. Past kMaxKeptRequests a
// new request is handed out untracked too, and is freed when its last holder lets go.
MeshCombiner::Request MeshCombiner::NewRequest(MeshCombiner* combiner, engine::Transform* parent, std::int32_t flags) {
    if (!combiner) return std::make_shared<CombineGroupList>(parent, flags);
    // Only this list holds a free one: its block is done with it and its jobs have left the queue.
    for (const Request& r : combiner->requests_)
        if (r.use_count() == 1) {
            r->Reuse(parent, flags);
            return r;
        }
    Request r = std::make_shared<CombineGroupList>(parent, flags);
    if (combiner->requests_.size() < kMaxKeptRequests) combiner->requests_.push_back(r);
    return r;
}

// Nothing is cleared here: a reused mesh may still have its last contents, unless
// CollectFreeMeshes has taken them.
std::shared_ptr<engine::Mesh> MeshCombiner::NewMesh() {
    // Only this list holds a free one: whatever drew it or held it has let go.
    for (const auto& m : meshes_)
        if (m.use_count() == 1) return m;
    auto m = std::make_shared<engine::Mesh>();
    if (meshes_.size() < kMaxKeptMeshes) meshes_.push_back(m);
    return m;
}

void MeshCombiner::CollectFreeMeshes() {
    // Free meshes past the bound go, the back end's buffers with them.
    std::size_t free = 0;
    // The count rises for free meshes alone, as the use count is tested first. With a bound of 2
    // and five free meshes, the first two stay and three go. The counter is captured by reference,
    // so copies of the predicate share it.
    std::erase_if(meshes_, [&free](const std::shared_ptr<engine::Mesh>& m) { return m.use_count() == 1 && ++free > kMaxFreeMeshes; });
    std::size_t bytes = SpareBytes();
    for (const auto& m : meshes_) {
        if (m.use_count() != 1 || m->vertexCount() == 0) continue;
        const std::size_t more = ContentBytes(m->data());
        // One mesh too large for what is left of the bound does not end the loop; a smaller one
        // after it may still fit.
        if (bytes + more > kMaxSpareBytes) {
            m->Clear();  // over the bound: its storage goes
            continue;
        }
        // Into an empty spare, else a new one.
        auto slot = std::find_if(spareContents_.begin(), spareContents_.end(),
                                 [](const engine::MeshData& d) { return ContentBytes(d) == 0; });
        // Inserting can move the whole list, so the iterator is taken anew from insert.
        if (slot == spareContents_.end()) slot = spareContents_.insert(spareContents_.end(), engine::MeshData{});
        // A swap copies no vertices: the spare gets the mesh's lists and the mesh gets the empty
        // ones.
        m->SwapData(*slot);
        bytes += more;
    }
}

std::size_t MeshCombiner::SpareBytes() const {
    std::size_t bytes = 0;
    for (const engine::MeshData& d : spareContents_) bytes += ContentBytes(d);
    return bytes;
}

void MeshCombiner::TakeSpareContents(MeshCombineOutput& out) {
    // The one whose lists would have to grow the fewest times (each growth asks the heap); among
    // those that hold it all, the smallest, so larger ones stay for larger outputs; among those that
    // do not, the largest. The output's own contents count as one of them.
    const auto tris = static_cast<std::size_t>(out.TriangleIndiceCount);
    // Adds one for each list whose capacity is below what the output needs. Contents without a
    // submesh also count one if the outer list has no storage, and one for the index list if there
    // are indices. TriangleIndiceCount must therefore be final before this runs.
    auto growths = [&out, tris](engine::MeshData& d) {
        int n = 0;
        out.ForEachVertexList(d, [&n](const auto& list, std::size_t size) { n += list.capacity() < size; });
        if (d.submeshes.empty()) return n + (d.submeshes.capacity() == 0) + (tris > 0);
        return n + (d.submeshes.front().capacity() < tris);
    };
    engine::MeshData* best = &out.Data;
    int bestGrowths = growths(out.Data);
    std::size_t bestBytes = ContentBytes(out.Data);
    for (engine::MeshData& d : spareContents_) {
        const int g = growths(d);
        const std::size_t bytes = ContentBytes(d);
        // Between two that need no growth, 40 KB beats 90 KB; between two that need two growths
        // each, 90 KB beats 40 KB.
        if (g < bestGrowths || (g == bestGrowths && (g == 0 ? bytes < bestBytes : bytes > bestBytes))) {
            best = &d;
            bestGrowths = g;
            bestBytes = bytes;
        }
    }
    // Swapping leaves the output's former contents among the spares, so no storage is lost.
    if (best != &out.Data) std::swap(*best, out.Data);
}

// Returns the shared filters_ list, which the next call overwrites. A parent that no longer exists
// gives an empty list.
const std::vector<engine::MeshFilter*>& MeshCombiner::CollectFilters(const CombineGroupList& request) {
    filters_.clear();
    if (engine::Transform* parent = request.Parent.Get())
        CollectFiltersBelow(*parent->gameObject(), request.flagCheck(IncludeInactiveMeshes), filters_);
    return filters_;
}

MeshCombiner::Worker::~Worker() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    // Work already handed over is still finished, because Run looks at work_ before it leaves. The
    // join is needed: destroying a joinable std::thread ends the program.
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

// The thread is made on first use and then kept for later requests. Call it when the previous
// request has been joined, since combiner_ and request_ are overwritten without a check.
void MeshCombiner::Worker::Start(MeshCombiner& combiner, Request request) {
    // First, so a thread that cannot be made leaves nothing to wait for.
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    {
        std::lock_guard lock(mutex_);
        combiner_ = &combiner;
        request_ = std::move(request);
        work_ = true;
        running_.store(true, std::memory_order_release);
    }
    wake_.notify_one();
}

void MeshCombiner::Worker::Join() {
    std::unique_lock lock(mutex_);
    // Returns at once if nothing was started or the work has already ended, since the condition is
    // tested before waiting.
    finished_.wait(lock, [this] { return !work_; });
    request_.reset();  // on the main thread, as every other hold of a request
}

void MeshCombiner::Worker::Run() {
    // Linux allows thread names of up to 15 characters; this one has 11.
    pthread_setname_np(pthread_self(), "MeshCombine");
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return work_ || quit_; });
        if (!work_) return;
        MeshCombiner* combiner = combiner_;
        // A raw pointer, so the use count does not change on this thread and the tests for a count
        // of 1 on the main thread stay meaningful. request_ keeps the object alive until Join.
        CombineGroupList* request = request_.get();
        // The mutex is free during the combine, so Join can wait on the condition and the
        // destructor can set quit_ meanwhile.
        lock.unlock();
        combiner->ThreadFunc_Combine(*request);  // catches everything itself
        lock.lock();
        work_ = false;
        running_.store(false, std::memory_order_release);
        finished_.notify_all();
    }
}

// clear() keeps the capacity of the lists, which is what makes a spare copy worth keeping.
void MeshCombiner::MeshData::Reset() {
    HasMesh = false;
    bounds = {};
    Tris.clear();
    Vertices.clear();
    Normals.clear();
    Colors.clear();
    Tangents.clear();
    for (auto& uv : Uv) uv.clear();
    VertexCount = 0;
    L2w = glm::mat4(1.0f);
}

void MeshCombiner::CombineGroup::Init(int countMeshes) {
    // Copies that TakeMeshDatas put in beforehand survive the resize with their storage; missing
    // ones are added empty and surplus ones are freed. A negative count is taken as zero.
    MeshDatas.resize(static_cast<std::size_t>(std::max(countMeshes, 0)));
    for (MeshData& md : MeshDatas) md.Reset();
}

void MeshCombiner::CombineGroupList::SetDone() {
    flagSet(CombineFlags::Done, true);
    // The worker reads the copies while it runs; after it, nothing does.
    if (MeshCombiner* combiner = meshCombiner.Get(); combiner && !combiner->WorkerRunning()) combiner->RecycleMeshDatas(*this);
    // Comes after the recycling, which still needs the pointer.
    meshCombiner.Reset();
}

void MeshCombiner::RecycleMeshDatas(CombineGroupList& request) {
    // Enough for the largest block's groups; beyond that the storage goes.
    constexpr std::size_t kMaxSpare = 512;
    for (CombineGroup& g : request.listGroups) {
        for (MeshData& md : g.MeshDatas) {
            // Leaves the remaining copies in the group, where the clear below frees them.
            if (spareMeshDatas_.size() >= kMaxSpare) break;
            spareMeshDatas_.push_back(std::move(md));
        }
        g.MeshDatas.clear();
    }
}

namespace {

// The sizes a copy's lists take for a mesh: indices, vertices, normals, colours, tangents, uvs.
using CopySizes = std::array<std::size_t, 10>;

// A null mesh gives all zeros, so any spare copy fits it without growth.
CopySizes SizesOf(const engine::Mesh* mesh) {
    CopySizes n{};
    if (!mesh) return n;
    n[0] = mesh->triangleIndexCount();
    n[1] = mesh->vertices().size();
    n[2] = mesh->normals().size();
    n[3] = mesh->colors32().size();
    n[4] = mesh->tangents().size();
    // Mesh counts its uv channels from 1: uv(1) goes to n[5] and uv(5) to n[9].
    for (int k = 0; k < 5; ++k) n[static_cast<std::size_t>(5 + k)] = mesh->uv(k + 1).size();
    return n;
}

// How many of a copy's lists would have to grow to take data of these sizes.
int CopyGrowths(const MeshCombiner::MeshData& md, const CopySizes& n) {
    int g = (md.Tris.capacity() < n[0]) + (md.Vertices.capacity() < n[1]) + (md.Normals.capacity() < n[2]) +
            (md.Colors.capacity() < n[3]) + (md.Tangents.capacity() < n[4]);
    for (std::size_t k = 0; k < 5; ++k) g += md.Uv[k].capacity() < n[5 + k];
    return g;
}

std::size_t CopyBytes(const MeshCombiner::MeshData& md) {
    std::size_t n = md.Tris.capacity() * sizeof(std::int32_t) + md.Vertices.capacity() * sizeof(glm::vec3) +
                    md.Normals.capacity() * sizeof(glm::vec3) + md.Colors.capacity() * sizeof(engine::Color32) +
                    md.Tangents.capacity() * sizeof(glm::vec4);
    for (const auto& uv : md.Uv) n += uv.capacity() * sizeof(glm::vec2);
    return n;
}

}  // namespace

// May leave fewer than count copies when the spares run out; Init's resize then makes up the rest.
void MeshCombiner::TakeMeshDatas(CombineGroup& group, std::size_t count) {
    // Source by source, the spare copy that takes its mesh's data with the fewest growths (the
    // smallest that needs none, else the largest), so the copies' storage settles at what the
    // blocks need and warm copies ask the heap for nothing.
    while (group.MeshDatas.size() < count && !spareMeshDatas_.empty()) {
        const std::size_t i = group.MeshDatas.size();
        // Sources must already be in the group, as their meshes decide the choice. An index past
        // them needs nothing and so draws the smallest spare.
        const CopySizes need = SizesOf(i < group.ListSceneObjectDatas.size() ? group.ListSceneObjectDatas[i].Mesh.get() : nullptr);
        std::size_t best = 0;
        int bestGrowths = CopyGrowths(spareMeshDatas_[0], need);
        std::size_t bestBytes = CopyBytes(spareMeshDatas_[0]);
        // Stops early once the best needs no growth and has no storage, since nothing can beat
        // that.
        for (std::size_t s = 1; s < spareMeshDatas_.size() && (bestGrowths > 0 || bestBytes > 0); ++s) {
            const int g = CopyGrowths(spareMeshDatas_[s], need);
            const std::size_t bytes = CopyBytes(spareMeshDatas_[s]);
            if (g < bestGrowths || (g == bestGrowths && (g == 0 ? bytes < bestBytes : bytes > bestBytes))) {
                best = s;
                bestGrowths = g;
                bestBytes = bytes;
            }
        }
        group.MeshDatas.push_back(std::move(spareMeshDatas_[best]));
        // The last spare fills the gap, as order does not matter here. The test avoids moving an
        // element onto itself.
        if (best + 1 != spareMeshDatas_.size()) spareMeshDatas_[best] = std::move(spareMeshDatas_.back());
        spareMeshDatas_.pop_back();
    }
}

// Materials match by pointer, not by content. The parent counts only when a new group is made; a
// match keeps the parent it was created with. Groups whose FirstOneIsParent is 1 take no further
// sources.
MeshCombiner::CombineGroup& MeshCombiner::CombineGroupList::GetGroup(const std::shared_ptr<engine::Material>& material,
                                                                      engine::Transform* parent) {
    for (CombineGroup& g : listGroups)
        if (g.FirstOneIsParent != 1 && g.Material == material) return g;
    return AddGroup(parent, material);
}

void MeshCombiner::Awake() { _OnCreate(); }

void MeshCombiner::Update() {
    // Unscaled time keeps the budget independent of the game's time scale. With a fraction of 0.1
    // a 20 ms frame gives 2 ms, which is then held between the two limits; the minimum must not
    // exceed the maximum.
    const float budget = std::clamp(engine::Time::unscaledDeltaTime() * fractionOfDeltaTimeAllowed, minSecondsPerFrame,
                                    maxSecondsPerFrame);
    jobQueue.Update(budget);
    // Runs after the jobs, so requests they finished in this frame leave the list now.
    std::erase_if(pending_, [](const std::weak_ptr<CombineGroupList>& w) {
        const auto r = w.lock();
        return !r || r->IsDone();
    });
}

void MeshCombiner::OnDestroy() {
    // The worker calls this object's hooks: it must end before the object does. It only does CPU
    // work on copies, so the wait is short.
    JoinWorker();
    // With the worker joined, nothing else writes to these requests while they are undone.
    for (const auto& weak : pending_)
        if (const Request r = weak.lock(); r && !r->IsDone()) FallBack(*r, "the mesh combiner was destroyed");
    pending_.clear();
}

void MeshCombiner::CombineMeshes(const Request& request) {
    if (!request) return;
    request->Id = ++CombineGroupIdCounter;
    request->meshCombiner = this;
    // Held weakly, so this list does not count as an owner and cannot keep a request from being
    // reused.
    pending_.push_back(request);
    jobQueue.AddToQueue(MakeCombinerJob<MeshCombiner_GatherMeshes>(this, request), false);
}

bool MeshCombiner::AddMeshToCombineList(CombineGroupList& request, glm::vec3 position, glm::quat rotation,
                                        glm::vec3 scale, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh,
                                        std::shared_ptr<engine::Material> material) {
    // Refused before GetGroup, so a bad source leaves no empty group behind.
    if (!mesh || !material) return false;
    const glm::vec3 parentPos = parent ? parent->position() : glm::vec3(0.0f);
    // glm's quaternion constructor takes w first, so this is the identity.
    const glm::quat parentRot = parent ? parent->rotation() : glm::quat(1, 0, 0, 0);
    SceneObjectDatas data;
    // Keeps the position relative to the parent, which SortCombineGroup orders by, while the
    // matrix is in world space. With an unrotated parent at (0, 0, 10), position (1, 0, 2) gives a
    // translation of (1, 0, 12).
    data.Position = position;
    data.Mesh = std::move(mesh);
    data.LocalToWorldMatrix = glm::translate(glm::mat4(1.0f), parentPos + parentRot * position) *
                              glm::mat4_cast(parentRot * rotation) * glm::scale(glm::mat4(1.0f), scale);
    request.GetGroup(material, parent).ListSceneObjectDatas.push_back(std::move(data));
    return true;
}

// Fills in the references to the object but neither Position nor LocalToWorldMatrix. On failure
// out is unchanged, and the log names the object.
bool MeshCombiner::MakeSceneObjectData(engine::MeshFilter& filter, engine::MeshRenderer& renderer,
                                       SceneObjectDatas& out, std::shared_ptr<engine::Material>& material) {
    engine::SceneObject* go = filter.gameObject();
    if (!filter.sharedMesh) {
        Log::WriteError("Null sharedMesh " + Tools::getFullPath(go));
        return false;
    }
    material = renderer.sharedMaterial();
    if (!material) {
        Log::WriteError("MeshRenderer without material found " + Tools::getFullPath(go));
        return false;
    }
    out.Mesh = filter.sharedMesh;
    out.MeshRenderer = &renderer;
    out.Transform = go->transform();
    out.FromObject = true;
    return true;
}

void MeshCombiner::HandleMeshFilter(engine::MeshFilter& filter, CombineGroupList& request) {
    auto* renderer = filter.gameObject()->GetComponent<engine::MeshRenderer>();
    // A missing or disabled renderer is skipped without a log entry, as it draws nothing anyway.
    if (!renderer || !renderer->enabled()) return;
    SceneObjectDatas data;
    std::shared_ptr<engine::Material> material;
    if (!MakeSceneObjectData(filter, *renderer, data, material)) return;
    request.GetGroup(material, request.Parent.Get()).ListSceneObjectDatas.push_back(std::move(data));
}

// An output of 15000 vertices takes a mesh of 4999, but one of 5000 reaches 20000 and starts a new
// output. The depth test looks at what the output already holds, not at the next mesh.
bool MeshCombiner::BeginNewOutput_Threaded(const MeshCombineOutput& output, std::int32_t vertsNext) {
    const Math3D::BoundsCalculator& b = output.boundsCalculator;
    return output.VertexCount + vertsNext >= 20000 || b.BoundsMaxZ - b.BoundsMinZ >= 210.0f;
}

void MeshCombiner::SortCombineGroup(CombineGroup& group) {
    // Stable, so equal depths keep their collection order and runs repeat; in place (the sources
    // come mostly in depth order already), so it needs no buffer.
    auto& list = group.ListSceneObjectDatas;
    const auto nearer = [](const SceneObjectDatas& a, const SceneObjectDatas& b) { return a.Position.z < b.Position.z; };
    // An insertion sort: everything before it is in order, and the rotate moves the element to its
    // place there. Depths 1, 3, 2 become 1, 2, 3 when the 2 is moved before the 3. An element
    // already in place rotates by nothing.
    for (auto it = list.begin(); it != list.end(); ++it)
        std::rotate(std::upper_bound(list.begin(), it, *it, nearer), it, std::next(it));
}

// Assigning into the existing lists reuses their capacity when it suffices, which is why
// TakeMeshDatas picks copies by size.
void MeshCombiner::CopyMeshData(const engine::Mesh& mesh, MeshData& out) {
    out.HasMesh = true;
    out.bounds = mesh.bounds();
    out.VertexCount = mesh.vertexCount();
    mesh.GetTriangles(out.Tris);
    out.Vertices = mesh.vertices();
    out.Normals = mesh.normals();
    out.Tangents = mesh.tangents();
    out.Colors = mesh.colors32();
    for (int k = 0; k < 5; ++k) out.Uv[k] = mesh.uv(k + 1);
}

void MeshCombiner::StartWorker(const Request& request) {
    // Done before the hand-over, so storage from meshes released since the last run is among the
    // spares when the worker begins.
    CollectFreeMeshes();
    worker_.Start(*this, request);
}

void MeshCombiner::ThreadFunc_Combine(CombineGroupList& request) {
    // An exception leaving a thread's function would end the program, so it is turned into
    // workerError here for the main thread.
    try {
        for (CombineGroup& group : request.listGroups) {
            Thread_CombineMeshes(group, request);
            // Counts finished groups: if the third of five throws, it stays at 2.
            ++request.groupsCombined;
        }
    } catch (const std::exception& e) {
        request.workerError = e.what();
        Log::WriteErrorThreaded(std::string("ThreadFunc_Combine exception ") + e.what());
    } catch (...) {
        request.workerError = "unknown exception";
        Log::WriteErrorThreaded("ThreadFunc_Combine exception (not a std::exception)");
    }
}

void MeshCombiner::FallBack(CombineGroupList& request, const std::string& reason) {
    // A second call, or one on a finished request, changes nothing.
    if (request.IsDone()) return;
    // Objects may have been destroyed since they were listed, hence the null tests here and below.
    for (const auto& r : request.disabledRenderers)
        if (engine::MeshRenderer* renderer = r.Get()) renderer->setEnabled(true);
    request.disabledRenderers.clear();
    for (const auto& o : request.createdObjects)
        if (engine::SceneObject* go = o.Get()) engine::SceneObject::Destroy(go);
    request.createdObjects.clear();
    // Lets go of the unfinished results, so the meshes can become free for NewMesh.
    for (CombineGroup& g : request.listGroups)
        for (MeshCombineOutput& out : g.ListOutput) out.GeneratedMesh.reset();
    // Set before SetDone, so a caller that sees the request done also finds the reason.
    request.failure = reason;
    Log::WriteError("Mesh combine id " + std::to_string(request.Id) + " of " + Tools::getFullPath(request.Parent.Get()) +
                    " dropped, its meshes draw uncombined: " + reason);
    request.SetDone();
}

}  // namespace Brivo

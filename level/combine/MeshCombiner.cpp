#include "level/combine/MeshCombiner.h"

#include <algorithm>
#include <exception>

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
    if (parent) ParentW2l = parent->worldToLocalMatrix();
}

MeshCombiner::CombineGroupList::CombineGroupList(engine::Transform* parent, std::int32_t flagsIn)
    : Parent(parent), flags(flagsIn) {
    listGroups.reserve(5);
}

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
    MeshDatas.resize(static_cast<std::size_t>(std::max(countMeshes, 0)));
    for (MeshData& md : MeshDatas) md.Reset();
}

void MeshCombiner::CombineGroupList::SetDone() {
    flagSet(CombineFlags::Done, true);
    // The worker reads the copies while it runs; after it, nothing does.
    if (MeshCombiner* combiner = meshCombiner.Get(); combiner && !combiner->WorkerRunning()) combiner->RecycleMeshDatas(*this);
    meshCombiner.Reset();
}

void MeshCombiner::RecycleMeshDatas(CombineGroupList& request) {
    // Enough for the largest block's groups; beyond that the storage goes.
    constexpr std::size_t kMaxSpare = 512;
    for (CombineGroup& g : request.listGroups) {
        for (MeshData& md : g.MeshDatas) {
            if (spareMeshDatas_.size() >= kMaxSpare) break;
            spareMeshDatas_.push_back(std::move(md));
        }
        g.MeshDatas.clear();
    }
}

void MeshCombiner::TakeMeshDatas(CombineGroup& group, std::size_t count) {
    while (group.MeshDatas.size() < count && !spareMeshDatas_.empty()) {
        group.MeshDatas.push_back(std::move(spareMeshDatas_.back()));
        spareMeshDatas_.pop_back();
    }
}

MeshCombiner::CombineGroup& MeshCombiner::CombineGroupList::GetGroup(const std::shared_ptr<engine::Material>& material,
                                                                      engine::Transform* parent) {
    for (CombineGroup& g : listGroups)
        if (g.FirstOneIsParent != 1 && g.Material == material) return g;
    return listGroups.emplace_back(parent, material);
}

void MeshCombiner::Awake() { _OnCreate(); }

void MeshCombiner::Update() {
    const float budget = std::clamp(engine::Time::unscaledDeltaTime() * fractionOfDeltaTimeAllowed, minSecondsPerFrame,
                                    maxSecondsPerFrame);
    jobQueue.Update(budget);
    std::erase_if(pending_, [](const std::weak_ptr<CombineGroupList>& w) {
        const auto r = w.lock();
        return !r || r->IsDone();
    });
}

void MeshCombiner::OnDestroy() {
    // The worker calls this object's hooks: it must end before the object does. It only does CPU
    // work on copies, so the wait is short.
    JoinWorker();
    for (const auto& weak : pending_)
        if (const Request r = weak.lock(); r && !r->IsDone()) FallBack(*r, "the mesh combiner was destroyed");
    pending_.clear();
}

void MeshCombiner::CombineMeshes(const Request& request) {
    if (!request) return;
    request->Id = ++CombineGroupIdCounter;
    request->meshCombiner = this;
    pending_.push_back(request);
    jobQueue.AddToQueue(std::make_shared<MeshCombiner_GatherMeshes>(this, request), false);
}

bool MeshCombiner::AddMeshToCombineList(CombineGroupList& request, glm::vec3 position, glm::quat rotation,
                                        glm::vec3 scale, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh,
                                        std::shared_ptr<engine::Material> material) {
    if (!mesh || !material) return false;
    const glm::vec3 parentPos = parent ? parent->position() : glm::vec3(0.0f);
    const glm::quat parentRot = parent ? parent->rotation() : glm::quat(1, 0, 0, 0);
    SceneObjectDatas data;
    data.Position = position;
    data.Mesh = std::move(mesh);
    data.LocalToWorldMatrix = glm::translate(glm::mat4(1.0f), parentPos + parentRot * position) *
                              glm::mat4_cast(parentRot * rotation) * glm::scale(glm::mat4(1.0f), scale);
    request.GetGroup(material, parent).ListSceneObjectDatas.push_back(std::move(data));
    return true;
}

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
    if (!renderer || !renderer->enabled()) return;
    SceneObjectDatas data;
    std::shared_ptr<engine::Material> material;
    if (!MakeSceneObjectData(filter, *renderer, data, material)) return;
    request.GetGroup(material, request.Parent.Get()).ListSceneObjectDatas.push_back(std::move(data));
}

bool MeshCombiner::BeginNewOutput_Threaded(const MeshCombineOutput& output, std::int32_t vertsNext) {
    const Math3D::BoundsCalculator& b = output.boundsCalculator;
    return output.VertexCount + vertsNext >= 20000 || b.BoundsMaxZ - b.BoundsMinZ >= 210.0f;
}

void MeshCombiner::SortCombineGroup(CombineGroup& group) {
    // Stable, so equal depths keep their collection order and runs repeat.
    std::stable_sort(group.ListSceneObjectDatas.begin(), group.ListSceneObjectDatas.end(),
                     [](const SceneObjectDatas& a, const SceneObjectDatas& b) { return a.Position.z < b.Position.z; });
}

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
    worker_ = engine::WorkerThread("MeshCombine", [this, request] { ThreadFunc_Combine(request); });
}

void MeshCombiner::ThreadFunc_Combine(const Request& request) {
    try {
        for (CombineGroup& group : request->listGroups) {
            Thread_CombineMeshes(group, *request);
            ++request->groupsCombined;
        }
    } catch (const std::exception& e) {
        request->workerError = e.what();
        Log::WriteErrorThreaded(std::string("ThreadFunc_Combine exception ") + e.what());
    } catch (...) {
        request->workerError = "unknown exception";
        Log::WriteErrorThreaded("ThreadFunc_Combine exception (not a std::exception)");
    }
}

void MeshCombiner::FallBack(CombineGroupList& request, const std::string& reason) {
    if (request.IsDone()) return;
    for (const auto& r : request.disabledRenderers)
        if (engine::MeshRenderer* renderer = r.Get()) renderer->setEnabled(true);
    request.disabledRenderers.clear();
    for (const auto& o : request.createdObjects)
        if (engine::SceneObject* go = o.Get()) engine::SceneObject::Destroy(go);
    request.createdObjects.clear();
    for (CombineGroup& g : request.listGroups)
        for (MeshCombineOutput& out : g.ListOutput) out.GeneratedMesh.reset();
    request.failure = reason;
    Log::WriteError("Mesh combine id " + std::to_string(request.Id) + " of " + Tools::getFullPath(request.Parent.Get()) +
                    " dropped, its meshes draw uncombined: " + reason);
    request.SetDone();
}

}  // namespace Brivo

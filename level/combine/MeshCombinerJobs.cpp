/*
 * Takes a combine request through three queued jobs on the main thread: one sorts the filters
 * below the parent into groups, one copies their mesh data and waits for the worker, one makes the
 * combined objects and fills them. Each job queues its successor only when there is something to
 * hand on; otherwise it marks the request Done or drops it through FallBack. The jobs share the
 * request, whose groups carry sources, copies and outputs, and keep their own place in it with
 * State, groupIndex and sceneObjectIndex. Between starting the worker and joining it, the copying
 * job reads nothing from those groups.
 */
#include "level/combine/MeshCombinerJobs.h"

#include <exception>
#include <string>

#include "core/logging/Log.h"
#include "core/tools/Tools.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Brivo {

using Varnel::Log;
using Varnel::Tools;
using UPDATE_STATUS = Varnel::JobQueue::UPDATE_STATUS;

// Common guard around every job's Step. A request that is already Done, or whose combiner is gone,
// ends the job without running the step.
UPDATE_STATUS MeshCombinerJob::Update(Varnel::JobQueue& jobQueue) {
    MeshCombiner::CombineGroupList& request = *request_;
    if (request.IsDone()) return UPDATE_STATUS::Done;
    MeshCombiner* combiner = combiner_.Get();
    if (!combiner) return UPDATE_STATUS::Done;  // its OnDestroy already dropped the request
    std::string reason;
    try {
        return Step(jobQueue, *combiner, request);
    } catch (const std::exception& e) {
        reason = std::string(What()) + " threw: " + e.what();
    } catch (...) {
        reason = std::string(What()) + " threw";
    }
    // The worker may still be using the request when a step throws, so it has to be joined before
    // FallBack changes anything. Joining comes after the catch blocks, with the exception's text
    // already copied into reason.
    combiner->JoinWorker();
    combiner->FallBack(request, reason);
    return UPDATE_STATUS::Done;
}

UPDATE_STATUS MeshCombiner_GatherMeshes::Step(Varnel::JobQueue& jobQueue, MeshCombiner& combiner,
                                              MeshCombiner::CombineGroupList& request) {
    const std::vector<engine::MeshFilter*>& filters = combiner.CollectFilters(request);
    bool registered = false;
    // Groups can hold meshes registered before the job ran, so a parent without a single filter
    // may still have something to combine.
    for (const auto& g : request.listGroups) registered = registered || !g.ListSceneObjectDatas.empty();
    if (!filters.empty() || registered) {
        for (engine::MeshFilter* f : filters) combiner.HandleMeshFilter(*f, request);
        // HandleMeshFilter may turn every filter down. With no group left, the request ends Done
        // and no object is made.
        if (!request.listGroups.empty()) {
            jobQueue.AddToQueue(MakeCombinerJob<MeshCombiner_GatherMeshDatas>(&combiner, request_), false);
            return UPDATE_STATUS::Done;
        }
    }
    request.SetDone();
    return UPDATE_STATUS::Done;
}

// State 0 prepares the group at groupIndex, 1 copies its sources one by one, and 255 waits for the
// worker. 255 is tested first because groupIndex is then past the last group and must not be used
// as an index.
UPDATE_STATUS MeshCombiner_GatherMeshDatas::Step(Varnel::JobQueue& jobQueue, MeshCombiner& combiner,
                                                 MeshCombiner::CombineGroupList& request) {
    for (;;) {
        if (State == 255) return AwaitWorker(jobQueue, combiner, request);
        if (State == 0) return StartGroup(combiner, request);
        MeshCombiner::CombineGroup& g = request.listGroups[static_cast<std::size_t>(groupIndex)];
        if (!g.ParentTransform) {
            request.SetDone();
            return UPDATE_STATUS::Done;
        }
        std::int32_t verts = 0;
        const auto i = static_cast<std::size_t>(sceneObjectIndex);
        // An empty group copies nothing here; the increment below then moves straight on to the
        // next group.
        if (i < g.MeshDatas.size()) {
            CopyOne(request, g, i);
            verts = g.MeshDatas[i].VertexCount;
        }
        if (++sceneObjectIndex >= static_cast<std::int32_t>(g.MeshDatas.size())) {
            ++groupIndex;
            sceneObjectIndex = 0;
            State = 0;
            if (groupIndex >= static_cast<std::int32_t>(request.listGroups.size())) {
                State = 255;
                combiner.StartWorker(request_);
                return UPDATE_STATUS::YieldFrame;
            }
        }
        jobQueue.RecursiveIntData += verts;
        // Ends the step at 5000 vertices or ten sources, whichever comes first. Counting from
        // zero, sources of 2000 vertices give 2000, 4000, 6000, so the third ends it; ten tiny
        // ones end it by count. A single large mesh is still copied whole, as the check follows
        // the copy.
        if (jobQueue.RecursiveIntData > 4999 || ++jobQueue.RecursiveCount > 9) return UPDATE_STATUS::CallAgain;
    }
}

UPDATE_STATUS MeshCombiner_GatherMeshDatas::StartGroup(MeshCombiner& combiner, MeshCombiner::CombineGroupList& request) {
    MeshCombiner::CombineGroup& g = request.listGroups[static_cast<std::size_t>(groupIndex)];
    // World positions are refreshed before sorting; a source without a transform keeps the
    // position it was registered with. Sorting has to precede the copying, because MeshDatas[i]
    // belongs to ListSceneObjectDatas[i] and the outputs later refer to sources by that same
    // index.
    for (auto& d : g.ListSceneObjectDatas)
        if (engine::Transform* t = d.Transform.Get()) d.Position = t->position();
    combiner.SortCombineGroup(g);
    // In the sorted order: each source's copy is fitted to its mesh.
    combiner.TakeMeshDatas(g, g.ListSceneObjectDatas.size());
    g.Init(static_cast<int>(g.ListSceneObjectDatas.size()));
    if (!g.ParentTransform) {
        request.SetDone();
        return UPDATE_STATUS::Done;
    }
    sceneObjectIndex = 0;
    State = 1;
    return UPDATE_STATUS::CallAgain;
}

void MeshCombiner_GatherMeshDatas::CopyOne(MeshCombiner::CombineGroupList& request, MeshCombiner::CombineGroup& g,
                                           std::size_t i) {
    MeshCombiner::SceneObjectDatas& d = g.ListSceneObjectDatas[i];
    MeshCombiner::MeshData& md = g.MeshDatas[i];
    engine::Transform* t = d.Transform.Get();
    md.L2w = t ? t->localToWorldMatrix() : d.LocalToWorldMatrix;
    // A source that came from an object is skipped once its transform is gone, even if its mesh is
    // still held, since its stored matrix does not say where it stood. Its slot stays, with zero
    // vertices, so the indices of the others do not shift.
    if (!d.Mesh || (d.FromObject && !t)) {
        Log::WriteError("Null shared mesh on " + Tools::getFullPath(t));
        md.HasMesh = false;
        md.VertexCount = 0;
        return;
    }
    MeshCombiner::CopyMeshData(*d.Mesh, md);
    request.totalVertsAllGroups += md.VertexCount;
    g.TotalVerts += md.VertexCount;
    // Counts indices, not triangles: a mesh of 12 triangles adds 36.
    g.TotalTris += static_cast<std::int32_t>(md.Tris.size());
    if (request.flagCheck(MeshCombiner::IncludeColor) && !md.Colors.empty() &&
        md.Colors.size() != static_cast<std::size_t>(md.VertexCount))
        Log::WriteError("color array size mismatch " + std::to_string(md.Colors.size()) + " vs " +
                        std::to_string(md.VertexCount) + " " + Tools::getFullPath(t));
    // Clearing the renderer reference makes FillMesh pass over this source when it switches
    // renderers off. The second case looks only at the first triangle of a longer list:
    // 0,0,0,1,2,3 is caught, a lone 0,0,0 is not.
    if (md.Tris.empty() || md.Vertices.empty()) {
        Log::WriteError("no tris " + Tools::getFullPath(t));
        d.MeshRenderer.Reset();  // keeps drawing on its own
    } else if (md.Tris.size() > 3 && md.Tris[0] == 0 && md.Tris[1] == 0 && md.Tris[2] == 0) {
        Log::WriteError("zero tris " + Tools::getFullPath(t));
        d.MeshRenderer.Reset();
    }
}

UPDATE_STATUS MeshCombiner_GatherMeshDatas::AwaitWorker(Varnel::JobQueue& jobQueue, MeshCombiner& combiner,
                                                        MeshCombiner::CombineGroupList& request) {
    // With handBackInFrame set, the running check is skipped and the join below blocks until the
    // worker ends. The join is needed in both modes before any output is read.
    if (!MeshCombiner::handBackInFrame() && combiner.WorkerRunning()) return UPDATE_STATUS::YieldFrame;
    combiner.JoinWorker();
    if (!request.workerError.empty()) {
        combiner.FallBack(request, "the worker threw: " + request.workerError);
        return UPDATE_STATUS::Done;
    }
    // Every output is checked before the next job is queued, so a bad one drops the combine while
    // no object exists yet. An output announcing 300 vertices but holding 299 is enough to drop
    // the whole request.
    for (std::size_t gi = 0; gi < request.listGroups.size(); ++gi) {
        const auto& outputs = request.listGroups[gi].ListOutput;
        if (outputs.empty()) {
            combiner.FallBack(request, "the worker left group " + std::to_string(gi) + " without outputs");
            return UPDATE_STATUS::Done;
        }
        for (std::size_t oi = 0; oi < outputs.size(); ++oi) {
            const auto& out = outputs[oi];
            if (!out.Done || out.Data.vertices.size() != static_cast<std::size_t>(out.VertexCount) ||
                out.IndexCount() != static_cast<std::size_t>(out.TriangleIndiceCount)) {
                combiner.FallBack(request, "output " + std::to_string(oi) + " of group " + std::to_string(gi) +
                                               " came back incomplete");
                return UPDATE_STATUS::Done;
            }
        }
    }
    jobQueue.AddToQueue(MakeCombinerJob<MeshCombiner_SetDataToMeshes>(&combiner, request_), false);
    return UPDATE_STATUS::Done;
}

// Moves to the next existing output, stepping over groups that have none, and returns false past
// the end. With groups of 2 and 1 outputs the places are (0,0), (0,1), (1,0); a place that is
// already valid is left alone.
bool MeshCombiner_SetDataToMeshes::Advance(const MeshCombiner::CombineGroupList& request) {
    const auto groups = static_cast<std::int32_t>(request.listGroups.size());
    while (groupIndex < groups &&
           sceneObjectIndex >= static_cast<std::int32_t>(request.listGroups[static_cast<std::size_t>(groupIndex)].ListOutput.size())) {
        ++groupIndex;
        sceneObjectIndex = 0;
    }
    return groupIndex < groups;
}

// Two passes over the outputs, one output per call: State 0 makes all objects, then the place is
// rewound and State 1 fills them. Three outputs take six calls, the last returning Done.
UPDATE_STATUS MeshCombiner_SetDataToMeshes::Step(Varnel::JobQueue&, MeshCombiner& combiner,
                                                 MeshCombiner::CombineGroupList& request) {
    if (!Advance(request)) {  // nothing (left) to make
        request.SetDone();
        return UPDATE_STATUS::Done;
    }
    MeshCombiner::CombineGroup& g = request.listGroups[static_cast<std::size_t>(groupIndex)];
    MeshCombiner::MeshCombineOutput& out = g.ListOutput[static_cast<std::size_t>(sceneObjectIndex)];
    if (State == 0) {
        if (!g.ParentTransform) {
            request.SetDone();
            return UPDATE_STATUS::Done;
        }
        MakeObject(combiner, request, g, out);
        ++sceneObjectIndex;
        if (!Advance(request)) {
            groupIndex = 0;
            sceneObjectIndex = 0;
            State = 1;
        }
        return UPDATE_STATUS::CallAgain;
    }
    // The combined object can be destroyed between the passes. The request then ends, and sources
    // of outputs not yet filled keep their renderers as they were.
    if (!out.ParentTransform) {
        request.SetDone();
        return UPDATE_STATUS::Done;
    }
    FillMesh(combiner, request, g, out);
    ++sceneObjectIndex;
    if (!Advance(request)) {
        request.SetDone();
        return UPDATE_STATUS::Done;
    }
    return UPDATE_STATUS::CallAgain;
}

void MeshCombiner_SetDataToMeshes::MakeObject(MeshCombiner& combiner, MeshCombiner::CombineGroupList& request, MeshCombiner::CombineGroup& g,
                                              MeshCombiner::MeshCombineOutput& out) {
    engine::Transform* parent = g.ParentTransform.Get();
    engine::SceneObject* go = engine::SceneObject::Create("MeshCombineGroup", parent->gameObject()->scene());
    // Recorded before anything else is done to the object, so a throw further down still lets
    // FallBack find it.
    request.createdObjects.emplace_back(go);
    go->transform()->SetParent(parent, false);
    go->transform()->setLocalPosition(glm::vec3(0.0f));
    // glm takes w first, so this is the identity rotation. With zero offset and unit scale the
    // object coincides with the group's parent.
    go->transform()->setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    go->transform()->setLocalScale(glm::vec3(1.0f));
    go->AddComponent<engine::MeshRenderer>()->setSharedMaterial(g.Material);
    go->AddComponent<engine::MeshFilter>();
    // Holding the mesh in the output marks it as in use until the filter takes it over, so NewMesh
    // does not hand it out again for another output.
    out.GeneratedMesh = combiner.NewMesh();
    out.ParentTransform = go->transform();
}

void MeshCombiner_SetDataToMeshes::FillMesh(MeshCombiner& combiner, MeshCombiner::CombineGroupList& request,
                                            MeshCombiner::CombineGroup& g, MeshCombiner::MeshCombineOutput& out) {
    if (out.VertexCount == 0)
        Log::WriteError("no verts for combine id " + std::to_string(request.Id) + " group " + std::to_string(groupIndex) +
                        " outputIndex " + std::to_string(sceneObjectIndex) + " outputVertsTotal " +
                        std::to_string(out.VertexCount) + " array null " + (out.Data.vertices.empty() ? "True" : "False") + " " +
                        Tools::getFullPath(request.Parent.Get()));
    // The mesh's earlier contents (none, or a free mesh's) stay with the output for its next use.
    out.GeneratedMesh->SwapData(out.Data);
    if (auto* filter = out.ParentTransform->gameObject()->GetComponent<engine::MeshFilter>())
        filter->sharedMesh = out.GeneratedMesh;
    // An output without vertices replaces nothing, so its sources go on drawing.
    if (out.VertexCount > 0) {
        for (std::int32_t index : out.ListMeshIndexesToCombine) {
            engine::MeshRenderer* r = g.ListSceneObjectDatas[static_cast<std::size_t>(index)].MeshRenderer.Get();
            if (!r) continue;
            // Destroying takes precedence if both flags are set. A renderer that is merely
            // switched off is listed, so that FallBack can turn it on again.
            if (request.flagCheck(MeshCombiner::DestroyRenderersAfterCombine)) {
                engine::SceneObject::Destroy(r);
            } else if (!request.flagCheck(MeshCombiner::KeepRenderersEnabledAfterCombine)) {
                r->setEnabled(false);
                request.disabledRenderers.emplace_back(r);
            }
        }
    }
    // The hook runs after the swap, when the mesh has its new bounds, and before the upload, so
    // that changes it makes, such as widened bounds, are in place by then.
    combiner.OutputDoneMeshDataSet(out, request);
    out.GeneratedMesh->Upload();
    // The filter holds it now; once that goes, the combiner may use the mesh again.
    out.GeneratedMesh.reset();
}

}  // namespace Brivo

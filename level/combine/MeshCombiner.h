#pragma once
// Merges the static meshes below one parent into a few large meshes, one set per material, so a
// block draws with few calls. Per request: the main thread collects the sources and copies their
// data (a bounded number of vertices per queue step), one short-lived worker does all per-vertex
// work on those copies, and the main thread makes the combined objects, fills and uploads their
// meshes and switches the combined sources' renderers off.
//
// The gathering job holds the combiner's queue while its worker runs, so a combiner runs one worker
// at a time, on a thread of its own that waits between combines. While it runs the main thread
// touches nothing of the request but its finished flag, nor the spare mesh contents the worker
// fills its outputs into; the worker touches no engine object.
//
// A warm combine asks the heap for nothing but the combined objects themselves: the requests, their
// groups and outputs, the copies of the sources and the jobs are kept and used again, and so are
// the combined meshes. The combiner keeps every mesh it made; one that nobody else holds any more
// (its block torn down) is free, and its contents become the storage a later output is combined
// into. A mesh still held anywhere (a draw, a pooled block) is never touched. What is kept is
// bounded: requests and meshes by count, the spare contents by bytes.
//
// A request always ends Done, so whoever waits on it goes on: a throwing job step, a throwing or
// incomplete worker, or a combiner destroyed mid-way drops the combine with an error naming the
// parent, and the sources keep drawing uncombined (`failure` says why).
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/geometry/Math3D.h"
#include "core/jobs/JobQueue.h"
#include "engine/core/Bounds.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/render/MeshData.h"
#include "engine/scene/Component.h"

namespace engine {
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class SceneObject;
class Transform;
}  // namespace engine

namespace Brivo {

class MeshCombiner : public engine::Component {
public:
    enum CombineFlags : std::int32_t {
        None = 0,
        Dummy = 1,
        Done = 2,
        IncludeInactiveMeshes = 4,
        IncludeColor = 8,
        KeepRenderersEnabledAfterCombine = 16,
        DestroyRenderersAfterCombine = 32,
    };

    // One source mesh.
    struct SceneObjectDatas {
        glm::vec3 Position{0.0f};
        std::shared_ptr<engine::Mesh> Mesh;
        engine::Ref<engine::MeshRenderer> MeshRenderer;
        engine::Ref<engine::Transform> Transform;  // none for meshes registered without an object
        bool FromObject = false;                   // Transform was set (it may be gone since)
        glm::mat4 LocalToWorldMatrix{1.0f};
    };

    // A source's data, copied on the main thread for the worker.
    struct MeshData {
        bool HasMesh = false;  // false: the mesh was gone when copied; contributes nothing
        engine::Bounds bounds;
        std::vector<std::int32_t> Tris;
        std::vector<glm::vec3> Vertices;
        std::vector<glm::vec3> Normals;
        std::vector<engine::Color32> Colors;
        std::vector<glm::vec4> Tangents;
        std::vector<glm::vec2> Uv[5];  // Uv1 .. Uv5
        std::int32_t VertexCount = 0;
        glm::mat4 L2w{1.0f};

        // As a new one, keeping the lists' storage for the next copy.
        void Reset();
    };

    // One combined mesh. Filled by the worker; read by the main thread only after the worker ended.
    struct MeshCombineOutput {
        glm::mat4 W2l{1.0f};
        engine::Ref<engine::Transform> ParentTransform;  // the combined object, made on the main thread
        std::int32_t VertexCount = 0;
        std::int32_t TriangleIndiceCount = 0;
        std::shared_ptr<engine::Mesh> GeneratedMesh;
        std::vector<std::int32_t> ListMeshIndexesToCombine;
        bool HasColors = false;
        bool HasTangents = false;
        std::int32_t HasUv = 0;  // bit n for channel n (1..5)
        Math3D::BoundsCalculator boundsCalculator;
        // The combined contents, bounds included; the indices are submesh 0. Swapped into the mesh.
        engine::MeshData Data;
        bool Done = false;

        std::size_t IndexCount() const { return Data.submeshes.empty() ? 0 : Data.submeshes.front().size(); }
        // f(list, size) for each vertex list of `d`, with the size this output gives it (0 for a
        // channel no source has).
        template <class F>
        void ForEachVertexList(engine::MeshData& d, F&& f) const {
            const auto n = static_cast<std::size_t>(VertexCount);
            f(d.vertices, n);
            f(d.normals, n);
            f(d.uv[0], n);
            for (int k = 1; k < 5; ++k) f(d.uv[k], (HasUv & (1 << (k + 1))) ? n : 0);
            f(d.colors, HasColors ? n : 0);
            f(d.tangents, HasTangents ? n : 0);
        }
        // As a new one, keeping the storage of its lists and contents.
        void Reset();
    };

    // The meshes of one material (or one moving group) and their outputs.
    struct CombineGroup {
        CombineGroup(engine::Transform* parent, std::shared_ptr<engine::Material> material);

        // One fresh data per source; the lists of data already held are reused.
        void Init(int countMeshes);
        // As a new group of this parent and material, keeping the lists' storage.
        void Reuse(engine::Transform* parent, std::shared_ptr<engine::Material> material);
        // The outputs go to SpareOutputs, where the worker's next outputs are taken from.
        void RecycleOutputs();

        std::shared_ptr<engine::Material> Material;
        std::vector<SceneObjectDatas> ListSceneObjectDatas;
        std::int32_t TotalTris = 0;
        std::int32_t TotalVerts = 0;
        std::vector<MeshData> MeshDatas;
        std::vector<MeshCombineOutput> ListOutput;
        std::vector<MeshCombineOutput> SpareOutputs;
        engine::Ref<engine::Transform> ParentTransform;
        glm::mat4 ParentW2l{1.0f};  // taken at construction
        std::uint8_t FirstOneIsParent = 0;
    };

    // One combine request.
    class CombineGroupList {
    public:
        explicit CombineGroupList(engine::Transform* parent, std::int32_t flags = None);

        bool flagCheck(std::int32_t flag) const { return (flags & flag) == flag; }
        void flagSet(std::int32_t flag, bool enable) { flags = enable ? (flags | flag) : (flags & ~flag); }
        // Read by the waiter on the main thread.
        bool IsDone() const { return flagCheck(CombineFlags::Done); }
        void SetDone();
        // The first group of that material that is not a moving group, or a new one.
        CombineGroup& GetGroup(const std::shared_ptr<engine::Material>& material, engine::Transform* parent);
        // A new group at the end, made from a spare one when there is one.
        CombineGroup& AddGroup(engine::Transform* parent, std::shared_ptr<engine::Material> material);
        // The last group back to the spare ones.
        void DropLastGroup();
        // As a new request for `parent`, keeping the storage of its groups.
        void Reuse(engine::Transform* parent, std::int32_t flags);
        bool Failed() const { return !failure.empty(); }

        std::vector<CombineGroup> listGroups;
        engine::Ref<engine::Transform> Parent;
        std::int32_t Id = 0;
        std::int32_t totalVertsAllGroups = 0;
        engine::Ref<MeshCombiner> meshCombiner;
        std::int32_t flags = None;
        // Why the combine was dropped; empty when it went through (or is still running).
        std::string failure;

        // Main-thread bookkeeping, so a late failure can undo what was already done.
        std::vector<engine::Ref<engine::SceneObject>> createdObjects;
        std::vector<engine::Ref<engine::MeshRenderer>> disabledRenderers;
        // Written by the worker before it ends; read after.
        std::string workerError;
        std::int32_t groupsCombined = 0;

    private:
        std::vector<CombineGroup> spareGroups_;
    };
    using Request = std::shared_ptr<CombineGroupList>;

    float fractionOfDeltaTimeAllowed = 0.2f;
    float minSecondsPerFrame = 0.003f;
    float maxSecondsPerFrame = 0.01f;
    bool editorCombineEverythingBelow = false;
    std::int32_t CombineGroupIdCounter = 0;
    Varnel::JobQueue jobQueue;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Gives the request its id and queues its collection; the caller then polls IsDone().
    void CombineMeshes(const Request& request);

    // A request for `parent`: one `combiner` made before and nobody holds any more, or a new one
    // (always new without a combiner).
    static Request NewRequest(MeshCombiner* combiner, engine::Transform* parent, std::int32_t flags);

    // What the combiner keeps for later combines: meshes it made (in use, also by pooled blocks, or
    // free), free ones (each keeps the back end's buffers), and the bytes of the spare contents
    // outputs are combined into.
    static constexpr std::size_t kMaxKeptRequests = 16;
    static constexpr std::size_t kMaxKeptMeshes = 1024;
    static constexpr std::size_t kMaxFreeMeshes = 48;
    static constexpr std::size_t kMaxSpareBytes = std::size_t{24} << 20;
    std::size_t KeptMeshes() const { return meshes_.size(); }
    std::size_t SpareBytes() const;

    // A mesh that was never instantiated: position, rotation and scale relative to `parent`.
    // False when the mesh or the material is missing.
    static bool AddMeshToCombineList(CombineGroupList& request, glm::vec3 position, glm::quat rotation, glm::vec3 scale,
                                     engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh,
                                     std::shared_ptr<engine::Material> material);

    // Headless runs: the gathering job waits for its worker at its first check, one frame after
    // starting it, so the hand-back frame does not depend on the machine.
    static void SetHandBackInFrame(bool wait) { handBackInFrame_.store(wait); }
    static bool handBackInFrame() { return handBackInFrame_.load(); }

    // The worker's whole work on one group; no engine object is touched. Public for the benchmark.
    void Thread_CombineMeshes(CombineGroup& group, CombineGroupList& request);
    void Thread_GenerateOutputs(CombineGroup& group, CombineGroupList& request);
    // Copies one source's data (main thread).
    static void CopyMeshData(const engine::Mesh& mesh, MeshData& out);

    // The copies of a finished request go back to the combiner, whose next requests copy into the
    // same storage; the next group's data is taken from there, each copy the spare that fits its
    // source best (call it once the group is sorted).
    void RecycleMeshDatas(CombineGroupList& request);
    void TakeMeshDatas(CombineGroup& group, std::size_t count);
    // A combined mesh nobody else holds, or a new one (main thread).
    std::shared_ptr<engine::Mesh> NewMesh();
    // The free meshes' contents become spare storage for the worker (main thread, no worker running).
    void CollectFreeMeshes();

    // Hooks.
    virtual void _OnCreate() {}
    virtual void HandleMeshFilter(engine::MeshFilter& filter, CombineGroupList& request);
    virtual bool BeginNewOutput_Threaded(const MeshCombineOutput& output, std::int32_t vertsNext);
    virtual void SortCombineGroup(CombineGroup& group);
    virtual void OutputDone_Threaded(MeshCombineOutput&, CombineGroupList&) {}
    virtual void OutputDoneMeshDataSet(MeshCombineOutput&, CombineGroupList&) {}
    virtual glm::vec2 GetDefaultUv_Threaded(const MeshCombineOutput&, int) { return {-1.0f, -1.0f}; }

    // A data for a filter's mesh and renderer; false (logged) without a mesh or a material.
    static bool MakeSceneObjectData(engine::MeshFilter& filter, engine::MeshRenderer& renderer, SceneObjectDatas& out,
                                    std::shared_ptr<engine::Material>& material);

    // Drops the combine: undoes what the main thread already did, logs the parent and the reason,
    // marks the request Done.
    void FallBack(CombineGroupList& request, const std::string& reason);

    // The gathering job's side of the hand-over (main thread).
    void StartWorker(const Request& request);
    bool WorkerRunning() const { return worker_.IsRunning(); }
    void JoinWorker() { worker_.Join(); }
    // The sources below the request's parent, self first and then depth first (main thread).
    const std::vector<engine::MeshFilter*>& CollectFilters(const CombineGroupList& request);

private:
    // One thread per combiner, parked between combines. Its end joins it (a parked thread ends at once).
    class Worker {
    public:
        Worker() = default;
        Worker(const Worker&) = delete;
        Worker& operator=(const Worker&) = delete;
        ~Worker();
        void Start(MeshCombiner& combiner, Request request);
        bool IsRunning() const { return running_.load(std::memory_order_acquire); }
        void Join();

    private:
        void Run();
        std::thread thread_;
        std::mutex mutex_;
        std::condition_variable wake_, finished_;
        MeshCombiner* combiner_ = nullptr;
        Request request_;
        bool work_ = false, quit_ = false;
        std::atomic<bool> running_{false};
    };

    void ThreadFunc_Combine(CombineGroupList& request);
    // The spare contents that fit the output best (the fewest lists to grow) into out.Data (worker).
    void TakeSpareContents(MeshCombineOutput& out);

    static inline std::atomic<bool> handBackInFrame_{false};
    std::vector<std::weak_ptr<CombineGroupList>> pending_;
    std::vector<MeshData> spareMeshDatas_;
    std::vector<Request> requests_;
    std::vector<std::shared_ptr<engine::Mesh>> meshes_;
    std::vector<engine::MeshData> spareContents_;  // the worker's while it runs
    std::vector<engine::MeshFilter*> filters_;
    Worker worker_;  // last: ends first, before what its body uses
};

}  // namespace Brivo

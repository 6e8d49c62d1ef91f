#pragma once
// The combiner's queue jobs, in the order a request passes through them: collect the sources, copy
// their data and run the worker, then make and fill the combined meshes. A throwing step drops the
// combine instead of leaving the request waiting.
#include <memory>

#include "core/jobs/JobQueue.h"
#include "engine/core/Ref.h"
#include "engine/routines/RecycledBlocks.h"
#include "level/combine/MeshCombiner.h"

namespace Brivo {

// A job of a combine, in memory kept for jobs (the main thread's recycled blocks).
template <class Job>
std::shared_ptr<Job> MakeCombinerJob(MeshCombiner* combiner, MeshCombiner::Request request) {
    return std::allocate_shared<Job>(engine::RecyclingAllocator<Job>(), combiner, std::move(request));
}

class MeshCombinerJob : public Varnel::JobQueue::JobBase {
public:
    MeshCombinerJob(MeshCombiner* combiner, MeshCombiner::Request request)
        : combiner_(combiner), request_(std::move(request)) {}
    UPDATE_STATUS Update(Varnel::JobQueue& jobQueue) final;

protected:
    virtual UPDATE_STATUS Step(Varnel::JobQueue& jobQueue, MeshCombiner& combiner, MeshCombiner::CombineGroupList& request) = 0;
    virtual const char* What() const = 0;
    engine::Ref<MeshCombiner> combiner_;
    MeshCombiner::Request request_;
    std::int32_t groupIndex = 0;
    std::int32_t sceneObjectIndex = 0;
};

class MeshCombiner_GatherMeshes : public MeshCombinerJob {
public:
    using MeshCombinerJob::MeshCombinerJob;
    std::string ToString() const override { return "MeshCombiner_GatherMeshes"; }

protected:
    UPDATE_STATUS Step(Varnel::JobQueue& jobQueue, MeshCombiner& combiner, MeshCombiner::CombineGroupList& request) override;
    const char* What() const override { return "collecting its meshes"; }
};

class MeshCombiner_GatherMeshDatas : public MeshCombinerJob {
public:
    using MeshCombinerJob::MeshCombinerJob;
    std::string ToString() const override { return "MeshCombiner_GatherMeshDatas"; }

protected:
    UPDATE_STATUS Step(Varnel::JobQueue& jobQueue, MeshCombiner& combiner, MeshCombiner::CombineGroupList& request) override;
    const char* What() const override { return "copying its meshes"; }

private:
    UPDATE_STATUS StartGroup(MeshCombiner& combiner, MeshCombiner::CombineGroupList& request);
    void CopyOne(MeshCombiner::CombineGroupList& request, MeshCombiner::CombineGroup& group, std::size_t i);
    UPDATE_STATUS AwaitWorker(Varnel::JobQueue& jobQueue, MeshCombiner& combiner, MeshCombiner::CombineGroupList& request);
};

class MeshCombiner_SetDataToMeshes : public MeshCombinerJob {
public:
    using MeshCombinerJob::MeshCombinerJob;
    std::string ToString() const override { return "MeshCombiner_SetDataToMeshes"; }

protected:
    UPDATE_STATUS Step(Varnel::JobQueue& jobQueue, MeshCombiner& combiner, MeshCombiner::CombineGroupList& request) override;
    const char* What() const override { return "filling its combined meshes"; }

private:
    // Moves to the next output; false after the last output of the last group.
    bool Advance(const MeshCombiner::CombineGroupList& request);
    void MakeObject(MeshCombiner& combiner, MeshCombiner::CombineGroupList& request, MeshCombiner::CombineGroup& group,
                    MeshCombiner::MeshCombineOutput& out);
    void FillMesh(MeshCombiner& combiner, MeshCombiner::CombineGroupList& request, MeshCombiner::CombineGroup& group,
                  MeshCombiner::MeshCombineOutput& out);
};

}  // namespace Brivo

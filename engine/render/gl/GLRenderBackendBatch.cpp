// The GL back end's batching of a camera's renderers (GLRenderBackend.h says what joins what).
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>

#include "engine/render/Mesh.h"
#include "engine/render/gl/GLRenderBackend.h"

namespace engine {

namespace {

// Meshes larger than this are drawn on their own: copying them saves no call worth the memory.
constexpr std::uint32_t kMaxStillVertices = 16384;
// A batch's buffers hold at least this much, and twice what they must when they are made again.
constexpr std::uint32_t kMinStillVertices = 4096, kMinStillIndices = 12288;
// Still: drawn alike this many times in a row. Things that move only every other frame (at a
// fixed step slower than the frames) are not still.
constexpr std::uint32_t kStillAfterDraws = 8;
// A renderer not drawn for this many frames is forgotten, and so is a batch none drew from.
constexpr std::uint64_t kForgetAfterFrames = 120;

}  // namespace

void GLRenderBackend::DrawQueued(const CameraPass& pass) {
    const glm::mat4 viewProjection = pass.projection * pass.view;
    ++camera_;
    calls_.clear();
    instanceRows_.clear();
    // The render module sends the opaque queues first; stretches of one blending are drawn in turn.
    for (std::size_t i = 0; i < queue_.size();) {
        std::size_t j = i + 1;
        while (j < queue_.size() && queue_[j].look.blend == queue_[i].look.blend) ++j;
        PlanSegment(i, j, !queue_[i].look.blend);
        i = j;
    }
    UploadInstances();
    for (const Call& call : calls_) {
        switch (call.kind) {
            case Call::Kind::Single: DrawMeshSingle(viewProjection, queue_[call.draw]); break;
            case Call::Kind::Sprite: DrawSprite(viewProjection, queue_[call.draw]); break;
            case Call::Kind::Still: DrawStill(viewProjection, call); break;
            case Call::Kind::Instanced: DrawInstanced(viewProjection, call); break;
        }
    }
    queue_.clear();
}

void GLRenderBackend::PlanSegment(std::size_t begin, std::size_t end, bool regroup) {
    drawOrder_.clear();
    for (std::size_t i = begin; i < end; ++i) drawOrder_.push_back(i);
    if (batching_) {
        PlaceStill(begin, end);
        if (regroup) {
            // Depth sorts opaque pixels out in any order: grouped by look, in the order the looks
            // first come; in a look the still ones by their place in its batch, the others by mesh.
            segmentLooks_.clear();
            for (std::size_t i = begin; i < end; ++i) {
                QueuedDraw& q = queue_[i];
                const auto found = std::find(segmentLooks_.begin(), segmentLooks_.end(), q.look);
                q.group = static_cast<std::uint32_t>(found - segmentLooks_.begin());
                if (found == segmentLooks_.end()) segmentLooks_.push_back(q.look);
            }
            std::sort(drawOrder_.begin(), drawOrder_.end(), [this](std::size_t a, std::size_t b) {
                const QueuedDraw& x = queue_[a];
                const QueuedDraw& y = queue_[b];
                if (x.group != y.group) return x.group < y.group;
                if ((x.still != nullptr) != (y.still != nullptr)) return x.still != nullptr;
                if (x.still) return x.still->first < y.still->first;
                if (x.vao != y.vao) return x.vao < y.vao;
                if (x.first != y.first) return x.first < y.first;
                return x.order < y.order;
            });
        }
    }
    for (std::size_t k = 0; k < drawOrder_.size();) {
        const QueuedDraw& q = queue_[drawOrder_[k]];
        Call call;
        call.draw = drawOrder_[k];
        if (q.sprite) {
            call.kind = Call::Kind::Sprite;
        } else if (q.still) {
            // Neighbours in the batch draw as one stretch.
            call.kind = Call::Kind::Still;
            call.batch = q.still->batch;
            call.first = q.still->first;
            call.count = q.still->count;
            q.still->batch->drawnCamera = camera_;
            for (; k + call.members < drawOrder_.size(); ++call.members) {
                const Resident* next = queue_[drawOrder_[k + call.members]].still;
                if (!next || next->batch != call.batch || next->first != call.first + call.count) break;
                call.count += next->count;
            }
        } else if (batching_) {
            for (; k + call.members < drawOrder_.size(); ++call.members) {
                const QueuedDraw& next = queue_[drawOrder_[k + call.members]];
                if (next.sprite || next.still || next.vao != q.vao || next.first != q.first || next.count != q.count ||
                    !(next.look == q.look))
                    break;
            }
            if (call.members > 1) {
                call.kind = Call::Kind::Instanced;
                call.instance = static_cast<std::uint32_t>(instanceRows_.size() / 3);
                // The top three rows of each matrix: the last of a renderer's is always 0, 0, 0, 1.
                for (std::size_t i = k; i < k + call.members; ++i) {
                    const glm::mat4 rows = glm::transpose(queue_[drawOrder_[i]].model);
                    instanceRows_.insert(instanceRows_.end(), {rows[0], rows[1], rows[2]});
                }
            }
        }
        k += call.members;
        calls_.push_back(call);
    }
}

void GLRenderBackend::UploadInstances() {
    if (instanceRows_.empty()) return;
    // Things that turn in place send their matrices each frame; a still scene's are kept.
    if (instanceRows_ == instanceHeld_) return;
    HeldBuffer& b = NextHeld(instanceBuffers_, Layout::None);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    Fill(GL_ARRAY_BUFFER, b.vertexCapacity, instanceRows_.size() * sizeof(glm::vec4), instanceRows_.data());
    instanceHeld_ = instanceRows_;
}

void GLRenderBackend::PlaceStill(std::size_t begin, std::size_t end) {
    // Held: drawn by its renderer the last times with the same matrix, mesh and look.
    std::vector<std::size_t>& pending = stillPending_;
    pending.clear();
    for (std::size_t i = begin; i < end; ++i) {
        QueuedDraw& q = queue_[i];
        q.held = false;
        q.still = nullptr;
        q.resident = nullptr;
        if (!q.mesh || (q.member >> 16) == 0 || static_cast<std::uint32_t>(q.mesh->vertexCount()) > kMaxStillVertices)
            continue;
        Resident& r = residents_[q.member];
        q.resident = &r;
        const bool same = r.lastFrame != 0 && r.meshId == q.mesh->gpuId() && r.meshVersion == q.mesh->version() &&
                          r.look == q.look && r.model == q.model;
        r.lastFrame = frame_;
        r.sameDraws = same ? r.sameDraws + 1 : 0;
        q.held = r.sameDraws >= kStillAfterDraws;
        if (!q.held) {
            // What it left in its batch is not drawn again.
            if (same) continue;
            r.batch = nullptr;
            r.model = q.model;
            r.meshId = q.mesh->gpuId();
            r.meshVersion = q.mesh->version();
            r.look = q.look;
            continue;
        }
        if (r.batch) {
            q.still = &r;
            r.batch->lastFrame = frame_;
        } else {
            pending.push_back(i);
        }
    }
    // What each batch must take; one too full for all of it starts again with this camera's still
    // draws of its look, with room for as much again.
    for (const std::size_t p : pending) {
        StillBatch& b = StillBatchFor(queue_[p].look);
        if (b.pass != frame_) {
            b.pass = frame_;
            b.needVertices = b.needIndices = 0;
        }
        b.needVertices += static_cast<std::uint32_t>(queue_[p].mesh->vertexCount());
        b.needIndices += queue_[p].count;
    }
    for (const std::size_t p : pending) {
        QueuedDraw& q = queue_[p];
        if (q.still) continue;  // placed again with its look's batch
        StillBatch& b = StillBatchFor(q.look);
        if (b.vertices + b.needVertices > b.vertexCapacity || b.indices + b.needIndices > b.indexCapacity) {
            // Not while an earlier stretch of this camera's draws is still to draw from it: these
            // wait a frame.
            if (b.drawnCamera == camera_) continue;
            for (auto& [member, r] : residents_)
                if (r.batch == &b) r.batch = nullptr;
            std::uint32_t vertices = 0, indices = 0;
            for (std::size_t i = begin; i < end; ++i) {
                QueuedDraw& o = queue_[i];
                if (!o.held || !(o.look == b.look)) continue;
                o.still = nullptr;
                vertices += static_cast<std::uint32_t>(o.mesh->vertexCount());
                indices += o.count;
            }
            ReserveStill(b, 2 * vertices, 2 * indices);
            for (std::size_t i = begin; i < end; ++i)
                if (queue_[i].held && queue_[i].look == b.look) AppendStill(b, queue_[i]);
            b.needVertices = b.needIndices = 0;
            continue;
        }
        AppendStill(b, q);
    }
}

void GLRenderBackend::ReserveStill(StillBatch& b, std::uint32_t vertices, std::uint32_t indices) {
    BindMeshBuffers(b.vao, b.vbo, b.ebo);
    // Fresh stores: the old contents are not kept, and the driver need not wait for draws of them.
    b.vertexCapacity = std::max(vertices, kMinStillVertices);
    b.indexCapacity = std::max(indices, kMinStillIndices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.vertexCapacity * sizeof(MeshVertex)), nullptr, GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.indexCapacity * sizeof(std::uint32_t)), nullptr,
                 GL_DYNAMIC_DRAW);
    glBindVertexArray(0);
    b.vertices = b.indices = 0;
}

void GLRenderBackend::AppendStill(StillBatch& b, QueuedDraw& q) {
    // The submesh's vertices in world space, as the mesh shader would place them with this matrix.
    const MeshData& d = q.mesh->data();
    const std::vector<std::int32_t>& sub = d.submeshes[static_cast<std::size_t>(q.submesh)];
    const glm::mat3 normalMatrix(q.model);
    stillRemap_.assign(d.vertices.size(), -1);
    stillVertices_.clear();
    stillIndices_.clear();
    for (const std::int32_t index : sub) {
        const auto i = static_cast<std::size_t>(index);
        std::int32_t& local = stillRemap_[i];
        if (local < 0) {
            local = static_cast<std::int32_t>(stillVertices_.size());
            MeshVertex v = VertexOf(d, i);
            v.position = glm::vec3(q.model * glm::vec4(v.position, 1.0f));
            v.normal = normalMatrix * v.normal;
            stillVertices_.push_back(v);
        }
        stillIndices_.push_back(b.vertices + static_cast<std::uint32_t>(local));
    }
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    const std::size_t vertexBytes = stillVertices_.size() * sizeof(MeshVertex);
    const std::size_t indexBytes = stillIndices_.size() * sizeof(std::uint32_t);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(b.vertices * sizeof(MeshVertex)), static_cast<GLsizeiptr>(vertexBytes),
                    stillVertices_.data());
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(b.indices * sizeof(std::uint32_t)),
                    static_cast<GLsizeiptr>(indexBytes), stillIndices_.data());
    glBindVertexArray(0);
    stats_.bytesUploaded += static_cast<std::int64_t>(vertexBytes + indexBytes);
    Resident& r = *q.resident;
    r.batch = &b;
    r.first = b.indices;
    r.count = static_cast<std::uint32_t>(stillIndices_.size());
    b.vertices += static_cast<std::uint32_t>(stillVertices_.size());
    b.indices += r.count;
    b.lastFrame = frame_;
    q.still = &r;
}

GLRenderBackend::StillBatch& GLRenderBackend::StillBatchFor(const Look& look) {
    for (const auto& b : stillBatches_)
        if (b->look == look) return *b;
    auto& b = stillBatches_.emplace_back(std::make_unique<StillBatch>());
    b->look = look;
    return *b;
}

void GLRenderBackend::ForgetUnseen() {
    if (frame_ % kForgetAfterFrames != 0) return;
    const std::uint64_t before = frame_ - kForgetAfterFrames;
    // A batch drawn from since is drawn from by every renderer still placed in it.
    std::erase_if(residents_, [before](const auto& entry) { return entry.second.lastFrame < before; });
    std::erase_if(stillBatches_, [before](const std::unique_ptr<StillBatch>& b) {
        if (b->lastFrame >= before) return false;
        glDeleteVertexArrays(1, &b->vao);
        glDeleteBuffers(1, &b->vbo);
        glDeleteBuffers(1, &b->ebo);
        return true;
    });
}

GLRenderBackend::MeshDraw GLRenderBackend::LookDraw(const Look& look, const glm::mat4& viewProjection, const glm::mat4& model) {
    MeshDraw d;
    d.model = model;
    d.viewProjection = viewProjection;
    d.color = look.color;
    d.texture = look.texture;
    d.blend = look.blend;
    d.lit = look.lit;
    return d;
}

void GLRenderBackend::DrawIndexed(unsigned vao, std::uint32_t first, std::uint32_t count) {
    glBindVertexArray(vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(first) * sizeof(std::uint32_t)));
    ++stats_.drawCalls;
}

void GLRenderBackend::DrawMeshSingle(const glm::mat4& viewProjection, const QueuedDraw& q) {
    SetMeshUniforms(LookDraw(q.look, viewProjection, q.model));
    DrawIndexed(q.vao, q.first, q.count);
}

void GLRenderBackend::DrawStill(const glm::mat4& viewProjection, const Call& call) {
    // Its vertices are in world space already.
    SetMeshUniforms(LookDraw(call.batch->look, viewProjection));
    DrawIndexed(call.batch->vao, call.first, call.count);
    if (call.members > 1) stats_.batchedRenderers += static_cast<int>(call.members);
}

void GLRenderBackend::DrawInstanced(const glm::mat4& viewProjection, const Call& call) {
    const QueuedDraw& q = queue_[call.draw];
    MeshDraw d = LookDraw(q.look, viewProjection);
    d.instanced = true;
    SetMeshUniforms(d);
    glBindVertexArray(q.vao);
    glBindBuffer(GL_ARRAY_BUFFER, CurrentHeld(instanceBuffers_).vbo);
    // Only for this draw: the mesh's other draws take their matrix from the uniform.
    const std::size_t stride = 3 * sizeof(glm::vec4);
    for (GLuint row = 0; row < 3; ++row) {
        glEnableVertexAttribArray(4 + row);
        glVertexAttribPointer(4 + row, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                              reinterpret_cast<void*>(call.instance * stride + row * sizeof(glm::vec4)));
        glVertexAttribDivisor(4 + row, 1);
    }
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(q.count), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<std::uintptr_t>(q.first) * sizeof(std::uint32_t)),
                            static_cast<GLsizei>(call.members));
    for (GLuint row = 0; row < 3; ++row) glDisableVertexAttribArray(4 + row);
    ++stats_.drawCalls;
    stats_.batchedRenderers += static_cast<int>(call.members);
}

}  // namespace engine

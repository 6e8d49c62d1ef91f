/*
 * Keeps one process-wide pair of matrices and one batch of vertices, and hands the batch to the
 * back end when it ends. Begin empties the batch, Vertex appends to it, and End stamps it with the
 * matrices in force at that moment, so a matrix changed between Begin and End applies to the whole
 * batch. The state has no lock, so calls must not overlap between threads.
 */
#include "engine/render/GL.h"

#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderModule.h"

namespace engine {
namespace {
struct GLState {
    glm::mat4 modelview{1.0f};
    glm::mat4 projection{1.0f};
    // Each entry holds the model-view first and the projection second; PopMatrix relies on that
    // order.
    std::vector<std::pair<glm::mat4, glm::mat4>> stack;
    bool inBegin = false;
    ImmediateDraw draw;
};
GLState& G() {
    static GLState g;
    return g;
}
}  // namespace

void GL::PushMatrix() { G().stack.emplace_back(G().modelview, G().projection); }

void GL::PopMatrix() {
    GLState& g = G();
    if (g.stack.empty()) {
        Log::Error("GL::PopMatrix without a matching PushMatrix");
        return;
    }
    g.modelview = g.stack.back().first;
    g.projection = g.stack.back().second;
    g.stack.pop_back();
}

void GL::LoadOrtho() {
    G().projection = glm::ortho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f);
    G().modelview = glm::mat4(1.0f);
}

void GL::LoadIdentity() { G().modelview = glm::mat4(1.0f); }
void GL::LoadProjectionMatrix(const glm::mat4& m) { G().projection = m; }
// Multiplied on the right, so the newest matrix acts on a vertex first: MultMatrix(T) then
// MultMatrix(S) gives T * S, which scales before it moves.
void GL::MultMatrix(const glm::mat4& m) { G().modelview = G().modelview * m; }
glm::mat4 GL::modelview() { return G().modelview; }
glm::mat4 GL::projection() { return G().projection; }

void GL::Begin(int mode) {
    GLState& g = G();
    if (g.inBegin) Log::Error("GL::Begin inside Begin; the vertices so far are dropped");
    g.inBegin = true;
    g.draw = ImmediateDraw{};
    g.draw.mode = mode;
}

void GL::Vertex(glm::vec3 v) {
    GLState& g = G();
    if (!g.inBegin) {
        Log::Error("GL::Vertex outside Begin/End");
        return;
    }
    g.draw.vertices.push_back(v);
}

void GL::End() {
    GLState& g = G();
    if (!g.inBegin) {
        Log::Error("GL::End without Begin");
        return;
    }
    g.inBegin = false;
    // An empty batch does not reach the back end; inBegin is already cleared, so the next Begin is
    // accepted.
    if (g.draw.vertices.empty()) return;
    g.draw.modelView = g.modelview;
    g.draw.projection = g.projection;
    RenderModule::backend().DrawImmediate(g.draw);
    g.draw = ImmediateDraw{};
}

void GL::Clear(bool clearDepth, bool clearColor, Color background) {
    RenderModule::backend().Clear(clearDepth, clearColor, background);
}

void GL::Flush() { RenderModule::backend().Flush(); }

void GL::ResetForTests() { G() = GLState{}; }

}  // namespace engine

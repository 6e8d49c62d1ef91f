/*
 * Records GUI calls as commands during a pass and draws them in one go afterwards. RunPass picks
 * the live drawers and calls their OnGUI, where Label and DrawTexture append commands carrying the
 * current depth and colour; it then sorts the list and sends it to the back end. Drawers add
 * themselves to the shared list on construction and leave it on destruction, so the list owns none
 * of them.
 */
#include "engine/render/Gui.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/GuiDrawer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace engine {
namespace {

struct GuiState {
    std::vector<GuiDrawer*> drawers;  // registration order
    bool inPass = false;
    // RunPass does not reset this as it does the colour, so a depth set in one pass carries over
    // to the next.
    int depth = 0;
    Color color{1.0f};
    std::vector<GuiCommand> commands;
};
GuiState& G() {
    // Left alive at exit: drawers leave it from their destructors, also during shut-down.
    static GuiState* g = new GuiState();
    return *g;
}

bool Outside(const char* call) {
    if (G().inPass) return false;
    Log::Error(std::string("Gui::") + call + " outside the GUI pass is dropped (draw from OnGUI)");
    return true;
}

}  // namespace

GuiDrawer::GuiDrawer() {
    // The derived object is not built yet, so only the pointer is stored; the cast to Component
    // waits until RunPass.
    G().drawers.push_back(this);
    RenderModule::EnsureFrameHooks();
}
GuiDrawer::~GuiDrawer() { std::erase(G().drawers, this); }

int Gui::depth() { return G().depth; }
void Gui::setDepth(int depth) { G().depth = depth; }
Color Gui::color() { return G().color; }
void Gui::setColor(Color c) { G().color = c; }
bool Gui::inPass() { return G().inPass; }

void Gui::Label(const Rect& rect, std::string_view text, const GuiStyle& style) {
    if (Outside("Label")) return;
    GuiCommand c;
    c.kind = GuiCommand::Kind::Label;
    c.rect = rect;
    c.text = std::string(text);
    c.fontSize = style.effectiveFontSize();
    // Multiplied per channel, alpha included: text alpha 0.5 under a tint alpha of 0.5 gives 0.25.
    c.color = style.normal.textColor * G().color;
    c.alignment = style.alignment;
    c.richText = style.richText;
    c.wordWrap = style.wordWrap;
    c.padding = style.padding;
    c.depth = G().depth;
    G().commands.push_back(std::move(c));
}

void Gui::Label(const Rect& rect, std::string_view text) {
    GuiStyle style;
    style.normal.textColor = Colors::kWhite;
    Label(rect, text, style);
}

void Gui::DrawTexture(const Rect& rect, const std::shared_ptr<Texture>& texture, ScaleMode mode, bool alphaBlend) {
    if (Outside("DrawTexture")) return;
    if (!texture) {
        Log::Error("Gui::DrawTexture: no texture");
        return;
    }
    GuiCommand c;
    c.kind = GuiCommand::Kind::Texture;
    c.rect = rect;
    c.texture = texture;
    c.scaleMode = mode;
    c.alphaBlend = alphaBlend;
    c.color = G().color;
    c.depth = G().depth;
    G().commands.push_back(std::move(c));
}

void Gui::RunPass() {
    GuiState& g = G();
    // The loop below runs over this copy, so an OnGUI that creates or destroys drawers cannot
    // invalidate it. A drawer created during the pass first draws in the next one.
    std::vector<std::pair<Component*, GuiDrawer*>> live;
    for (GuiDrawer* d : g.drawers) {
        auto* c = dynamic_cast<Component*>(d);
        // A drawer that is not a Component has a null c here, skips the check and is kept.
        if (c && (!c->isActiveAndEnabled() || c->isDestroying())) continue;
        live.emplace_back(c, d);
    }
    // Drawers that are no Component sort with key 0; the stable sort keeps registration order
    // among equal keys.
    std::stable_sort(live.begin(), live.end(), [](const auto& a, const auto& b) {
        const auto oa = a.first ? a.first->creationOrder() : 0, ob = b.first ? b.first->creationOrder() : 0;
        return oa < ob;
    });
    g.inPass = true;
    g.color = Color(1.0f);
    g.commands.clear();
    for (auto& [component, drawer] : live) {
        // A drawer destroyed by an earlier one's OnGUI is no longer registered.
        if (std::find(g.drawers.begin(), g.drawers.end(), drawer) == g.drawers.end()) continue;
        // An exception ends only that drawer's OnGUI: the commands it already recorded stay, later
        // drawers still run, and inPass is still cleared below.
        try {
            drawer->OnGUI();
        } catch (...) {
            Log::Exception(std::current_exception(), component);
        }
    }
    g.inPass = false;
    auto commands = std::move(g.commands);
    g.commands.clear();
    // Commands recorded with depths 0, 5 and -1 are drawn as 5, 0, -1.
    std::stable_sort(commands.begin(), commands.end(), [](const GuiCommand& a, const GuiCommand& b) { return a.depth > b.depth; });
    RenderBackend& backend = RenderModule::backend();
    backend.BeginGui();
    for (const GuiCommand& c : commands) backend.DrawGui(c);
    backend.EndGui();
}

// The drawer list is left alone, because living drawers register only in their constructor and
// would not come back.
void Gui::ResetForTests() {
    GuiState& g = G();
    g.inPass = false;
    g.depth = 0;
    g.color = Color(1.0f);
    g.commands.clear();
}

}  // namespace engine

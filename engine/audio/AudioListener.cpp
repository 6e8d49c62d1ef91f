/*
 * Keeps the enabled listeners in one shared list sorted by creation order, whatever order they
 * were switched on in. OnEnable inserts, OnDisable and the destructor erase, and enabledListeners
 * hands out a copy without those being destroyed.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::vector<AudioListener*>& Enabled() {
    // Left alive at exit: components leave it from their destructors, also during shut-down.
    static auto* list = new std::vector<AudioListener*>();
    return *list;
}
}  // namespace

AudioListener::~AudioListener() { std::erase(Enabled(), this); }

void AudioListener::OnEnable() {
    auto& list = Enabled();
    if (std::find(list.begin(), list.end(), this) != list.end()) return;
    // With listeners of order 1 and 3 listed, order 2 goes in before 3; with none higher, find_if
    // gives end() and the listener is appended.
    auto at = std::find_if(list.begin(), list.end(), [this](AudioListener* l) { return l->creationOrder() > creationOrder(); });
    list.insert(at, this);
    if (list.size() > 1)
        Log::Warning("There are " + std::to_string(list.size()) + " audio listeners in the scene; only the first is heard",
                     this);
}

void AudioListener::OnDisable() { std::erase(Enabled(), this); }

std::vector<AudioListener*> AudioListener::enabledListeners() {
    std::vector<AudioListener*> out;
    for (AudioListener* l : Enabled())
        if (!l->isDestroying()) out.push_back(l);
    return out;
}

}  // namespace engine

/*
 * Keeps mixer parameters as an authored value plus an optional override. Loading goes in two
 * steps: Decode checks the JSON and reduces it to a map of names and values, and Create builds the
 * mixer from that map. SetFloat and ClearFloat also pass the value now in force to the current
 * back end.
 */
#include "engine/audio/AudioMixer.h"

#include <any>
#include <cmath>
#include <stdexcept>

#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioModule.h"

namespace engine {
namespace {

using Exposed = std::map<std::string, float>;

class MixerLoader final : public AssetLoader {
public:
    std::any Decode(const std::string&, std::string bytes) const override {
        const nlohmann::json j = detail::ParseJson(bytes);
        if (!j.is_object()) throw std::runtime_error("a mixer must be a JSON object");
        // Checked before anything is read, so a misspelt "exposed" fails the load instead of
        // giving a mixer without parameters. An empty object is accepted and exposes nothing.
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "exposed") throw std::runtime_error("a mixer: unknown member \"" + it.key() + "\"");
        Exposed exposed;
        if (auto it = j.find("exposed"); it != j.end()) {
            if (!it->is_object()) throw std::runtime_error("\"exposed\" must be an object of parameter values");
            for (auto p = it->begin(); p != it->end(); ++p) {
                if (!p->is_number()) throw std::runtime_error("exposed parameter \"" + p.key() + "\" must be a number");
                exposed[p.key()] = p->get<float>();
            }
        }
        return exposed;
    }
    std::shared_ptr<Asset> Create(const std::string&, std::any payload, const AssetType&) const override {
        auto mixer = std::make_shared<AudioMixer>();
        // any_cast throws unless the payload holds exactly the type Decode returns, so the two
        // must change together.
        for (auto& [name, value] : std::any_cast<Exposed>(payload)) mixer->ExposeParameter(name, value);
        return mixer;
    }
};

}  // namespace

AudioMixer::AudioMixer(std::string name) {
    if (!name.empty()) setName(std::move(name));
}

void AudioMixer::ExposeParameter(const std::string& name, float ownValue) {
    // Touches only the own value: a parameter already overridden keeps its override.
    parameters_[name].own = ownValue;
}

std::vector<std::string> AudioMixer::exposedParameters() const {
    std::vector<std::string> out;
    for (auto& [name, p] : parameters_) out.push_back(name);
    return out;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    auto it = parameters_.find(name);
    if (it == parameters_.end() || !std::isfinite(value)) return false;
    it->second.set = value;
    // Passes the map's key, because Tell needs a std::string and `name` is only a view.
    Tell(it->first, value);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return false;
    // With an own value of 22000, SetFloat(500) makes this 500, and ClearFloat makes it 22000
    // again.
    value = it->second.set.value_or(it->second.own);
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return false;
    it->second.set.reset();
    Tell(it->first, it->second.own);
    return true;
}

void AudioMixer::Tell(const std::string& name, float value) const { AudioModule::backend().SetMixerFloat(*this, name, value); }

std::shared_ptr<const AssetLoader> AudioMixer::Loader() {
    static const std::shared_ptr<const AssetLoader> loader = std::make_shared<MixerLoader>();
    return loader;
}

}  // namespace engine

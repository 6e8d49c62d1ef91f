/*
 * Builds an animator's state graph from parsed JSON, turning the names in the content into hashes
 * and vector indices, and throws with the offending place at the first mistake. A loader decodes
 * the bytes to JSON and hands that to FromJson, which reads the parameters and then the layers;
 * within a layer the states come before the default state and the transitions. That order is
 * needed because conditions look up parameters, and transitions look up states, that must already
 * be in their vectors. The stored indices stay right as long as those vectors are not reordered.
 */
#include "engine/animation/AnimatorController.h"

#include <any>
#include <stdexcept>
#include <unordered_set>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/ContentFields.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetStore.h"

namespace engine {

// The answer is an index into `states`, the form in which transitions and the default state refer
// to a state; -1 means not found.
int AnimatorControllerLayer::FindState(std::int32_t nameHash) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::int32_t nameHash) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

namespace {

using nlohmann::json;
using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

AnimatorControllerParameter ReadParameter(const json& j, const std::string& what) {
    detail::CheckObject(j, {"name", "type", "default"}, what);
    AnimatorControllerParameter p;
    p.name = detail::ReadText(j, "name", what, true);
    if (p.name.empty()) throw std::runtime_error(what + ": \"name\" is empty");
    p.nameHash = AnimatorNameHash(p.name);
    const std::string type = detail::ReadText(j, "type", what, true);
    const bool hasDefault = j.contains("default");
    if (type == "Float") {
        p.type = Type::Float;
        p.defaultFloat = detail::ReadNumber(j, "default", what, false);
    } else if (type == "Int") {
        p.type = Type::Int;
        // The && keeps j["default"] from being reached without the key, which a const json object
        // does not allow. A value written 3 passes, while 3.0 parses as a floating-point number
        // and is refused.
        if (hasDefault && !j["default"].is_number_integer())
            throw std::runtime_error(what + ": \"default\" must be a whole number");
        p.defaultInt = hasDefault ? j["default"].get<std::int32_t>() : 0;
    } else if (type == "Bool") {
        p.type = Type::Bool;
        p.defaultBool = detail::ReadFlag(j, "default", what, false);
    } else if (type == "Trigger") {
        p.type = Type::Trigger;
        // defaultBool keeps its false, so a trigger's default is unset.
        if (hasDefault) throw std::runtime_error(what + ": a trigger has no \"default\"");
    } else {
        throw std::runtime_error(what + ": unknown type \"" + type + "\" (Float, Int, Bool or Trigger)");
    }
    return p;
}

Mode ReadMode(const std::string& text, const std::string& what) {
    static const std::pair<const char*, Mode> kModes[] = {{"If", Mode::If},         {"IfNot", Mode::IfNot},
                                                          {"Greater", Mode::Greater}, {"Less", Mode::Less},
                                                          {"Equals", Mode::Equals}, {"NotEqual", Mode::NotEqual}};
    // Names match exactly, case included: "Greater" is found, "greater" throws.
    for (auto [name, mode] : kModes)
        if (text == name) return mode;
    throw std::runtime_error(what + ": unknown mode \"" + text + "\"");
}

// Checks the mode against the parameter's type, so the pairings that get through are Float with
// Greater or Less, Int with the four comparisons, Bool with If or IfNot, and Trigger with If. `c`
// must already hold its parameters, since the condition stores an index into them.
AnimatorCondition ReadCondition(const json& j, const AnimatorController& c, const std::string& what) {
    detail::CheckObject(j, {"parameter", "mode", "threshold"}, what);
    const std::string name = detail::ReadText(j, "parameter", what, true);
    AnimatorCondition cond;
    cond.parameter = c.FindParameter(AnimatorNameHash(name));
    if (cond.parameter < 0) throw std::runtime_error(what + ": no parameter \"" + name + "\"");
    if (j.contains("mode")) cond.mode = ReadMode(detail::ReadText(j, "mode", what, true), what);
    const Type type = c.parameters[cond.parameter].type;
    // A missing "mode" leaves the default If, so {"parameter": "Speed"} on a Float gives numeric =
    // false and is refused below, while the same form on a Bool or Trigger is accepted.
    const bool numeric = cond.mode != Mode::If && cond.mode != Mode::IfNot;
    if (numeric && (type == Type::Bool || type == Type::Trigger))
        throw std::runtime_error(what + ": \"" + name + "\" takes only If or IfNot");
    if (!numeric && (type == Type::Float || type == Type::Int))
        throw std::runtime_error(what + ": \"" + name + "\" is a number and needs a comparison mode");
    if (type == Type::Trigger && cond.mode == Mode::IfNot)
        throw std::runtime_error(what + ": trigger \"" + name + "\" takes only If");
    if (numeric && type == Type::Float && (cond.mode == Mode::Equals || cond.mode == Mode::NotEqual))
        throw std::runtime_error(what + ": float \"" + name + "\" compares only with Greater or Less");
    cond.threshold = detail::ReadNumber(j, "threshold", what, numeric);
    return cond;
}

// Throws where FindState would answer -1. In a transition's `from`, -1 means any state, so a
// misspelled state name must not get through as that value.
int StateIndex(const AnimatorControllerLayer& layer, const std::string& name, const std::string& what) {
    const int i = layer.FindState(AnimatorNameHash(name));
    if (i < 0) throw std::runtime_error(what + ": no state \"" + name + "\" in layer \"" + layer.name + "\"");
    return i;
}

AnimatorControllerLayer ReadLayer(const json& j, const AnimatorController& c, const std::string& what) {
    detail::CheckObject(j, {"name", "defaultState", "states", "transitions"}, what);
    AnimatorControllerLayer layer;
    layer.name = detail::ReadText(j, "name", what, true);
    const json& states = detail::ReadArray(j, "states", what);
    if (states.empty()) throw std::runtime_error(what + " has no states");
    std::unordered_set<std::int32_t> seen;
    for (std::size_t i = 0; i < states.size(); ++i) {
        const std::string sw = what + ", state " + std::to_string(i);
        detail::CheckObject(states[i], {"name", "clip", "speed"}, sw);
        AnimatorState s;
        s.name = detail::ReadText(states[i], "name", sw, true);
        if (s.name.empty()) throw std::runtime_error(sw + ": \"name\" is empty");
        s.nameHash = AnimatorNameHash(s.name);
        // Uniqueness is judged by hash, as lookups are: FindState stops at the first match, so a
        // second state with the same hash could not be reached by name.
        if (!seen.insert(s.nameHash).second) throw std::runtime_error(sw + ": a second state \"" + s.name + "\"");
        s.speed = detail::ReadNumber(states[i], "speed", sw, false, 1.0f);
        if (s.speed <= 0.0f) throw std::runtime_error(sw + ": \"speed\" must be above 0");
        // Without a key the clip stays null and the state is still added. A failed load throws
        // with the full place, such as "layer 0, state 2: clip: " followed by the store's reason.
        if (const std::string key = detail::ReadText(states[i], "clip", sw, false); !key.empty()) {
            std::string error;
            s.clip = AssetStore::Load<AnimationClip>(key, &error);
            if (!s.clip) throw std::runtime_error(sw + ": clip: " + error);
        }
        layer.states.push_back(std::move(s));
    }
    // Resolved after the loop because StateIndex searches layer.states; the default may therefore
    // be any state, not just one listed early.
    layer.defaultState = StateIndex(layer, detail::ReadText(j, "defaultState", what, true), what);
    std::vector<AnimatorStateTransition> fromAny, fromState;
    const json& transitions = detail::ReadArray(j, "transitions", what);
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const std::string tw = what + ", transition " + std::to_string(i);
        detail::CheckObject(transitions[i], {"from", "to", "conditions", "exitTime", "duration"}, tw);
        AnimatorStateTransition t;
        // Without "from" the index keeps its -1, which the sorting into the two lists below relies
        // on.
        if (transitions[i].contains("from")) t.from = StateIndex(layer, detail::ReadText(transitions[i], "from", tw, true), tw);
        t.to = StateIndex(layer, detail::ReadText(transitions[i], "to", tw, true), tw);
        const json& conditions = detail::ReadArray(transitions[i], "conditions", tw);
        for (std::size_t k = 0; k < conditions.size(); ++k)
            t.conditions.push_back(ReadCondition(conditions[k], c, tw + ", condition " + std::to_string(k)));
        // The optional records presence, not value: an authored exitTime of 0 still counts as an
        // exit time, so a transition from a named state with exitTime 0 and no conditions is
        // accepted.
        if (transitions[i].contains("exitTime")) {
            t.exitTime = detail::ReadNumber(transitions[i], "exitTime", tw, true);
            if (*t.exitTime < 0.0f) throw std::runtime_error(tw + ": \"exitTime\" must not be negative");
        }
        t.duration = detail::ReadNumber(transitions[i], "duration", tw, false);
        if (t.duration < 0.0f) throw std::runtime_error(tw + ": \"duration\" must not be negative");
        // Without a condition or an exit time it would fire every step.
        if (t.conditions.empty() && !t.exitTime) throw std::runtime_error(tw + " has neither conditions nor an exit time");
        // Stricter than the check above: an exit time alone is enough for a transition from a
        // named state, but not for one from any state.
        if (t.from < 0 && t.conditions.empty()) throw std::runtime_error(tw + ": a transition from any state needs a condition");
        (t.from < 0 ? fromAny : fromState).push_back(std::move(t));
    }
    // Authored order decides priority inside each group, so both lists are appended without
    // sorting. For example Run->Jump, any->Hit, Jump->Run, any->Fall becomes any->Hit, any->Fall,
    // Run->Jump, Jump->Run.
    layer.transitions = std::move(fromAny);
    for (auto& t : fromState) layer.transitions.push_back(std::move(t));
    return layer;
}

// Splits loading in two: Decode does the parsing and touches no shared state here, Create builds
// the graph from the parsed tree.
class ControllerLoader final : public AssetLoader {
public:
    std::any Decode(const std::string&, std::string bytes) const override { return detail::ParseJson(bytes); }
    // Clips load through the store, so on the main thread.
    std::shared_ptr<Asset> Create(const std::string&, std::any payload, const AssetType&) const override {
        // The cast borrows the tree held in `payload` and throws if it holds another type. The
        // borrow ends with this call, which is enough because the controller keeps its own copies
        // of the names and values.
        return AnimatorController::FromJson(std::any_cast<const json&>(payload));
    }
};

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const json& j) {
    detail::CheckObject(j, {"parameters", "layers"}, "a controller");
    auto c = std::make_shared<AnimatorController>();
    const json& parameters = detail::ReadArray(j, "parameters", "a controller");
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        AnimatorControllerParameter p = ReadParameter(parameters[i], "parameter " + std::to_string(i));
        // Checked before the push, or the parameter would find itself. As with states, the hash
        // decides what counts as a duplicate.
        if (c->FindParameter(p.nameHash) >= 0)
            throw std::runtime_error("parameter " + std::to_string(i) + ": a second parameter \"" + p.name + "\"");
        c->parameters.push_back(std::move(p));
    }
    const json& layers = detail::ReadArray(j, "layers", "a controller");
    if (layers.empty()) throw std::runtime_error("a controller has no layers");
    for (std::size_t i = 0; i < layers.size(); ++i) c->layers.push_back(ReadLayer(layers[i], *c, "layer " + std::to_string(i)));
    return c;
}

std::shared_ptr<const AssetLoader> AnimatorController::Loader() {
    // One loader, made on the first call and shared by later ones; it has no fields, so sharing it
    // carries nothing from one load to another.
    static const std::shared_ptr<const AssetLoader> loader = std::make_shared<ControllerLoader>();
    return loader;
}

}  // namespace engine

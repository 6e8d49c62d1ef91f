#include "engine/animation/Animator.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

namespace {
template <class M>
M Lookup(const std::map<std::string, M>& values, const std::string& name) {
    auto it = values.find(name);
    return it == values.end() ? M{} : it->second;
}
}  // namespace

bool Animator::GetBool(const std::string& name) const { return Lookup(bools_, name); }
std::int32_t Animator::GetInteger(const std::string& name) const { return Lookup(ints_, name); }
float Animator::GetFloat(const std::string& name) const { return Lookup(floats_, name); }

void RegisterAnimationComponents() {
    if (ComponentRegistry::Find("Animator")) return;
    RegisterComponent<Animator>("Animator").Field("updateMode", &Animator::updateMode);
}

}  // namespace engine

#pragma once
// The operations a UI element's InputListener may call, by component name and operation name. Names
// come from content, so only what is registered here can be reached: an unregistered name is an
// absent operation, never a call into arbitrary code. Each operation lists its parameter types; the
// listener binds one argument per parameter.
//
//   InputListenerOperations::Register("EventHandler", "eventReceivedTarget",
//       {ParamType::InputID, ParamType::String, ParamType::Transform}, invoke);
//
// "eventReceivedTarget" and "eventReceived" of the game's table are registered from the start.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/enums/InputID.h"

namespace engine {
class Component;
class Transform;
}  // namespace engine

namespace Varnel::Input {

class InputListenerOperations {
public:
    enum class ParamType { Int32, Float, String, InputID, Transform, Other };
    using Argument = std::variant<std::monostate, std::int32_t, float, std::string, ID, engine::Transform*>;
    // Called with the component found by name; false when the component is not of the operation's
    // type, which reads as an absent operation.
    using Invoker = std::function<bool(engine::Component& component, const std::vector<Argument>& args)>;

    struct Operation {
        std::vector<ParamType> parameters;
        Invoker invoke;
    };

    // A second registration of the same names replaces the first.
    static void Register(std::string componentName, std::string methodName, std::vector<ParamType> parameters,
                         Invoker invoke);
    static void Unregister(std::string_view componentName, std::string_view methodName);
    static const Operation* Find(std::string_view componentName, std::string_view methodName);
};

}  // namespace Varnel::Input

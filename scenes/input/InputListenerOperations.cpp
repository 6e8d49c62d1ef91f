/*
 * Maps pairs of component and method name to an operation, which holds a parameter list and an
 * invoker. Register, Unregister and Find share one table, which already contains the two event
 * operations when it is first used. The table takes no lock of its own, so callers on several
 * threads would have to coordinate.
 */
#include "scenes/input/InputListenerOperations.h"

#include <map>
#include <utility>

#include "scenes/input/EventHandlerBase.h"

namespace Varnel::Input {

namespace {

using Key = std::pair<std::string, std::string>;

std::map<Key, InputListenerOperations::Operation, std::less<>>& Table() {
    // Built on the first call, so registration during static initialisation elsewhere still finds
    // a ready table. The built-in entries go in first, and a later Register can replace them.
    static std::map<Key, InputListenerOperations::Operation, std::less<>> table = [] {
        using P = InputListenerOperations::ParamType;
        using Args = std::vector<InputListenerOperations::Argument>;
        std::map<Key, InputListenerOperations::Operation, std::less<>> t;
        // The game's table and its base, whichever name the content uses for the component.
        for (const char* component : {"EventHandler", "EventHandlerBase"}) {
            // The parameter list and the std::get calls must agree in order and type: the listener
            // fills the arguments from the list, and a mismatch throws std::bad_variant_access.
            t[{component, "eventReceivedTarget"}] = {
                {P::InputID, P::String, P::Transform}, [](engine::Component& c, const Args& a) {
                    auto* handler = dynamic_cast<EventHandlerBase*>(&c);
                    if (!handler) return false;
                    handler->eventReceivedTarget(std::get<ID>(a[0]), std::get<std::string>(a[1]),
                                               std::get<engine::Transform*>(a[2]));
                    return true;
                }};
            t[{component, "eventReceived"}] = {
                {P::InputID, P::String}, [](engine::Component& c, const Args& a) {
                    auto* handler = dynamic_cast<EventHandlerBase*>(&c);
                    if (!handler) return false;
                    handler->eventReceived(std::get<ID>(a[0]), std::get<std::string>(a[1]));
                    return true;
                }};
        }
        return t;
    }();
    return table;
}

}  // namespace

void InputListenerOperations::Register(std::string componentName, std::string methodName,
                                       std::vector<ParamType> parameters, Invoker invoke) {
    Table()[{std::move(componentName), std::move(methodName)}] = {std::move(parameters), std::move(invoke)};
}

void InputListenerOperations::Unregister(std::string_view componentName, std::string_view methodName) {
    auto& table = Table();
    const auto it = table.find(Key{std::string(componentName), std::string(methodName)});
    // An unknown name is ignored. Erasing an entry ends the life of any pointer Find gave out for
    // it.
    if (it != table.end()) table.erase(it);
}

const InputListenerOperations::Operation* InputListenerOperations::Find(std::string_view componentName,
                                                                        std::string_view methodName) {
    auto& table = Table();
    const auto it = table.find(Key{std::string(componentName), std::string(methodName)});
    // Map entries do not move, so the pointer survives other registrations; registering the same
    // names again changes the operation behind it.
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace Varnel::Input

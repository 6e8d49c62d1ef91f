/*
 * Carries a pointer click from a UI element to a named operation on a component of the target
 * object. Start settles the target, and OnPointerClick finds the component and the operation by
 * name, binds arg1, arg2 and a transform to the parameters and invokes it. Separately,
 * OnPointerDown, OnPointerUp and Update move the element down and back through buttonPressed and
 * buttonIsPressed. The click does not depend on that movement.
 */
#include "scenes/input/InputListener.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "core/logging/Log.h"
#include "core/tools/Tools.h"
#include "scenes/input/InputListenerOperations.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "level/context/RunContext.h"
#include "level/context/RunHost.h"
#include "level/context/RunResources.h"

namespace Varnel::Input {

namespace {

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Blanks around a number are allowed; anything else left over means it did not read.
std::string_view Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return std::string_view(text).substr(first, last - first + 1);
}

// Gives zero for text that is empty, out of range or not wholly a number: " 12 " reads as 12, but
// "12a" as 0. from_chars takes no leading plus sign, so "+5" is 0 as well.
template <class T>
T ReadNumber(const std::string& text) {
    const std::string_view digits = Trimmed(text);
    T value{};
    const char* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, value);
    return ec == std::errc() && ptr == end ? value : T{};
}

}  // namespace

void InputListener::Start() {
    // A target that is already set wins; the registry object comes next and the object tagged
    // "Main" last.
    if (target.Get()) return;
    if (engine::SceneObject* registry = Brivo::RunContext::Current().Resources().RegistryObject())
        target = registry;
    else
        target = engine::SceneObject::FindWithTag("Main");
}

void InputListener::Update() {
    // buttonPressed covers the whole movement, including the way back, while buttonIsPressed lasts
    // only until pointer up.
    if (!buttonPressed) return;
    engine::RectTransform* rect = myRectTransform.Get();
    if (!rect) {
        buttonPressed = false;
        return;
    }
    const glm::vec2 at = rect->anchoredPosition();
    if (buttonIsPressed) {
        // Covers a share of the remaining distance: a third at 60 frames per second. The clamp
        // stops frames longer than 0.05 s from overshooting.
        const float step = std::clamp(engine::Time::deltaTime() * 20, 0.0f, 1.0f);
        rect->setAnchoredPosition(at + (pressedPosition - at) * step);
    } else {
        // The distance is measured before the reset, so a sunk button returns on one update and
        // clears the flag on the next.
        if (glm::length(at - defaultPosition) < 0.01f) buttonPressed = false;
        rect->setAnchoredPosition(defaultPosition);
    }
}

void InputListener::OnPointerDown(engine::PointerEventData&) {
    // A press during the movement is refused, otherwise the sunk position would be stored as
    // defaultPosition and the button would creep downwards.
    if (!isButton || buttonPressed) return;
    auto* rect = gameObject()->GetComponent<engine::RectTransform>();
    if (!rect) return;
    buttonPressed = buttonIsPressed = true;
    myRectTransform = rect;
    defaultPosition = rect->anchoredPosition();
    // The button sinks by a fifteenth of its height: 4 units for a height of 60.
    pressedPosition = defaultPosition - glm::vec2(0.0f, rect->rect().height / 15);
}

void InputListener::OnPointerUp(engine::PointerEventData&) {
    buttonIsPressed = false;
    // The sound belongs to the release, so it plays for elements that are not buttons too, and
    // whether or not a click follows.
    if (!muteClickAudio && PlayClickSound) PlayClickSound();
}

void InputListener::OnPointerClick(engine::PointerEventData& eventData) {
    Brivo::RunHost& root = Brivo::RunContext::Current().Host();
    const std::int32_t used = root.InputUsedForFrame();
    if (used > 0) return;
    // Marked before the checks below, so a click that fails them still uses up the frame's input.
    root.SetInputUsedForFrame(used + 1);
    engine::SceneObject* receiver = target.Get();
    if (!receiver || componentName.empty() || methodName.empty()) {
        Log::WriteError(this, "target, component or method null. " + Quoted(componentName) + " method " +
                                  Quoted(methodName) + " path " + Tools::getFullPath(transform()));
        return;
    }
    engine::Component* component = receiver->GetComponent(componentName);
    if (!component) {
        Log::WriteError(this, "component " + componentName + " not found");
        return;
    }
    const InputListenerOperations::Operation* operation = InputListenerOperations::Find(componentName, methodName);
    std::vector<InputListenerOperations::Argument> args;
    if (operation) {
        args.reserve(operation->parameters.size());
        for (InputListenerOperations::ParamType type : operation->parameters) {
            // arg1 serves number and text parameters alike, so an operation with two of them
            // receives the same text twice. arg2 serves only ids.
            switch (type) {
                case InputListenerOperations::ParamType::Int32: args.emplace_back(ReadNumber<std::int32_t>(arg1)); break;
                case InputListenerOperations::ParamType::Float: args.emplace_back(ReadNumber<float>(arg1)); break;
                case InputListenerOperations::ParamType::String: args.emplace_back(arg1); break;
                case InputListenerOperations::ParamType::InputID: args.emplace_back(arg2); break;
                case InputListenerOperations::ParamType::Transform: {
                    engine::Transform* passed = replaceTarget.Get() ? replaceTarget.Get() : transform();
                    args.emplace_back(passed);
                    break;
                }
                // The empty value keeps later arguments at the positions the invoker expects.
                case InputListenerOperations::ParamType::Other: args.emplace_back(std::monostate{}); break;
            }
        }
    }
    // Only registered operations are reachable: an unknown name is reported as absent, not called.
    if (!operation || !operation->invoke || !operation->invoke(*component, args)) {
        // Also reached when the invoker returns false because the component has another type.
        Log::WriteError(this, "method is null. " + methodName + " path " + Tools::getFullPath(transform()));
        return;
    }
    // Only an invoked operation uses up the event. The table's own operations return true even if
    // the table then refuses the input.
    eventData.Use();
}

}  // namespace Varnel::Input

/*
 * Turns a UI click into a call of a named operation on a component, and moves button elements
 * while they are pressed. Pointer-down stores the rest and pressed positions, Update moves the
 * element between them, and pointer-up starts the way back. A click is handled apart from that: it
 * claims the frame's input, finds the component on target, converts the text arguments to the
 * operation's parameter types and invokes it.
 */
#include "app/input/InputListener.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "app/InputHandler.h"
#include "app/Log.h"
#include "app/ResLoadBase.h"
#include "app/Tools.h"
#include "app/input/InputListenerOperations.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"

namespace Varnel::Input {

namespace {

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// The whole text has to be a number that fits: "12" gives 12, while "12a", " 12", an empty text or
// an overflow gives 0.
std::int32_t ReadInt(const std::string& text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end ? value : 0;
}

// "1.5" gives 1.5 and "1.5x" gives 0.
float ReadFloat(const std::string& text) {
    // strtof reads a locale-free number here; anything left over means it did not read.
    if (text.empty()) return 0;
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    return end == text.c_str() + text.size() ? value : 0.0f;
}

}  // namespace

// A target that is already set wins; the registry's object, or else the one tagged Main, only
// fills a gap.
void InputListener::Start() {
    if (target.Get()) return;
    if (ResLoadBase* registry = ResLoadBase::_instance.Get())
        target = registry->gameObject();
    else
        target = engine::SceneObject::FindWithTag("Main");
}

// buttonPressed means the element is away from rest or returning, buttonIsPressed that the pointer
// is still down. The first outlasts the second until the element is back.
void InputListener::Update() {
    if (!buttonPressed) return;
    engine::RectTransform* rect = myRectTransform.Get();
    if (!rect) {
        buttonPressed = false;
        return;
    }
    const glm::vec2 at = rect->anchoredPosition();
    if (buttonIsPressed) {
        // Covers a share of the remaining way: a 0.02 s frame moves 40 percent of it. The clamp
        // stops frames longer than 0.05 s from overshooting.
        const float step = std::clamp(engine::Time::deltaTime() * 20, 0.0f, 1.0f);
        rect->setAnchoredPosition(at + (pressedPosition - at) * step);
    } else {
        // Tests the position read before the snap back, so after a visible move the flag drops one
        // frame after the element has returned.
        if (glm::length(at - defaultPosition) < 0.01f) buttonPressed = false;
        rect->setAnchoredPosition(defaultPosition);
    }
}

void InputListener::OnPointerDown(engine::PointerEventData&) {
    // A press during the return is ignored; otherwise the shifted position would be stored as the
    // rest position and the button would creep.
    if (!isButton || buttonPressed) return;
    auto* rect = dynamic_cast<engine::RectTransform*>(transform());
    if (!rect) return;
    buttonPressed = buttonIsPressed = true;
    myRectTransform = rect;
    defaultPosition = rect->anchoredPosition();
    // One fifteenth of the height downwards: 4 units for a button 60 high.
    pressedPosition = defaultPosition - glm::vec2(0.0f, rect->rect().height / 15);
}

void InputListener::OnPointerUp(engine::PointerEventData&) {
    buttonIsPressed = false;
    if (!muteClickAudio && PlayClickSound) PlayClickSound();
}

void InputListener::OnPointerClick(engine::PointerEventData& eventData) {
    Brivo::InputHandler* input = Brivo::InputHandler::instance.Get();
    if (input) {
        if (input->inputUsedForFrame > 0) return;
        // Claimed before the target is checked, so a click that fails below still uses up the
        // frame's input.
        input->inputUsedForFrame += 1;
    }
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
        // One argument is built per declared parameter, in order. Numbers and text all come from
        // the same arg1.
        args.reserve(operation->parameters.size());
        for (InputListenerOperations::ParamType type : operation->parameters) {
            switch (type) {
                case InputListenerOperations::ParamType::Int32: args.emplace_back(ReadInt(arg1)); break;
                case InputListenerOperations::ParamType::Float: args.emplace_back(ReadFloat(arg1)); break;
                case InputListenerOperations::ParamType::String: args.emplace_back(arg1); break;
                case InputListenerOperations::ParamType::InputID: args.emplace_back(arg2); break;
                case InputListenerOperations::ParamType::Transform: {
                    engine::Transform* passed = replaceTarget.Get() ? replaceTarget.Get() : transform();
                    args.emplace_back(passed);
                    break;
                }
                // The empty value holds the place, so later arguments keep their positions.
                case InputListenerOperations::ParamType::Other: args.emplace_back(std::monostate{}); break;
            }
        }
    }
    // Only registered operations are reachable: an unknown name is reported as absent, not called.
    if (!operation || !operation->invoke || !operation->invoke(*component, args)) {
        Log::WriteError(this, "method is null. " + methodName + " path " + Tools::getFullPath(transform()));
        return;
    }
    // Reached only after the operation ran and reported success.
    eventData.Use();
}

}  // namespace Varnel::Input

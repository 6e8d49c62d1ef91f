/*
 * Turns raw events into one picture of input per frame. ReadFrame clears what belonged to the
 * previous frame, applies the events carried over, queued and read from the source, in that order,
 * and then publishes the touches. An event that would hide a change already made this frame is put
 * aside by FrameApplier and tried again on the next one. All state sits in one InputState; its
 * mutex guards only the queue, and the rest is read and written without a lock.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);

// A finger that is down, or was lifted this frame, with the bookkeeping its public Touch does not
// show.
struct Slot {
    Touch touch;
    // Where the finger was when the frame began, or where it landed if it began in this frame.
    glm::vec2 frameStart{0.0f};
    bool changed = false;  // began, ended or was canceled this frame
};

struct InputState {
    std::vector<Slot> slots;
    // Copied from the slots at the end of ReadFrame; the touch getters read this list and not the
    // slots.
    std::vector<Touch> touches;
    // Held lasts from frame to frame; down, up and changed are cleared by BeginFrame.
    std::array<bool, Input::kMouseButtons> buttonHeld{}, buttonDown{}, buttonUp{}, buttonChanged{};
    glm::vec2 mouse{0.0f};
    glm::vec2 wheel{0.0f};
    std::array<bool, kKeys> keyHeld{}, keyDown{}, keyUp{}, keyChanged{};
    std::vector<InputEvent> carried;  // second changes of one frame, shown on the next
    // Guards queued alone, the one member QueueEvent writes.
    std::mutex queueMutex;
    std::vector<InputEvent> queued;
    std::shared_ptr<InputSource> source;
    bool mouseAsTouch = false;
    bool installed = false;
    Loop::HandlerId handler = 0;
};

// Made on first use and never deleted, so it can still be used while other statics are being
// destroyed.
InputState& S() {
    static InputState* s = new InputState();
    return *s;
}

// A finger, key or button: events of one channel are applied in order, so once one waits for the
// next frame every later one of that channel waits too.
using Channel = std::int64_t;
constexpr Channel kNoChannel = -1;

// The device goes in the upper 32 bits and its number in the lower: finger 3 is 0x100000003,
// button 3 is 0x300000003. The unsigned cast keeps a negative number from spreading its sign into
// the upper half. Down and up share a channel, so a release cannot overtake its press.
Channel ChannelOf(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::Touch: return (Channel{1} << 32) | static_cast<std::uint32_t>(e.fingerId);
        case InputEvent::Kind::KeyDown:
        case InputEvent::Kind::KeyUp: return (Channel{2} << 32) | static_cast<std::uint32_t>(e.key);
        case InputEvent::Kind::MouseDown:
        case InputEvent::Kind::MouseUp: return (Channel{3} << 32) | static_cast<std::uint32_t>(e.button);
        default: return kNoChannel;
    }
}

// Applies one frame's events and gathers those that must wait. Each ReadFrame makes a new one, so
// the set of waiting channels starts empty every frame.
class FrameApplier {
public:
    explicit FrameApplier(InputState& s) : s_(s) {}

    void Apply(const InputEvent& e) {
        const Channel channel = ChannelOf(e);
        // Comes before any other handling. If a key goes down, up and down within one frame, the
        // up waits, and the second down has to wait behind it; applied now, it would be dropped as
        // a repeat. The three changes show on three successive frames.
        if (channel != kNoChannel && waiting_.contains(channel)) return Defer(e, channel);
        switch (e.kind) {
            case InputEvent::Kind::Touch: return ApplyTouch(e, channel);
            case InputEvent::Kind::MouseMove:
                s_.mouse = e.position;
                // A drag with the left button held moves the finger too. Going back through Apply
                // makes the move wait if that finger's channel is already waiting. The pointer
                // itself has no channel and is updated at once.
                if (s_.mouseAsTouch && s_.buttonHeld[0])
                    Apply(InputEvent::TouchAt(Input::kMouseFingerId, TouchPhase::Moved, e.position));
                return;
            case InputEvent::Kind::MouseDown:
            case InputEvent::Kind::MouseUp: return ApplyButton(e, channel);
            // Summed, so several wheel events in one frame all count.
            case InputEvent::Kind::MouseWheel: s_.wheel += e.wheel; return;
            case InputEvent::Kind::KeyDown:
            case InputEvent::Kind::KeyUp: return ApplyKey(e, channel);
            case InputEvent::Kind::ScreenSize: Screen::SetSize(e.width, e.height, e.dpi); return;
            case InputEvent::Kind::SafeArea: Screen::SetSafeArea(e.rect); return;
        }
    }

    // Empties the list, so it is taken once, after the last event.
    std::vector<InputEvent> TakeDeferred() { return std::move(deferred_); }

private:
    InputState& s_;
    std::set<Channel> waiting_;
    std::vector<InputEvent> deferred_;

    void Defer(const InputEvent& e, Channel channel) {
        waiting_.insert(channel);
        deferred_.push_back(e);
    }

    // The pointer leads into the slots vector and holds only until a slot is added or erased; null
    // means the finger has no slot.
    Slot* Find(int fingerId) {
        auto it = std::find_if(s_.slots.begin(), s_.slots.end(), [&](const Slot& s) { return s.touch.fingerId == fingerId; });
        return it == s_.slots.end() ? nullptr : &*it;
    }

    static bool Lifted(const Slot& slot) {
        return slot.touch.phase == TouchPhase::Ended || slot.touch.phase == TouchPhase::Canceled;
    }

    // Measures from the start of the frame, not from the last event: from (10, 10), moves to (15,
    // 10) and (18, 10) leave a delta of (8, 0).
    static void MoveTo(Slot& slot, glm::vec2 p) {
        slot.touch.position = p;
        slot.touch.deltaPosition = p - slot.frameStart;
    }

    void ApplyTouch(const InputEvent& e, Channel channel) {
        Slot* slot = Find(e.fingerId);
        const std::string finger = "Input: touch " + std::to_string(e.fingerId);
        switch (e.phase) {
            case TouchPhase::Began:
                // A lifted finger keeps its slot until the next BeginFrame. Starting a new touch
                // in that slot now would wipe out the Ended or Canceled before the game could see
                // it.
                if (slot && (Lifted(*slot) || slot->changed)) return Defer(e, channel);
                if (slot) {
                    Log::Warning(finger + " began while already down; taken as a move");
                    MoveTo(*slot, e.position);
                    slot->touch.phase = TouchPhase::Moved;
                    return;
                }
                // Marked as changed, so a lift in the same frame waits and Began is seen for one
                // frame.
                s_.slots.push_back({Touch{e.fingerId, TouchPhase::Began, e.position, {0.0f, 0.0f}}, e.position, true});
                return;
            case TouchPhase::Moved:
                if (!slot) return Log::Warning(finger + " moved but is not down; ignored");
                // The slot belongs to a touch that is over, and its final position must not change
                // any more.
                if (Lifted(*slot)) return Defer(e, channel);
                MoveTo(*slot, e.position);
                // A move on the landing frame updates the position but must not hide Began.
                if (slot->touch.phase != TouchPhase::Began) slot->touch.phase = TouchPhase::Moved;
                return;
            case TouchPhase::Stationary:
                // A finger that is down needs nothing here: BeginFrame has already made it
                // Stationary.
                if (!slot) Log::Warning(finger + " is not down; ignored");
                return;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (!slot) return Log::Warning(finger + " lifted but is not down; ignored");
                if (slot->changed) return Defer(e, channel);
                // Without a position the finger is lifted where it last was.
                if (e.hasPosition) MoveTo(*slot, e.position);
                slot->touch.phase = e.phase;
                slot->changed = true;
                return;
        }
    }

    void ApplyButton(const InputEvent& e, Channel channel) {
        if (e.button < 0 || e.button >= Input::kMouseButtons) return;
        const auto b = static_cast<std::size_t>(e.button);
        const bool down = e.kind == InputEvent::Kind::MouseDown;
        if (s_.buttonHeld[b] == down) return;  // a repeat, or an up without a down
        // The button was already pressed or released this frame; a second change would set both
        // down and up.
        if (s_.buttonChanged[b]) return Defer(e, channel);
        if (e.hasPosition) s_.mouse = e.position;
        s_.buttonHeld[b] = down;
        (down ? s_.buttonDown : s_.buttonUp)[b] = true;
        s_.buttonChanged[b] = true;
        // Uses the pointer position as just updated. The finger has its own channel, so this touch
        // can wait even though the button change was applied.
        if (s_.mouseAsTouch && b == 0)
            Apply(InputEvent::TouchAt(Input::kMouseFingerId, down ? TouchPhase::Began : TouchPhase::Ended, s_.mouse));
    }

    void ApplyKey(const InputEvent& e, Channel channel) {
        const auto k = static_cast<std::size_t>(e.key);
        // Drops KeyCode 0 and values past the table before they are used as an index.
        if (k == 0 || k >= kKeys) return;
        const bool down = e.kind == InputEvent::Kind::KeyDown;
        if (s_.keyHeld[k] == down) return;  // auto-repeat, or an up without a down
        if (s_.keyChanged[k]) return Defer(e, channel);
        s_.keyHeld[k] = down;
        (down ? s_.keyDown : s_.keyUp)[k] = true;
        s_.keyChanged[k] = true;
    }
};

// Closes the previous frame and must run before any event of the new one is applied. Fingers
// lifted last frame have been shown once and go now; what is held and the pointer position stay.
void BeginFrame(InputState& s) {
    std::erase_if(s.slots, [](const Slot& slot) {
        return slot.touch.phase == TouchPhase::Ended || slot.touch.phase == TouchPhase::Canceled;
    });
    for (Slot& slot : s.slots) {
        slot.touch.phase = TouchPhase::Stationary;
        slot.touch.deltaPosition = {0.0f, 0.0f};
        // Later moves in this frame are measured from here.
        slot.frameStart = slot.touch.position;
        slot.changed = false;
    }
    s.buttonDown.fill(false);
    s.buttonUp.fill(false);
    s.buttonChanged.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.keyChanged.fill(false);
    s.wheel = {0.0f, 0.0f};
}

bool ValidKey(KeyCode key) {
    const auto k = static_cast<std::size_t>(key);
    return k > 0 && k < kKeys;
}

bool ValidButton(int button) { return button >= 0 && button < Input::kMouseButtons; }

}  // namespace

void Input::Install() {
    InputState& s = S();
    if (s.installed) return;
    s.installed = true;
    s.handler = Loop::AddPhaseHandler(FramePhase::Input, [] { ReadFrame(Time::frameCount()); });
}

// Stops the reading only: held keys, touches and queued events stay as they are.
void Input::Uninstall() {
    InputState& s = S();
    if (!s.installed) return;
    Loop::RemovePhaseHandler(s.handler);
    s.installed = false;
}

void Input::SetSource(std::shared_ptr<InputSource> source) { S().source = std::move(source); }

std::shared_ptr<InputSource> Input::source() { return S().source; }

void Input::QueueEvent(const InputEvent& event) {
    InputState& s = S();
    std::lock_guard lock(s.queueMutex);
    s.queued.push_back(event);
}

void Input::ReadFrame(std::int64_t frame) {
    InputState& s = S();
    BeginFrame(s);
    // Carried events happened before anything new, so they go first; otherwise a fresh event could
    // overtake an older one of its channel.
    std::vector<InputEvent> events = std::move(s.carried);
    s.carried.clear();
    {
        // Held just for the copy, so threads that queue events do not wait while the source is
        // read or events are applied.
        std::lock_guard lock(s.queueMutex);
        events.insert(events.end(), s.queued.begin(), s.queued.end());
        s.queued.clear();
    }
    if (s.source) s.source->ReadFrame(frame, events);
    FrameApplier applier(s);
    for (const InputEvent& e : events) applier.Apply(e);
    // An event that must wait again is carried again, so a burst on one key spreads over as many
    // frames as it has changes.
    s.carried = applier.TakeDeferred();
    s.touches.clear();
    for (const Slot& slot : s.slots) s.touches.push_back(slot.touch);
}

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

const Touch& Input::GetTouch(int index) {
    // The returned reference leads into the published list, which the next ReadFrame rebuilds;
    // copy the Touch to keep it longer.
    const auto& touches = S().touches;
    if (index < 0 || index >= static_cast<int>(touches.size()))
        throw std::out_of_range("Input::GetTouch(" + std::to_string(index) + ") with " +
                                std::to_string(touches.size()) + " touches");
    return touches[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return S().touches; }

// The range check runs first, so an unknown button reads as not pressed and never reaches the
// array.
bool Input::GetMouseButton(int button) { return ValidButton(button) && S().buttonHeld[button]; }
bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && S().buttonDown[button]; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && S().buttonUp[button]; }
glm::vec3 Input::mousePosition() { return {S().mouse.x, S().mouse.y, 0.0f}; }
glm::vec2 Input::mouseScrollDelta() { return S().wheel; }

bool Input::GetKey(KeyCode key) { return ValidKey(key) && S().keyHeld[static_cast<std::size_t>(key)]; }
bool Input::GetKeyDown(KeyCode key) { return ValidKey(key) && S().keyDown[static_cast<std::size_t>(key)]; }
bool Input::GetKeyUp(KeyCode key) { return ValidKey(key) && S().keyUp[static_cast<std::size_t>(key)]; }

// Mouse buttons count as keys here and in anyKeyDown; touches do not, unless mouse-as-touch
// produced them from a button.
bool Input::anyKey() {
    const InputState& s = S();
    return std::find(s.keyHeld.begin(), s.keyHeld.end(), true) != s.keyHeld.end() ||
           std::find(s.buttonHeld.begin(), s.buttonHeld.end(), true) != s.buttonHeld.end();
}

bool Input::anyKeyDown() {
    const InputState& s = S();
    return std::find(s.keyDown.begin(), s.keyDown.end(), true) != s.keyDown.end() ||
           std::find(s.buttonDown.begin(), s.buttonDown.end(), true) != s.buttonDown.end();
}

void Input::SetMouseAsTouch(bool on) { S().mouseAsTouch = on; }

void Input::ResetForTests() {
    InputState& s = S();
    Uninstall();
    {
        std::lock_guard lock(s.queueMutex);
        s.queued.clear();
    }
    s.slots.clear();
    s.touches.clear();
    s.carried.clear();
    s.buttonHeld.fill(false);
    s.keyHeld.fill(false);
    // Clears what lasts one frame: the down, up and changed flags and the wheel.
    BeginFrame(s);
    s.mouse = {0.0f, 0.0f};
    s.source.reset();
    s.mouseAsTouch = false;
    Screen::ResetForTests();
}

}  // namespace engine

#pragma once
// An in-process host for builds without a phone: it answers the game's host calls from a scenario
// and sends the scenario's messages to the game, so every host path runs offline. Every call the
// game makes is kept in a call log (and written to the engine log). The scenario format is in
// docs/host-scenario.md.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/loop/Loop.h"
#include "engine/platform/HostBridge.h"

namespace engine {

// One call the game made to the host.
struct HostCall {
    std::int64_t frame = 0;     // host frame in which it was made (see FakeHost::frame)
    std::string target;         // "activity" for the player activity, else the object's class
    std::string method;
    std::vector<std::string> args;  // text forms (HostValueText)
    bool isStatic = false;

    // One line: `FRAME TARGET.METHOD ["arg",...]`, the arguments as a JSON array of texts.
    std::string Line() const;
    friend bool operator==(const HostCall&, const HostCall&) = default;
};

// One message the scenario sends.
struct HostMessage {
    std::string object;  // scene object name
    std::string method;
    std::string text;
};

class FakeHost : public HostBridge {
public:
    // Object that receives messages when a scenario line names none.
    static constexpr const char* kDefaultObject = "(quarnsdk_callback)";
    // Class and field of the player activity.
    static constexpr const char* kPlayerClass = "com.ludra.player.LudraPlayerActivity";
    static constexpr const char* kActivityField = "currentActivity";

    // Reads a scenario; throws std::runtime_error naming the file and line on a bad line or an
    // unreadable file.
    static std::shared_ptr<FakeHost> FromFile(const std::string& path);
    // The same from text; `name` names the source in errors.
    static std::shared_ptr<FakeHost> FromText(const std::string& text, const std::string& name = "scenario");

    ~FakeHost() override;

    // Hooks into the loop: each Completions phase advances the host frame and sends what is due.
    void Attach();
    void Detach();
    // Advances one host frame by hand and sends what is due then (tests without the loop).
    void Step();
    // Frames stepped so far; the first stepped frame is 1. Calls made before it belong to frame 0.
    std::int64_t frame() const { return frame_; }

    const std::vector<HostCall>& calls() const { return calls_; }
    // Calls of one method, in order.
    std::vector<HostCall> CallsOf(const std::string& method) const;
    // Messages still waiting to be sent.
    std::size_t pending() const { return queue_.size(); }
    // Writes the call log, one Line() per call, to `path`; false (and an error log line) on failure.
    bool WriteCallLog(const std::string& path) const;

    HostObject GetStaticObject(const std::string& className, const std::string& field) override;
    HostObject CallStaticObject(const std::string& className, const std::string& method) override;
    void Call(HostObject target, const std::string& method, const std::vector<HostValue>& args) override;
    std::optional<std::string> CallText(HostObject target, const std::string& method,
                                        const std::vector<HostValue>& args) override;
    bool CallBool(HostObject target, const std::string& method, const std::vector<HostValue>& args) override;
    void CallStatic(HostObject target, const std::string& method, const std::vector<HostValue>& args) override;

    // Scenario rules, as parsed.
    struct TimedMessage {
        std::int64_t frame = 0;
        HostMessage message;
    };
    struct Reaction {
        std::string method;     // the call that triggers it
        int nth = 0;            // only the nth call (1-based); 0: every call
        std::int64_t delay = 1; // frames after the call
        HostMessage message;
    };
    struct Answer {
        std::optional<std::string> text;  // none: the host answers null
        int nth = 0;
    };
    struct Failure {
        std::string method;
        int nth = 0;
    };

private:
    FakeHost() = default;
    void Record(HostObject target, const std::string& method, const std::vector<HostValue>& args, bool isStatic);
    // Throws HostCallError when the scenario fails this call; queues the reactions to it.
    void React(const std::string& method);
    const Answer* FindAnswer(const std::string& method) const;
    std::string TargetName(HostObject target) const;
    void SendDue();

    std::vector<TimedMessage> timed_;
    std::vector<Reaction> reactions_;
    std::map<std::string, std::vector<Answer>> answers_;
    std::vector<Failure> failures_;

    std::int64_t frame_ = 0;
    std::vector<HostCall> calls_;
    std::map<std::string, int> callCounts_;
    std::vector<TimedMessage> queue_;  // due messages, in the order they were queued
    std::map<std::uint64_t, std::string> objects_;
    std::uint64_t nextObject_ = 1;
    Loop::HandlerId handler_ = 0;
    bool attached_ = false;
};

}  // namespace engine

/*
 * Parses a scenario, line by line, into timed messages, reactions, answers and failures, then
 * plays the phone's side of the game's host calls from those rules. A call is logged and counted
 * by method name, then checked against the failures, and after that its reactions are queued;
 * CallText and CallBool look for an answer last, because the lookup uses the count just raised.
 * Timed messages and reactions share one queue, which Step drains as the host frame advances. No
 * member is locked, so calls and steps belong on one thread.
 */
#include "engine/platform/FakeHost.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Utf8.h"

namespace engine {
namespace {

constexpr std::uint64_t kMaxScenarioBytes = 16u << 20;

// The cast to unsigned char matters: std::tolower is undefined for negative values, which bytes
// above 127 can be in a plain char.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// About 190 days of frames at 60 a second: far beyond any scenario, and a delay added to the host's
// frame count stays far from overflowing.
constexpr std::int64_t kMaxFrame = 1'000'000'000;

// Scenario words echoed in errors: cut short, control bytes escaped.
std::string Shown(std::string_view word) { return Utf8::Excerpt(word); }

// Splits off the next blank-separated word; `rest` keeps what follows the single blank after it.
std::string NextWord(std::string_view& rest) {
    const auto start = rest.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        rest = {};
        return {};
    }
    rest.remove_prefix(start);
    const auto end = rest.find_first_of(" \t");
    std::string word(rest.substr(0, end));
    // Without a following blank, `end` is npos and `end + 1` would wrap to 0, handing the same
    // word back for ever. Otherwise one blank goes and the rest stays: "Show  hi" gives "Show" and
    // leaves " hi".
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    return word;
}

// The whole text must be the number: from_chars stops at the first foreign character, so the
// pointer check refuses "12x". It takes no leading blank or '+', and a value too large for T comes
// back as an error.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && !text.empty();
}

// "name" or "name#N" (N >= 1).
bool ParseMethod(const std::string& word, std::string& method, int& nth) {
    const auto hash = word.find('#');
    // "Foo" gives nth 0, which the rules read as any call of Foo; "Foo#2" gives nth 2. "#2",
    // "Foo#" and "Foo#0" are refused, so 0 arises just from leaving the number out.
    method = word.substr(0, hash);
    nth = 0;
    if (method.empty()) return false;
    if (hash == std::string::npos) return true;
    return ParseNumber(std::string_view(word).substr(hash + 1), nth) && nth >= 1;
}

}  // namespace

std::string HostCall::Line() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& a : args) list.push_back(a);
    // JSON escapes line breaks inside arguments, so one call stays on one line. With the replace
    // handler, invalid UTF-8 becomes a replacement character; the default handler would throw from
    // here, in the middle of a host call.
    return std::to_string(frame) + " " + target + "." + method + (isStatic ? " static " : " ") +
           list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::shared_ptr<FakeHost> FakeHost::FromFile(const std::string& path) {
    std::string error;
    auto text = Files::ReadAllText(path, &error, kMaxScenarioBytes);
    if (!text) throw std::runtime_error("host scenario " + path + ": " + error);
    return FromText(*text, path);
}

std::shared_ptr<FakeHost> FakeHost::FromText(const std::string& text, const std::string& name) {
    // The constructor is private, which rules out std::make_shared.
    std::shared_ptr<FakeHost> host(new FakeHost());
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why) {
        throw std::runtime_error("host scenario " + name + " line " + std::to_string(number) + ": " + why);
    };
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string_view rest(line);
        const std::string keyword = NextWord(rest);
        // Skipped lines have already been counted, so line numbers in errors match the source.
        if (keyword.empty() || keyword[0] == '#') continue;
        if (keyword == "at") {
            TimedMessage m;
            const std::string frame = NextWord(rest);
            if (!ParseNumber(frame, m.frame) || m.frame < 1 || m.frame > kMaxFrame)
                fail("frame must be a whole number from 1 to " + std::to_string(kMaxFrame) + ", not '" + Shown(frame) + "'");
            m.message.object = kDefaultObject;
            m.message.method = NextWord(rest);
            if (m.message.method.empty()) fail("message name missing");
            m.message.text = std::string(rest);
            host->timed_.push_back(std::move(m));
        } else if (keyword == "on") {
            Reaction r;
            if (!ParseMethod(NextWord(rest), r.method, r.nth)) fail("expected METHOD or METHOD#N after 'on'");
            std::string word = NextWord(rest);
            // The delay is optional and stays 1 when left out. "on Foo#2 +3 Bar hi" sends Bar with
            // "hi" three frames after the second call of Foo: a call in frame 10 queues it for
            // frame 13. A message name cannot begin with '+', since it would be read as a delay.
            if (!word.empty() && word[0] == '+') {
                if (!ParseNumber(std::string_view(word).substr(1), r.delay) || r.delay < 1 || r.delay > kMaxFrame)
                    fail("delay must be +N frames with N from 1 to " + std::to_string(kMaxFrame) + ", not '" + Shown(word) + "'");
                word = NextWord(rest);
            }
            if (word.empty()) fail("message name missing");
            r.message = {kDefaultObject, word, std::string(rest)};
            host->reactions_.push_back(std::move(r));
        } else if (keyword == "return") {
            std::string method;
            Answer a;
            if (!ParseMethod(NextWord(rest), method, a.nth)) fail("expected METHOD or METHOD#N after 'return'");
            // The remainder is taken as it stands, without trimming. "return Foo null" answers
            // null, while "return Foo" alone answers an empty text, which CallText reports
            // differently.
            const std::string value(rest);
            if (value != "null") a.text = value;
            host->answers_[method].push_back(std::move(a));
        } else if (keyword == "fail") {
            Failure f;
            if (!ParseMethod(NextWord(rest), f.method, f.nth)) fail("expected METHOD or METHOD#N after 'fail'");
            if (!NextWord(rest).empty()) fail("nothing may follow 'fail METHOD'");
            host->failures_.push_back(std::move(f));
        } else {
            fail("unknown keyword '" + Shown(keyword) + "' (at, on, return, fail)");
        }
    }
    // Sent in frame order; lines of one frame in file order.
    std::stable_sort(host->timed_.begin(), host->timed_.end(),
                     [](const TimedMessage& a, const TimedMessage& b) { return a.frame < b.frame; });
    // SendDue empties the queue as it goes; timed_ keeps the rules as parsed.
    host->queue_ = host->timed_;
    return host;
}

FakeHost::~FakeHost() { Detach(); }

void FakeHost::Attach() {
    if (attached_) return;
    attached_ = true;
    // The handler holds a bare `this`, so it has to be removed before the host dies, which the
    // destructor does through Detach. The attached_ flag keeps a second Attach from registering
    // twice and stepping two frames per phase.
    handler_ = Loop::AddPhaseHandler(FramePhase::Completions, [this] { Step(); });
}

void FakeHost::Detach() {
    if (!attached_) return;
    attached_ = false;
    Loop::RemovePhaseHandler(handler_);
}

void FakeHost::Step() {
    // The count rises before sending, so a message for frame 1 goes out in the first step.
    ++frame_;
    SendDue();
}

void FakeHost::SendDue() {
    std::vector<TimedMessage> due;
    std::vector<TimedMessage> later;
    // Due messages leave the queue before any is delivered, because the game may answer a message
    // with a host call and React then appends to queue_. Such a reaction waits for a later step,
    // its delay being at least 1. Within a frame, timed messages precede reactions, which were
    // appended after them.
    for (auto& m : queue_) (m.frame <= frame_ ? due : later).push_back(std::move(m));
    queue_ = std::move(later);
    std::stable_sort(due.begin(), due.end(), [](const TimedMessage& a, const TimedMessage& b) { return a.frame < b.frame; });
    for (const auto& m : due) {
        Log::Info("[FakeHost] " + std::to_string(frame_) + " send " + m.message.method + " " + m.message.text);
        HostBridge::DeliverNow(m.message.object, m.message.method, m.message.text);
    }
}

std::vector<HostCall> FakeHost::CallsOf(const std::string& method) const {
    std::vector<HostCall> out;
    for (const auto& c : calls_)
        if (c.method == method) out.push_back(c);
    return out;
}

bool FakeHost::WriteCallLog(const std::string& path) const {
    std::string text;
    for (const auto& c : calls_) text += c.Line() + "\n";
    const FileResult written = Files::WriteAllText(path, text);
    if (!written) Log::Error("[FakeHost] call log " + path + " not written: " + written.error);
    return written.ok;
}

std::string FakeHost::TargetName(HostObject target) const {
    auto it = objects_.find(target.id);
    return it == objects_.end() ? "object#" + std::to_string(target.id) : it->second;
}

// Makes the activity on the first request and finds it by label afterwards, so the game keeps
// getting the same id. This lookup is neither logged nor counted, and scenario rules do not apply
// to it.
HostObject FakeHost::GetStaticObject(const std::string& className, const std::string& field) {
    if (className == kPlayerClass && field == kActivityField) {
        for (const auto& [id, label] : objects_)
            if (label == "activity") return HostObject{id};
        const std::uint64_t id = nextObject_++;
        objects_[id] = "activity";
        return HostObject{id};
    }
    throw HostCallError("fake host has no static field " + className + "." + field);
}

HostObject FakeHost::CallStaticObject(const std::string& className, const std::string& method) {
    // Any class answers one object per class, named by its last name segment.
    const auto dot = className.rfind('.');
    const std::string label = dot == std::string::npos ? className : className.substr(dot + 1);
    calls_.push_back({frame_, label, method, {}, true});
    Log::Info("[FakeHost] call " + calls_.back().Line());
    // React may throw, so the call is logged before it and the object is made after it: a failed
    // call appears in the log but creates no object. Objects are matched by label, so "a.b.Foo"
    // and "c.Foo" share one.
    React(method);
    for (const auto& [id, existing] : objects_)
        if (existing == label) return HostObject{id};
    const std::uint64_t id = nextObject_++;
    objects_[id] = label;
    return HostObject{id};
}

void FakeHost::Record(HostObject target, const std::string& method, const std::vector<HostValue>& args, bool isStatic) {
    // An unknown object is refused before anything is logged or counted. Past this point the call
    // is in the log even if React then fails it.
    if (!objects_.count(target.id)) throw HostCallError("fake host: call " + method + " on an unknown object");
    HostCall call{frame_, TargetName(target), method, {}, isStatic};
    for (const auto& a : args) call.args.push_back(HostValueText(a));
    Log::Info("[FakeHost] call " + call.Line());
    calls_.push_back(std::move(call));
    React(method);
}

void FakeHost::React(const std::string& method) {
    // Counting comes first, which makes nth 1-based, and goes by method name alone, whatever the
    // target. With "fail Foo#2" the second call throws and queues no reactions, yet it counts, so
    // the next one is call 3.
    const int count = ++callCounts_[method];
    for (const auto& f : failures_)
        if (f.method == method && (f.nth == 0 || f.nth == count))
            throw HostCallError("fake host fails " + method + " (call " + std::to_string(count) + ")");
    for (const auto& r : reactions_)
        if (r.method == method && (r.nth == 0 || r.nth == count)) queue_.push_back({frame_ + r.delay, r.message});
}

// Must run after Record, which raises the count compared here. An answer for exactly this call
// beats a general one, wherever it stands in the scenario; among equals the first wins. With
// "return Foo a" and "return Foo#2 b", calls 1, 2 and 3 get a, b and a.
const FakeHost::Answer* FakeHost::FindAnswer(const std::string& method) const {
    auto it = answers_.find(method);
    if (it == answers_.end()) return nullptr;
    const auto count = callCounts_.find(method);
    const int n = count == callCounts_.end() ? 0 : count->second;
    const Answer* every = nullptr;
    for (const auto& a : it->second) {
        if (a.nth == n) return &a;
        if (a.nth == 0 && !every) every = &a;
    }
    return every;
}

void FakeHost::Call(HostObject target, const std::string& method, const std::vector<HostValue>& args) {
    Record(target, method, args, false);
}

std::optional<std::string> FakeHost::CallText(HostObject target, const std::string& method,
                                              const std::vector<HostValue>& args) {
    Record(target, method, args, false);
    const Answer* a = FindAnswer(method);
    return a ? a->text : std::nullopt;
}

bool FakeHost::CallBool(HostObject target, const std::string& method, const std::vector<HostValue>& args) {
    Record(target, method, args, false);
    const Answer* a = FindAnswer(method);
    // No matching rule, a null answer and any text other than "true" in some letter case all give
    // false.
    return a && a->text && Lower(*a->text) == "true";
}

void FakeHost::CallStatic(HostObject target, const std::string& method, const std::vector<HostValue>& args) {
    Record(target, method, args, true);
}

}  // namespace engine

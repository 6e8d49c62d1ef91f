/*
 * Builds the timeline of a sequence: each chained call resolves the handle to its core and puts a
 * tween or callback into an entry list kept sorted by start time. The core's length and lastAt
 * serve as cursors for appending and joining. Building calls pass through OpenSequence, so on an
 * ended or already moving sequence they change nothing and still return the handle for chaining.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenRuntime.h"

namespace engine {
namespace {

using detail::SequenceEntry;
using detail::TweenCore;

// Searches nested sequences too. It prevents cycles, in which two sequences would own each other
// and recursive walks would not end.
bool Contains(const TweenCore& tree, const TweenCore* wanted) {
    for (auto& e : tree.entries)
        if (e.tween && (e.tween.get() == wanted || Contains(*e.tween, wanted))) return true;
    return false;
}

TweenCore* OpenSequence(const Tween& handle, const char* operation) {
    TweenCore* seq = detail::ResolveTween(handle.id(), handle.generation());
    if (!seq || !seq->isSequence) return nullptr;
    // The position test also catches a sequence still waiting out its delay, when started is
    // false.
    if (seq->started || seq->position > 0.0) {
        Log::Error(std::string("Sequence::") + operation + ": the sequence has already started moving");
        return nullptr;
    }
    return seq;
}

void AddEntry(TweenCore& seq, SequenceEntry entry, double span) {
    // upper_bound lands behind entries of equal time, which keeps them in added order.
    auto it = std::upper_bound(seq.entries.begin(), seq.entries.end(), entry.at,
                               [](double at, const SequenceEntry& e) { return at < e.at; });
    // The entry added last, not the latest in time, and callbacks count: a Join after
    // InsertCallback at 1 starts at 1.
    seq.lastAt = entry.at;
    // An entry that fits inside leaves the length alone: with length 3, a span of 0.5 at 1 keeps
    // it at 3.
    seq.length = std::max(seq.length, entry.at + span);
    seq.entries.insert(it, std::move(entry));
}

void AddTween(const Tween& self, const Tween& tween, const char* operation, double at, bool atEnd, bool atLast) {
    TweenCore* seq = OpenSequence(self, operation);
    if (!seq) return;
    TweenCore* child = detail::ResolveTween(tween.id(), tween.generation());
    if (!child || child == seq || child->inSequence || child->started || child->position > 0.0 ||
        Contains(*child, seq)) {
        Log::Error(std::string("Sequence::") + operation +
                   ": the tween is not active, is in a sequence already, has moved, or holds this sequence");
        return;
    }
    if (atEnd) at = seq->length;
    if (atLast) at = seq->lastAt;
    child->inSequence = true;  // the top-level pass lets go of it
    SequenceEntry entry;
    entry.at = std::max(0.0, at);
    // Shared ownership keeps the child alive after the runtime's live list drops it.
    entry.tween = child->shared_from_this();
    // The span is measured once, here, so a child's delay has to be set before it is added.
    AddEntry(*seq, std::move(entry), child->Span());
}

void AddCallback(const Tween& self, std::function<void()> callback, const char* operation, double at, bool atEnd) {
    TweenCore* seq = OpenSequence(self, operation);
    if (!seq || !callback) return;
    SequenceEntry entry;
    entry.at = atEnd ? seq->length : std::max(0.0, at);
    entry.callback = std::move(callback);
    AddEntry(*seq, std::move(entry), 0.0);
}

}  // namespace

Sequence& Sequence::Append(Tween tween) {
    AddTween(*this, tween, "Append", 0.0, true, false);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    AddTween(*this, tween, "Join", 0.0, false, true);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    AddTween(*this, tween, "Insert", atSeconds, false, false);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // Only the length grows and no entry is made, so a following Join still lines up with the
    // entry before the pause.
    if (TweenCore* seq = OpenSequence(*this, "AppendInterval")) seq->length += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    AddCallback(*this, std::move(callback), "AppendCallback", 0.0, true);
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    AddCallback(*this, std::move(callback), "InsertCallback", atSeconds, false);
    return *this;
}

float Sequence::length() const {
    const TweenCore* seq = detail::ResolveTween(id(), generation());
    return seq ? static_cast<float>(seq->length) : 0.0f;
}

}  // namespace engine

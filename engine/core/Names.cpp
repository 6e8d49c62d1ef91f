/*
 * Keeps one counted entry per distinct name in a chained hash table. Holding a text hashes its
 * parts, then either raises the count of the entry found or fills another one and links it into
 * its bucket. When the last holder lets go, the entry moves to a free list chosen by the room its
 * text has, and later names are served from there first. Buckets and free lists chain through the
 * same link, so an entry must leave one before it joins the other.
 */
#include "engine/core/Names.h"

#include <array>
#include <bit>
#include <functional>
#include <new>

#include "engine/core/AsanPoison.h"

namespace engine::names {
namespace {

// Entries let go wait by the storage their text has: class k holds texts of room for at least
// 2^k - 1 characters, so a name of n characters takes one from class bit_width(n) or above.
constexpr std::size_t kClasses = 64;
// Must be a power of two: buckets are picked with hash & (count - 1), and doubling in Grow keeps
// it so.
constexpr std::size_t kFirstBuckets = 256;

// Plain data only, so nothing of it is torn down at exit while objects still let go of names.
struct Table {
    Entry** buckets = nullptr;
    std::size_t bucketCount = 0;
    std::size_t held = 0;
    std::size_t kept = 0;
    std::array<Entry*, kClasses> free{};
};
// Initialised at compile time, so constructors of static objects can already hold names.
constinit Table table;

// The running hash passes from part to part, so "En" then "emy" hashes like "Enemy" and finds the
// same entry.
std::uint64_t Mix(std::uint64_t h, std::string_view part) {
    for (const char ch : part) {
        h ^= static_cast<unsigned char>(ch);
        h *= 0x100000001b3ull;
    }
    return h;
}

bool Same(const std::string& text, std::string_view a, std::string_view b, std::string_view c) {
    if (text.size() != a.size() + b.size() + c.size()) return false;
    const std::string_view all(text);
    return all.substr(0, a.size()) == a && all.substr(a.size(), b.size()) == b && all.substr(a.size() + b.size()) == c;
}

// Rounds down where Fresh rounds up: a capacity of 30 gives class 4, which promises only 15
// characters, so a name of 16 looks from class 5.
std::size_t ClassOfRoom(std::size_t capacity) {
    return static_cast<std::size_t>(std::bit_width(capacity + 1)) - 1;
}

// A short text may lie inside the string object itself, where poisoning the entry's fields already
// covers it.
bool OwnBuffer(const Entry* e) {
    const auto* p = reinterpret_cast<const unsigned char*>(e->text.data());
    const auto* self = reinterpret_cast<const unsigned char*>(e);
    return p < self || p >= self + sizeof(Entry);
}

// Everything but the link, and the text's own storage.
void Poison(Entry* e) {
    e->storage = e->text.data();
    if (OwnBuffer(e)) BRIVO_POISON(e->text.data(), e->text.capacity() + 1);
    BRIVO_POISON(&e->text, sizeof(Entry) - offsetof(Entry, text));
}
// Undoes Poison in reverse: the string object must be readable before it is asked for its data and
// capacity.
void Unpoison(Entry* e) {
    BRIVO_UNPOISON(&e->text, sizeof(Entry) - offsetof(Entry, text));
    if (OwnBuffer(e)) BRIVO_UNPOISON(e->text.data(), e->text.capacity() + 1);
}

void Grow() {
    const std::size_t count = table.bucketCount ? table.bucketCount * 2 : kFirstBuckets;
    auto** buckets = new Entry*[count]();
    for (std::size_t i = 0; i < table.bucketCount; ++i)
        for (Entry* e = table.buckets[i]; e;) {
            Entry* next = e->next;
            Entry*& head = buckets[e->hash & (count - 1)];
            e->next = head;
            head = e;
            e = next;
        }
    delete[] table.buckets;
    table.buckets = buckets;
    table.bucketCount = count;
}

Entry* Fresh(std::size_t length) {
    const auto want = static_cast<std::size_t>(std::bit_width(length));
    for (std::size_t k = want; k < kClasses; ++k)
        if (Entry* e = table.free[k]) {
            Unpoison(e);
            table.free[k] = e->next;
            --table.kept;
            return e;
        }
    // A length of 20 gives want 5, so 31 characters are reserved unless the string's built-in room
    // already suffices.
    auto* e = new Entry{nullptr, nullptr, {}, 0, 0};
    // Room rounded up to its class, so the entry serves any name of that class once let go.
    if (length > e->text.capacity()) e->text.reserve((std::size_t{1} << want) - 1);
    return e;
}

std::uint64_t HashOf(std::string_view a, std::string_view b, std::string_view c) {
    return Mix(Mix(Mix(0xcbf29ce484222325ull, a), b), c);
}

Entry* Find(std::uint64_t hash, std::string_view a, std::string_view b, std::string_view c) {
    if (!table.bucketCount) return nullptr;
    for (Entry* e = table.buckets[hash & (table.bucketCount - 1)]; e; e = e->next)
        if (e->hash == hash && Same(e->text, a, b, c)) return e;
    return nullptr;
}

void Link(Entry* e) {
    Entry*& head = table.buckets[e->hash & (table.bucketCount - 1)];
    e->next = head;
    head = e;
}

void Unlink(Entry* entry) {
    for (Entry** at = &table.buckets[entry->hash & (table.bucketCount - 1)]; *at; at = &(*at)->next)
        if (*at == entry) {
            *at = entry->next;
            break;
        }
}

void Write(Entry* e, std::uint64_t hash, std::string_view a, std::string_view b, std::string_view c) {
    e->text.assign(a);
    e->text.append(b);
    e->text.append(c);
    e->hash = hash;
}

// std::less gives an order even for pointers into unrelated buffers, which plain < does not
// promise.
bool Within(std::string_view part, const std::string& text) {
    const std::less<const char*> before;
    return !part.empty() && !before(part.data(), text.data()) && before(part.data(), text.data() + text.size());
}

}  // namespace

Entry* Hold(std::string_view a, std::string_view b, std::string_view c) {
    if (a.empty() && b.empty() && c.empty()) return nullptr;
    const std::uint64_t hash = HashOf(a, b, c);
    if (Entry* e = Find(hash, a, b, c)) {
        ++e->holders;
        return e;
    }
    // Also true at 0 >= 0, so the first name creates the buckets Link needs. Growing comes before
    // Link because it changes which bucket a hash falls in.
    if (table.held >= table.bucketCount) Grow();
    Entry* e = Fresh(a.size() + b.size() + c.size());
    Write(e, hash, a, b, c);
    e->holders = 1;
    Link(e);
    ++table.held;
    return e;
}

// Parts that point into the held text rule out writing in place, since the first assign would
// overwrite them before they are read.
Entry* Rename(Entry* held, std::string_view a, std::string_view b, std::string_view c) {
    // A text nobody else holds is written over in place when it fits, as a name of one's own is.
    if (held && held->holders == 1 && !(a.empty() && b.empty() && c.empty()) &&
        a.size() + b.size() + c.size() <= held->text.capacity() && !Within(a, held->text) &&
        !Within(b, held->text) && !Within(c, held->text)) {
        const std::uint64_t hash = HashOf(a, b, c);
        if (Entry* e = Find(hash, a, b, c)) {
            if (e != held) {
                ++e->holders;
                Release(held);
            }
            return e;
        }
        // Unlink finds the bucket by the entry's old hash, so it must run before Write replaces
        // it.
        Unlink(held);
        Write(held, hash, a, b, c);
        Link(held);
        return held;
    }
    // Hold before Release: the parts may view the old text, and an unchanged name keeps its entry.
    Entry* next = Hold(a, b, c);
    Release(held);
    return next;
}

void Release(Entry* entry) noexcept {
    if (!entry || --entry->holders != 0) return;
    Unlink(entry);
    --table.held;
    Entry*& head = table.free[ClassOfRoom(entry->text.capacity())];
    entry->next = head;
    head = entry;
    ++table.kept;
    // Last, since the capacity is read above; the link stays unpoisoned for the free list.
    Poison(entry);
}

std::size_t HeldCount() { return table.held; }
std::size_t KeptCount() { return table.kept; }

}  // namespace engine::names

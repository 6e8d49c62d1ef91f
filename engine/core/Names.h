#pragma once
// Names of objects, kept once per text: objects named alike (a template and each copy made of it,
// every pooled object of a kind) hold the same entry, so naming a copy costs a look-up rather than
// a string of its own. An entry lives while some object holds it; an entry let go keeps its
// storage for the next name that fits, so names made from counters do not pile up, and is
// poisoned under AddressSanitizer while it waits. Main thread only, as objects are.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::names {

struct Entry {
    Entry* next;  // the next entry of its bucket while held, of its free list while let go
    // While let go: the text's storage, which the leak checker does not look for under poison.
    const void* storage;
    std::string text;
    std::uint64_t hash;
    std::uint32_t holders;
};

// The entry of the text made of the parts one after another, with one holder more; nullptr for
// the empty text, which every object without a name shares.
Entry* Hold(std::string_view a, std::string_view b = {}, std::string_view c = {});
void Release(Entry* entry) noexcept;
// The entry of the new text for an object that held `held`, which it lets go of; a text only it
// held is written over in place when the new one fits.
Entry* Rename(Entry* held, std::string_view a, std::string_view b = {}, std::string_view c = {});

inline const std::string& Text(const Entry* entry) {
    static const std::string empty;
    return entry ? entry->text : empty;
}

// Entries held by some object, and those let go and kept for reuse.
std::size_t HeldCount();
std::size_t KeptCount();

}  // namespace engine::names

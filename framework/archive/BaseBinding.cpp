/*
 * Keeps the registered versions in an ordered map and answers the version queries of the reader
 * and the updater.
 */
#include "framework/archive/BaseBinding.h"

namespace MorvaneArchive {

BaseBinding::BaseBinding() = default;
BaseBinding::~BaseBinding() = default;

const std::vector<int>& BaseBinding::VersionHistory() const {
    // The optional tells "not computed yet" from an empty list, so an empty registry is cached
    // too.
    if (!versionHistory_) {
        std::vector<int> versions;
        for (const auto& [version, item] : items_) versions.push_back(version);  // the map is ordered
        versionHistory_ = std::move(versions);
    }
    return *versionHistory_;
}

int BaseBinding::LatestVersion() const {
    const auto& history = VersionHistory();
    if (history.empty()) throw MorvaneUtils::InvalidOperationError("Sequence contains no elements");
    return history.back();
}

const ArchiveBindingItem& BaseBinding::GetVersionBinding(int version) const {
    auto it = items_.find(version);
    if (it == items_.end())
        throw MorvaneUtils::KeyNotFoundError("The given key '" + std::to_string(version) +
                                             "' was not present in the dictionary.");
    return it->second;
}

void BaseBinding::Add(ArchiveBindingItem item) {
    // Copied first because `item` is moved from below, while the error text still needs the
    // number.
    const int version = item.Version;
    if (!items_.emplace(version, std::move(item)).second)
        throw MorvaneUtils::DuplicateKeyError("An item with the same key has already been added. Key: " +
                                              std::to_string(version));
}

// Runs after the upgrader, so these four fields replace whatever it set. Version stays the old
// number until the writer stamps the record.
void BaseBinding::CarryBaseFields(const ArchiveData& from, ArchiveData& to) {
    to.WriteTimeStampMs = from.WriteTimeStampMs;
    to.CreateTimeStampMs = from.CreateTimeStampMs;
    to.Version = from.Version;
    to.InitialVersion = from.InitialVersion;
}

}  // namespace MorvaneArchive

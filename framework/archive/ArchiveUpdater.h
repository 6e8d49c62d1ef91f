#pragma once
#include <memory>

namespace MorvaneArchive {

class IArchive;
class ArchiveData;

// Brings a record to the latest registered version through each registered version in between.
class ArchiveUpdater {
public:
    explicit ArchiveUpdater(IArchive* archive) : archive_(archive) {}

    // `newVersion` tells whether the record was older than the latest version.
    std::unique_ptr<ArchiveData> Update(std::unique_ptr<ArchiveData> data, bool& newVersion);
    void Dispose() { archive_ = nullptr; }

private:
    IArchive* archive_;
};

}  // namespace MorvaneArchive

#pragma once
#include <memory>

namespace MorvaneArchive {

class IArchive;
class ArchiveData;
class BaseBinding;

// Makes a new record of the latest registered version. It is stored by the first save.
class ArchiveCreator {
public:
    explicit ArchiveCreator(IArchive* archive) : archive_(archive) {}

    std::unique_ptr<ArchiveData> Create(const BaseBinding& binding);
    void Dispose() { archive_ = nullptr; }

private:
    IArchive* archive_;
};

}  // namespace MorvaneArchive

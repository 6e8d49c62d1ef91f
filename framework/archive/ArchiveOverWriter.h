#pragma once
#include <functional>
#include <memory>
#include <string>

namespace MorvaneArchive {

class IArchive;
class BaseBinding;

// Replaces a user's stored archive with given text at once (a cloud save taken over), before or
// after the archive is opened; the loaded record and the write buffer are not touched.
class ArchiveOverWriter {
public:
    // `makeBinding` gives the registry of versions to check the text against before the archive
    // has been opened.
    ArchiveOverWriter(IArchive* archive, std::function<std::unique_ptr<BaseBinding>()> makeBinding)
        : archive_(archive), makeBinding_(std::move(makeBinding)) {}

    // Text that is not a readable archive of a registered version is refused with an error logged,
    // and the stored archive stays as it was: answers false. A failed store raises
    // ArchiveStorageError.
    bool WriteToLocal(const std::string& user, const std::string& content);

private:
    IArchive* archive_;
    std::function<std::unique_ptr<BaseBinding>()> makeBinding_;
};

}  // namespace MorvaneArchive

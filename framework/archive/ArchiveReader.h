#pragma once
// Reads the current user's archive: a new record when none is stored, the stored one upgraded to the
// latest version (and stored again) when it is older. A stored archive that cannot be read is kept
// aside under a new name with an error logged, and a new record is made in its place.
#include <memory>
#include <string>

namespace MorvaneArchive {

class IArchive;
class ArchiveData;
class BaseBinding;

class ArchiveReader {
public:
    explicit ArchiveReader(IArchive* archive) : archive_(archive) {}

    std::unique_ptr<ArchiveData> Read();
    void Dispose() { archive_ = nullptr; }

    // The record that `text` holds, read as the type registered for its "__Version". Raises
    // ArchiveFormatError for anything that is not such a record.
    static std::unique_ptr<ArchiveData> Parse(const BaseBinding& binding, std::string_view text);

private:
    std::unique_ptr<ArchiveData> ReadFile(const BaseBinding& binding);
    std::unique_ptr<ArchiveData> ReadPrefs(const BaseBinding& binding);
    std::unique_ptr<ArchiveData> Upgrade(std::unique_ptr<ArchiveData> data, const BaseBinding& binding, bool sync);

    IArchive* archive_;
};

}  // namespace MorvaneArchive

#pragma once
// Buffered archive writing. A save serialises the record at once into the buffer; the service's
// per-frame step stores the newest buffered text, at most once per frame. In file mode that is an
// asynchronous write of a temporary file that is renamed over the save file once it is complete
// and flushed, so a crash at any moment leaves the old archive or the new one. Of several writes in
// flight only the latest started one may replace the save file.
#include <memory>
#include <optional>
#include <string>

namespace engine {
struct FileResult;
}

namespace MorvaneArchive {

class IArchive;
class ArchiveData;

class ArchiveWriter : public std::enable_shared_from_this<ArchiveWriter> {
public:
    explicit ArchiveWriter(IArchive* archive) : archive_(archive) {}

    // Stamps `data` with `version` and the write time and serialises it; `sync` stores it at once.
    void Write(ArchiveData& data, int version, bool sync);
    // The per-frame step.
    void OnUpdate();
    // Stores at once the newest text not yet known to be stored: the buffer, else the text of the
    // latest write still in flight (or failed). Writes in flight then no longer replace the file.
    // Raises ArchiveStorageError when the store fails; the text stays pending.
    void Flush();
    void Dispose() { archive_ = nullptr; }

    int WriteID() const { return writeID_; }
    const std::string& Buffer() const { return buffer_; }

private:
    void StartFileWrite(std::string text);
    void FinishFileWrite(int id, const std::string& user, const std::string& tempPath, const std::string& savePath,
                         const engine::FileResult& result);

    IArchive* archive_;
    int writeID_ = 0;
    std::string buffer_;
    std::optional<std::string> inFlightText_;  // text of write `writeID_` until it has replaced the file
};

}  // namespace MorvaneArchive

#include "framework/archive/Archive.h"

namespace MorvaneArchive {

ArchiveInRuntime* Archive::Runtime() { return ArchiveInRuntime::Instance(); }

void Archive::Initialize(InitializeParams param) { Runtime()->Initialize(std::move(param)); }

void Archive::Save() { Runtime()->Save(); }

bool Archive::OverWriteToLocalFile(const std::string& user, const std::string& content) {
    return Runtime()->OverWriteToLocalFile(user, content);
}

}  // namespace MorvaneArchive

#include "framework/archive/Archive.h"

#include "framework/archive/Binding.h"

namespace MorvaneArchive {

ArchiveInRuntime* Archive::Runtime() {
    static const bool registered = (Binding::RegisterByName(), true);
    (void)registered;
    return ArchiveInRuntime::Instance();
}

void Archive::Initialize(InitializeParams param) { Runtime()->Initialize(std::move(param)); }

void Archive::Save() { Runtime()->Save(); }

bool Archive::OverWriteToLocalFile(const std::string& user, const std::string& content) {
    return Runtime()->OverWriteToLocalFile(user, content);
}

}  // namespace MorvaneArchive

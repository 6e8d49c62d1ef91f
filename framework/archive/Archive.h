#pragma once
// The game's door to the meta archive. Every operation reaches the archive service
// (ArchiveInRuntime), creating it on first use.
//
//   Archive::Initialize({.DateTimeNow = Timer::Now(), .User = App::SDKUserID});
//   Archive::Save();                                   // serialised now, stored by the next frame
//   auto* record = Archive::DataAs<ArchiveVer1001>();  // the live record
//
// The stored archive is compact JSON, one file per user in the data folder, replaced atomically;
// an archive that cannot be read is kept aside and a new one started, with an error logged.
#include <string>

#include "framework/archive/ArchiveData.h"
#include "framework/archive/ArchiveInRuntime.h"
#include "framework/archive/InitializeParams.h"
#include "framework/common/Errors.h"

namespace MorvaneArchive {

class Archive {
public:
    static void Initialize(InitializeParams param);
    static void Save();
    // False, with an error logged and the stored archive kept, when `content` is not a readable
    // archive.
    static bool OverWriteToLocalFile(const std::string& user, const std::string& content);

    // The loaded record as a T, nullptr when it is not one. FrameworkError before Initialize.
    template <class T>
    static T* DataAs() {
        ArchiveData* data = Runtime()->RawData();
        if (!data) throw MorvaneUtils::FrameworkError("未执行初始化，Archive.Initialize(InitializeParams param)");
        return dynamic_cast<T*>(data);
    }
    static ArchiveData* Data() { return DataAs<ArchiveData>(); }

private:
    static ArchiveInRuntime* Runtime();
};

}  // namespace MorvaneArchive

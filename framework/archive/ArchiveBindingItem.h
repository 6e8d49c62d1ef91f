#pragma once
#include <functional>
#include <memory>
#include <string>

#include "framework/archive/ArchiveData.h"
#include "framework/common/TypeName.h"

namespace MorvaneArchive {

// The record type stored text of one version is read into.
struct ArchiveDataType {
    std::string Name;  // short class name, for the log
    std::function<std::unique_ptr<ArchiveData>()> Construct;

    template <class T>
    static ArchiveDataType Of() {
        return {MorvaneUtils::ShortTypeNameOf<T>(), [] { return std::unique_ptr<ArchiveData>(std::make_unique<T>()); }};
    }
};

// One registered record version.
struct ArchiveBindingItem {
    int Version = 0;
    std::function<std::unique_ptr<ArchiveData>()> Creator;
    // From a record of the preceding registered version; empty for a version registered without one.
    std::function<std::unique_ptr<ArchiveData>(std::unique_ptr<ArchiveData>)> Updater;
    ArchiveDataType DataType;
};

}  // namespace MorvaneArchive

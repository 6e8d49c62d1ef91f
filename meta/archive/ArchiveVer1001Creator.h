#pragma once
#include <memory>

#include "meta/archive/ArchiveVer1001.h"
#include "framework/archive/ICreateArchive.h"

namespace MorvaneArchive {

// A new player's archive: the starting role 1001 equipped, the first level entry, vibration on.
class ArchiveVer1001Creator : public ICreateArchive<ArchiveVer1001> {
public:
    std::unique_ptr<ArchiveVer1001> CreateArchive() override;
};

}  // namespace MorvaneArchive

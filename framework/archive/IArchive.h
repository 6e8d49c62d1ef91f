/*
 * A stateless interface through which the reader, updater, writer and storage code reach the
 * service and each other. The reader, for example, asks it for the mode and the binding, then for
 * the creator, updater or writer that continues the load.
 */
#pragma once
// What the archive's worker objects and the game's facade ask of the archive service.
#include <cstdint>
#include <string>

#include "framework/archive/InitializeParams.h"

namespace MorvaneArchive {

// Forward declarations are enough for the pointers returned below; code that calls through them
// includes the full headers.
class ArchiveCreator;
class ArchiveUpdater;
class ArchiveWriter;
class ArchiveData;
class BaseBinding;

class IArchive {
public:
    virtual ~IArchive() = default;

    virtual void Initialize(InitializeParams initializeParams) = 0;
    virtual bool UseFileMode() const = 0;
    virtual std::string GetCurrentFileSavePath() const = 0;
    virtual std::string GetCurrentPrefsKey() const = 0;
    virtual std::string GetFileSavePath(const std::string& user) const = 0;
    virtual std::string GetPrefsKey(const std::string& user) const = 0;
    virtual bool OverWriteToLocalFile(const std::string& user, const std::string& content) = 0;
    virtual const std::string& User() const = 0;
    virtual std::int64_t TimestampNow() const = 0;
    virtual ArchiveCreator* Creator() const = 0;
    virtual ArchiveUpdater* Updater() const = 0;
    virtual ArchiveWriter* Writer() const = 0;
    virtual BaseBinding* Binding() const = 0;
    virtual ArchiveData* RawData() const = 0;
    virtual void Save() = 0;
};

}  // namespace MorvaneArchive

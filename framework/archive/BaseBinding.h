#pragma once
// The registry of record versions. The game derives its binding from this class and registers its
// versions in the constructor; the archive creates it by class name. Versions only grow: an old
// version stays registered, with the upgrader of each later version, so old archives still read.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "framework/archive/ArchiveBindingItem.h"
#include "framework/archive/ICreateArchive.h"
#include "framework/archive/IUpgradeToArchive.h"
#include "framework/common/Errors.h"

namespace MorvaneArchive {

class BaseBinding : public engine::Object {
public:
    ~BaseBinding() override;

    const std::map<int, ArchiveBindingItem>& Items() const { return items_; }
    // Ascending; computed on the first request and kept, so later registrations are not in it.
    const std::vector<int>& VersionHistory() const;
    // The highest entry of the history; InvalidOperationError when none is registered.
    int LatestVersion() const;
    // KeyNotFoundError for a version that is not registered.
    const ArchiveBindingItem& GetVersionBinding(int version) const;
    const ArchiveBindingItem& GetLatestVersionBindingItem() const { return GetVersionBinding(LatestVersion()); }

protected:
    BaseBinding();

    // A version with its creator and no upgrader. DuplicateKeyError when the version is registered.
    template <class TDataClass, class TCreator>
    void Register(int version) {
        static_assert(std::is_base_of_v<ArchiveData, TDataClass>);
        static_assert(std::is_base_of_v<ICreateArchive<TDataClass>, TCreator>);
        Add({version, MakeCreator<TDataClass, TCreator>(), {}, ArchiveDataType::Of<TDataClass>()});
    }

    // A version whose records are made from those of the preceding registered version by TUpgrader,
    // an IUpgradeToArchive<previous record type, TDataClass>.
    template <class TDataClass, class TCreator, class TUpgrader>
    void Register(int version) {
        using From = typename TUpgrader::FromArchive;
        static_assert(std::is_base_of_v<IUpgradeToArchive<From, TDataClass>, TUpgrader>);
        Add({version, MakeCreator<TDataClass, TCreator>(), MakeUpdater<From, TDataClass, TUpgrader>(version),
             ArchiveDataType::Of<TDataClass>()});
    }

    void Add(ArchiveBindingItem item);

private:
    template <class TDataClass, class TCreator>
    static std::function<std::unique_ptr<ArchiveData>()> MakeCreator() {
        return [] {
            TCreator creator;
            return std::unique_ptr<ArchiveData>(creator.CreateArchive());
        };
    }

    template <class From, class To, class TUpgrader>
    static std::function<std::unique_ptr<ArchiveData>(std::unique_ptr<ArchiveData>)> MakeUpdater(int version) {
        return [version](std::unique_ptr<ArchiveData> data) {
            auto* older = dynamic_cast<From*>(data.get());
            if (!older)
                throw MorvaneUtils::TypeMismatchError("the upgrade to archive version " + std::to_string(version) +
                                                      " needs a " + MorvaneUtils::ShortTypeNameOf<From>());
            TUpgrader upgrader;
            std::unique_ptr<ArchiveData> newer(upgrader.UpgradeArchive(*older));
            if (!newer)
                throw MorvaneUtils::NullEntryError("the upgrade to archive version " + std::to_string(version) +
                                                   " gave no record");
            CarryBaseFields(*older, *newer);
            return newer;
        };
    }

    static void CarryBaseFields(const ArchiveData& from, ArchiveData& to);

    std::map<int, ArchiveBindingItem> items_;
    mutable std::optional<std::vector<int>> versionHistory_;
};

}  // namespace MorvaneArchive

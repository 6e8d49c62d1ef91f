/*
 * Loads the current user's record from the save file or the preferences key, as the service's mode
 * selects. Both routes pass the stored text through Parse and the result through Upgrade. When
 * nothing is stored, or Parse raises ArchiveFormatError and the text has been kept aside, the
 * service's Creator supplies the record instead. The binding must be in place before Read is
 * called.
 */
#include "framework/archive/ArchiveReader.h"

#include "engine/core/JsonErrorText.h"
#include "engine/platform/Files.h"
#include "engine/prefs/Prefs.h"
#include "framework/archive/ArchiveCreator.h"
#include "framework/archive/ArchiveStorage.h"
#include "framework/archive/ArchiveUpdater.h"
#include "framework/archive/ArchiveUser.h"
#include "framework/archive/ArchiveWriter.h"
#include "framework/archive/BaseBinding.h"
#include "framework/archive/IArchive.h"

namespace MorvaneArchive {

std::unique_ptr<ArchiveData> ArchiveReader::Parse(const BaseBinding& binding, std::string_view text) {
    // A UTF-8 byte order mark is not part of the JSON. Empty text passes this line and fails as a
    // parse error below.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The player's data: no quote of it in the log.
        throw ArchiveFormatError("it is not JSON (" + engine::JsonErrorText(text, e.byte) + ")");
    } catch (const nlohmann::json::exception& e) {
        throw ArchiveFormatError(std::string("it is not JSON (") + e.what() + ")");
    }
    // Only the version is used from this first pass; it picks the registered type that reads the
    // same document again.
    ArchiveData base;
    base.ReadJson(document);
    const auto& items = binding.Items();
    const auto item = items.find(base.Version);
    if (item == items.end()) {
        std::string known;
        for (int v : binding.VersionHistory()) known += (known.empty() ? "" : ", ") + std::to_string(v);
        throw ArchiveFormatError("its version " + std::to_string(base.Version) + " is not one this build reads (" + known + ")");
    }
    std::unique_ptr<ArchiveData> data = item->second.DataType.Construct();
    data->ReadJson(document);
    return data;
}

std::unique_ptr<ArchiveData> ArchiveReader::Read() {
    // A missing binding raises NullEntryError, not ArchiveFormatError, so it never causes a stored
    // archive to be moved aside.
    const BaseBinding* binding = archive_->Binding();
    if (!binding) throw MorvaneUtils::NullEntryError("the archive has no binding of record versions");
    return archive_->UseFileMode() ? ReadFile(*binding) : ReadPrefs(*binding);
}

std::unique_ptr<ArchiveData> ArchiveReader::ReadFile(const BaseBinding& binding) {
    const std::string& user = archive_->User();
    const std::string path = archive_->GetCurrentFileSavePath();
    // Runs before the existence check, so leftovers go even when the user has no save file.
    ArchiveStorage::RemoveLeftovers(user);
    if (!engine::Files::Exists(path)) return archive_->Creator()->Create(binding);

    // A failed read and a failed parse both end with `data` null and the cause in `reason`.
    // Exceptions of other types leave the function with the file still in its place.
    std::string reason;
    std::unique_ptr<ArchiveData> data;
    if (const auto text = engine::Files::ReadAllText(path, &reason)) {
        try {
            data = Parse(binding, *text);
        } catch (const ArchiveFormatError& e) {
            reason = e.what();
        }
    }
    if (!data) {
        std::string error;
        if (!ArchiveStorage::KeepFileAside(path, user, reason, error))
            // Going on would overwrite the only copy with a new archive.
            throw ArchiveStorageError(ArchiveUser::MaskIn("the archive \"" + path + "\" cannot be read (" + reason +
                                                              ") and could not be kept aside (" + error + ")",
                                                          user));
        return archive_->Creator()->Create(binding);
    }
    return Upgrade(std::move(data), binding, true);
}

std::unique_ptr<ArchiveData> ArchiveReader::ReadPrefs(const BaseBinding& binding) {
    const std::string key = archive_->GetCurrentPrefsKey();
    engine::Prefs& prefs = engine::Prefs::Shared();
    if (!prefs.HasKey(key)) return archive_->Creator()->Create(binding);
    std::unique_ptr<ArchiveData> data;
    try {
        data = Parse(binding, prefs.GetString(key));
    } catch (const ArchiveFormatError& e) {
        // The value moves to another key before the new record is made, so a later save under
        // `key` cannot replace it.
        ArchiveStorage::KeepPrefsValueAside(key, archive_->User(), e.what());
        return archive_->Creator()->Create(binding);
    }
    return Upgrade(std::move(data), binding, false);
}

std::unique_ptr<ArchiveData> ArchiveReader::Upgrade(std::unique_ptr<ArchiveData> data, const BaseBinding& binding, bool sync) {
    bool newVersion = false;
    // The updater takes the record over and may give back a different object. Write then stamps
    // that object, so the caller receives it with the latest version number. With `sync` set, a
    // failed store raises ArchiveStorageError out of Read.
    data = archive_->Updater()->Update(std::move(data), newVersion);
    // File mode stores the upgrade at once; the preferences store takes it with the next frame.
    if (newVersion) archive_->Writer()->Write(*data, binding.LatestVersion(), sync);
    return data;
}

}  // namespace MorvaneArchive

/*
 * Caches key-value entries by key index and turns changed or missing ones into database jobs. The
 * constructor fills each slot from 1 to max - 1, which is why the other methods use a slot in that
 * range without a null check. A change travels from set, which marks the entry, to saveChanged,
 * which clears the mark and makes the update job, and a failed write puts the mark back.
 */
#include "playerdata/db/SettingSave.h"

#include "core/logging/Log.h"
#include "playerdata/db/DatabaseBase.h"
#include "playerdata/db/KeyValueJobs.h"
#include "playerdata/db/KeyValueKeys.h"

namespace Varnel::Database {

// With a COUNT of 5 the valid indexes are 1 to 4, and values[0] stays null.
SettingSave::SettingSave(std::int64_t user, const std::vector<std::shared_ptr<KeyValue>>& rows)
    : userID(user), max(user == 0 ? static_cast<int>(KeyValueDevice::COUNT) : static_cast<int>(KeyValueUser::COUNT)) {
    values.resize(static_cast<std::size_t>(max));
    for (int i = 1; i < max; ++i) {
        const std::string name = userID == 0 ? KeyName(static_cast<KeyValueDevice>(i)) : KeyName(static_cast<KeyValueUser>(i));
        for (const auto& row : rows) {
            // The first row with a matching key wins; rows whose key is not in the enumeration are
            // left out.
            if (row && row->key == name) {
                values[static_cast<std::size_t>(i)] = row;
                break;
            }
        }
        if (!values[static_cast<std::size_t>(i)]) {
            auto placeholder = std::make_shared<KeyValue>();
            placeholder->key = name;
            values[static_cast<std::size_t>(i)] = placeholder;
        }
    }
}

// An empty answer means either an index out of range, which is logged, or an entry without a
// value.
std::optional<std::string> SettingSave::get(int index) const {
    if (!InRange(index)) {
        Log::WriteError("SettingSave get oob " + std::to_string(index) + " max " + std::to_string(max));
        return std::nullopt;
    }
    return values[static_cast<std::size_t>(index)]->value;
}

// Hands out the shared entry itself, so a value changed through it bypasses the marking done in
// set.
std::shared_ptr<KeyValue> SettingSave::getInstance(int index) const {
    if (!InRange(index)) {
        Log::WriteError("SettingSave getInstance oob " + std::to_string(index) + " max " + std::to_string(max));
        return nullptr;
    }
    return values[static_cast<std::size_t>(index)];
}

void SettingSave::set(int index, std::optional<std::string> text) {
    if (!InRange(index)) {
        Log::WriteError("SettingSave set oob " + std::to_string(index) + " max " + std::to_string(max));
        return;
    }
    KeyValue& entry = *values[static_cast<std::size_t>(index)];
    // Two unset values do not count as the same, so clearing an unset entry still marks it.
    const bool same = entry.value.has_value() && text.has_value() && *entry.value == *text;
    entry.value = std::move(text);
    // An existing mark stays even when the text returns to what it was: "a" to "b" and back to "a"
    // still writes "a".
    if (entry._changed || same) return;
    entry._changed = 1;
}

std::vector<Job::Ptr> SettingSave::saveChanged(std::vector<Job::Ptr>* listOut) {
    std::vector<Job::Ptr> jobs;
    const char* table = userID != 0 ? KeyValue::tableKeyValUser : KeyValue::tableKeyValDevice;
    // Without a list the result holds BEGIN and COMMIT even when nothing changed.
    if (!listOut) jobs.push_back(JobWriteDummy::begin());
    for (int i = 1; i < max; ++i) {
        const std::shared_ptr<KeyValue>& entry = values[static_cast<std::size_t>(i)];
        if (!entry->_changed) continue;
        // Cleared when the job is made, not when it ends, so a set in between marks the entry
        // again and the newer value is written next time.
        entry->_changed = 0;
        Job::Ptr update = Job::Make<UpdateKeyValue>(*entry, table);
        // A write that failed is marked again, so the next save point writes it (main thread, at the hand-back).
        update->onDone = [entry](Job& job) {
            // The captured pointer keeps the entry alive until the hand-back.
            if (job.done() != JobDoneBase::Done) entry->_changed = 1;
        };
        if (listOut)
            listOut->push_back(std::move(update));
        else
            jobs.push_back(std::move(update));
    }
    if (listOut) return {};
    jobs.push_back(JobWriteDummy::commit());
    return jobs;
}

std::int32_t SettingSave::numChanged() const {
    std::int32_t changed = 0;
    for (const auto& entry : values)
        if (entry && entry->_changed) ++changed;
    return changed;
}

std::vector<Job::Ptr> SettingSave::addMissingKeysToDatabase() {
    std::vector<Job::Ptr> jobs;
    for (int i = 1; i < max; ++i) {
        const auto& entry = values[static_cast<std::size_t>(i)];
        if (entry->rowid != 0) continue;
        // BEGIN is added with the first missing entry, so the list stays empty when none is
        // missing.
        if (jobs.empty()) jobs.push_back(JobWriteDummy::begin());
        if (!entry->value) entry->value = std::string();
        auto create = Job::Make<CreateKeyValue>(entry, userID);
        create->onDone = &DatabaseBase::JobDone_CreateKeyValue;
        jobs.push_back(std::move(create));
    }
    if (!jobs.empty()) jobs.push_back(JobWriteDummy::commit());
    return jobs;
}

}  // namespace Varnel::Database

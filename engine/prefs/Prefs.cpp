/*
 * Turns a map of typed values into versioned JSON text and back, and keeps that map in step with a
 * file on request. Getters and setters touch only the map in memory, under the store's mutex; Save
 * writes the map out and Reload replaces it. Each value travels with its type name, and text that
 * JSON cannot hold takes a Base64 detour, so reading mirrors writing helper by helper. A damaged
 * file is renamed before the readable entries go into the map, so a later Save cannot overwrite
 * it. A second mutex guards the creation and re-pointing of the one shared store.
 */
#include "engine/prefs/Prefs.h"

#include <unistd.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/JsonErrorText.h"
#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Base64.h"
#include "engine/platform/Utf8.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

using Json = nlohmann::json;

constexpr const char* kFormatName = "brivo-prefs";

// Texts that are not UTF-8 cannot go into JSON as they are; they travel as Base64 instead.
void PutText(Json& entry, const char* field, const std::string& text) {
    if (Utf8::IsValid(text)) {
        entry[field] = text;
    } else {
        // The changed field name tells the reader which form it has: "key" becomes "keyBase64".
        // Left as it is, such text would make the JSON dump throw.
        entry[std::string(field) + "Base64"] = Base64::Encode(text);
    }
}

// Reads back what PutText wrote. The plain field wins when both are present, and a plain field
// that is not a string fails at once without a look at the Base64 one.
std::optional<std::string> TakeText(const Json& entry, const char* field) {
    if (auto it = entry.find(field); it != entry.end()) {
        if (!it->is_string()) return std::nullopt;
        return it->get<std::string>();
    }
    if (auto it = entry.find(std::string(field) + "Base64"); it != entry.end() && it->is_string()) {
        auto bytes = Base64::Decode(it->get<std::string>());
        if (!bytes) return std::nullopt;
        return std::string(bytes->begin(), bytes->end());
    }
    return std::nullopt;
}

Json FloatToJson(float f) {
    // JSON has no NaN or infinities.
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
    // A double holds any float exactly, so the cast back in FloatFromJson yields the same value:
    // 0.1f is written as 0.10000000149011612 and reads back as 0.1f.
    return static_cast<double>(f);
}

// Accepts whole numbers too, so a 5 typed into the file by hand loads as 5.0f. Of strings, only
// the three spellings FloatToJson writes are taken.
std::optional<float> FloatFromJson(const Json& j) {
    if (j.is_number()) return static_cast<float>(j.get<double>());
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s == "nan") return std::numeric_limits<float>::quiet_NaN();
        if (s == "inf") return std::numeric_limits<float>::infinity();
        if (s == "-inf") return -std::numeric_limits<float>::infinity();
    }
    return std::nullopt;
}

std::optional<Prefs::Value> ValueFromEntry(const Json& entry) {
    const auto type = entry.find("type");
    if (type == entry.end() || !type->is_string()) return std::nullopt;
    const std::string t = type->get<std::string>();
    // Handled before the look-up of "value" below, because Base64 text sits under "valueBase64"
    // and such an entry has no "value" at all.
    if (t == "string") {
        auto text = TakeText(entry, "value");
        if (!text) return std::nullopt;
        return Prefs::Value(std::move(*text));
    }
    const auto value = entry.find("value");
    if (value == entry.end()) return std::nullopt;
    if (t == "int") {
        if (!value->is_number_integer()) return std::nullopt;
        const auto v = value->get<std::int64_t>();
        // Large unsigned numbers must go before the signed range check: 18446744073709551615 read
        // as a signed 64-bit number is -1, which that check would let through.
        if (value->is_number_unsigned() && value->get<std::uint64_t>() > 0x7FFFFFFFu) return std::nullopt;
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
        return Prefs::Value(static_cast<int>(v));
    }
    if (t == "float") {
        auto f = FloatFromJson(*value);
        if (!f) return std::nullopt;
        return Prefs::Value(*f);
    }
    return std::nullopt;
}

// Builds the name from UTC time and process id. Two damaged files within one second in the same
// process would collide, so a taken name gets "-1", then "-2", until one is free.
std::string AsideName(const std::string& path) {
    const std::time_t t = static_cast<std::time_t>(Time::UtcNowSeconds());
    std::tm tm{};
    ::gmtime_r(&t, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    const std::string base = path + ".corrupt-" + stamp + "-" + std::to_string(::getpid());
    std::string name = base;
    for (int n = 1; Files::Exists(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

// The slot is allocated once and never deleted, so the shared store still answers calls made from
// static destructors at exit.
std::unique_ptr<Prefs>& SharedSlot() {
    static std::unique_ptr<Prefs>* slot = new std::unique_ptr<Prefs>();
    return *slot;
}

// Guards only the slot, not the values in the store; those have the store's own mutex_.
std::mutex& SharedMutex() {
    static std::mutex* m = new std::mutex();
    return *m;
}

}  // namespace

Prefs::Prefs(std::string filePath) : filePath_(std::move(filePath)) { Reload(); }

int Prefs::GetInt(const std::string& key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    // The default covers only a missing key, and nothing is converted: with 2.5f stored,
    // GetInt(key, 7) answers 0, not 7.
    return v ? *v : 0;
}

float Prefs::GetFloat(const std::string& key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : 0.0f;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string();
}

void Prefs::SetInt(const std::string& key, int value) {
    std::lock_guard lock(mutex_);
    // Assigning an int also switches the variant's type, so a float or text held under this key
    // before is gone.
    values_[key] = value;
}

void Prefs::SetFloat(const std::string& key, float value) {
    std::lock_guard lock(mutex_);
    values_[key] = value;
}

void Prefs::SetString(const std::string& key, std::string value) {
    std::lock_guard lock(mutex_);
    values_[key] = std::move(value);
}

bool Prefs::HasKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return values_.contains(key);
}

void Prefs::DeleteKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    values_.erase(key);
}

void Prefs::DeleteAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
}

// The keys come out sorted, as the map keeps them, and are copies that later changes to the store
// do not affect.
std::vector<std::string> Prefs::Keys() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [k, v] : values_) keys.push_back(k);
    return keys;
}

// The type is written by name because the JSON value alone can be ambiguous: a float infinity and
// the text "inf" both appear as "inf". Map order makes equal sets of values give equal text.
std::string Prefs::Serialize(const std::map<std::string, Value>& values) {
    Json entries = Json::array();
    for (const auto& [key, value] : values) {
        Json entry = Json::object();
        PutText(entry, "key", key);
        if (const int* i = std::get_if<int>(&value)) {
            entry["type"] = "int";
            entry["value"] = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            entry["type"] = "float";
            entry["value"] = FloatToJson(*f);
        } else {
            entry["type"] = "string";
            PutText(entry, "value", std::get<std::string>(value));
        }
        entries.push_back(std::move(entry));
    }
    const Json doc = {{"format", kFormatName}, {"version", kFormatVersion}, {"values", std::move(entries)}};
    return doc.dump(1) + "\n";
}

// Faults of the whole document return before `values` is touched. Faults of single entries are
// counted and skipped: with 2 bad entries of 10, the other 8 are in `values` although the answer
// is false. The map is not cleared first, so callers pass an empty one to get only the file's
// entries.
bool Prefs::Deserialize(const std::string& text, std::map<std::string, Value>& values, std::string& error) {
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::parse_error& e) {
        error = "it is not JSON (" + JsonErrorText(text, e.byte) + ")";
        return false;
    }
    if (!doc.is_object() || doc.value("format", std::string()) != kFormatName) {
        error = "it is not a preferences file";
        return false;
    }
    const auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer() || version->get<std::int64_t>() < 1) {
        error = "its format version is missing";
        return false;
    }
    // Refused before any entry is read, since a later format may give the same fields another
    // meaning.
    if (version->get<std::int64_t>() > kFormatVersion) {
        error = "it was written by a newer build (format version " + std::to_string(version->get<std::int64_t>()) + ")";
        return false;
    }
    const auto entries = doc.find("values");
    if (entries == doc.end() || !entries->is_array()) {
        error = "it has no list of values";
        return false;
    }
    std::size_t bad = 0;
    for (const Json& entry : *entries) {
        if (!entry.is_object()) {
            ++bad;
            continue;
        }
        auto key = TakeText(entry, "key");
        auto value = ValueFromEntry(entry);
        if (!key || !value) {
            ++bad;
            continue;
        }
        // When a key occurs twice the later entry wins. Keys are compared after decoding, so a
        // plain and a Base64 spelling of the same key count as one.
        values[std::move(*key)] = std::move(*value);
    }
    if (bad > 0) {
        error = std::to_string(bad) + " of its " + std::to_string(entries->size()) + " entries could not be read";
        return false;
    }
    return true;
}

FileResult Prefs::Save() {
    std::string text;
    {
        // The lock covers only the making of the text, so getters and setters do not wait for the
        // disk. A value set during the write goes out with the next Save.
        std::lock_guard lock(mutex_);
        text = Serialize(values_);
    }
    FileResult result = Files::WriteAllText(filePath_, text);
    if (!result) Log::Error("The preferences could not be saved: " + result.error);
    return result;
}

void Prefs::Reload() {
    // Filled apart from values_ and moved in at the end, so other threads see the old set or the
    // new one, never half of each. Changes not yet saved are dropped.
    std::map<std::string, Value> loaded;
    Files::RemoveStaleTemporaries(filePath_);
    if (Files::Exists(filePath_)) {
        std::string error;
        const auto text = Files::ReadAllText(filePath_, &error);
        if (!text || !Deserialize(*text, loaded, error)) {
            // Moved aside rather than left: the next save would otherwise overwrite what is still there.
            const std::string aside = AsideName(filePath_);
            // After a successful move no file is left at filePath_ until the next Save; the
            // entries that were kept live only in memory until then.
            FileResult moved = Files::Move(filePath_, aside, false);
            Log::Error("The preferences file \"" + filePath_ + "\" cannot be used: " + error + ". " +
                       (moved ? "It was kept as \"" + aside + "\"" : "It could not be kept aside (" + moved.error + ")") +
                       (loaded.empty() ? "; the store starts empty"
                                       : "; the " + std::to_string(loaded.size()) + " readable entries were kept"));
        }
    }
    std::lock_guard lock(mutex_);
    values_ = std::move(loaded);
}

// The lock is held through the load, so two threads making the first call get one store. The
// default path is used only if OpenShared has not filled the slot before.
Prefs& Prefs::Shared() {
    std::lock_guard lock(SharedMutex());
    auto& slot = SharedSlot();
    if (!slot) slot = std::make_unique<Prefs>(AppInfo::DataFilePath("prefs.json"));
    return *slot;
}

void Prefs::OpenShared(std::string filePath) {
    std::lock_guard lock(SharedMutex());
    auto& slot = SharedSlot();
    if (!slot) {
        slot = std::make_unique<Prefs>(std::move(filePath));
        return;
    }
    // The same object, so references taken from Shared() stay good.
    slot->filePath_ = std::move(filePath);
    // The values of the former file are replaced, not merged, so whatever should stay in that file
    // must be saved before this call.
    slot->Reload();
}

}  // namespace engine

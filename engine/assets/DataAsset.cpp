/*
 * Keeps a table of data asset classes and uses their field lists to move values between JSON and
 * objects. The loader parses the bytes in Decode; Create then picks a class, makes an object and
 * fills it through FromJson. ToJson is the way back, and both the undo in FromJson and Clone rest
 * on it. A class must be registered first: without an entry FromJson fails, ToJson gives an empty
 * object and Clone gives null.
 */
#include "engine/assets/DataAsset.h"

#include <algorithm>
#include <map>

#include "engine/assets/AssetKey.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/DataAssetRegistry.h"
#include "engine/core/Log.h"

namespace engine {

using json = nlohmann::json;

namespace {
// A lookup by type goes through nameOf to the name and then to byName, which owns the entries. Map
// nodes do not move, so pointers handed out by Find survive later registrations.
struct Registry {
    std::map<std::string, DataAssetType, std::less<>> byName;
    std::map<std::type_index, std::string> nameOf;
};
Registry& R() {
    static Registry r;
    return r;
}

std::string Who(const DataAsset& a) {
    const std::string& who = a.key().empty() ? a.name() : a.key();
    return who.empty() ? std::string() : who + ": ";
}

class DataAssetLoader final : public AssetLoader {
public:
    std::any Decode(const std::string&, std::string bytes) const override {
        json j = detail::ParseJson(bytes);
        if (!j.is_object()) throw std::runtime_error("a data asset is a JSON object");
        return j;
    }

    std::shared_ptr<Asset> Create(const std::string&, std::any payload, const AssetType& asked) const override {
        json j = std::any_cast<json>(std::move(payload));
        const DataAssetType* type = nullptr;
        // A "$type" in the file decides the class even when the load asked for one. Asking for
        // plain DataAsset counts as not asking, since it does not say which class to make.
        if (auto t = j.find("$type"); t != j.end()) {
            if (!t->is_string()) throw std::runtime_error("\"$type\" must be text");
            type = DataAssetRegistry::Find(t->get<std::string>());
            if (!type) throw std::runtime_error("unknown data asset type \"" + t->get<std::string>() + "\"");
        } else if (!asked.untyped() && asked.type != typeid(DataAsset)) {
            type = DataAssetRegistry::Find(asked.type);
            if (!type) throw std::runtime_error("no \"$type\", and " + asked.displayName() + " is not a registered data asset");
        } else {
            throw std::runtime_error("no \"$type\" member, and the load did not ask for a type");
        }
        std::shared_ptr<DataAsset> asset = type->create();
        std::string error;
        // Strict, so a misspelt member such as "sped" for "speed" fails the load instead of
        // leaving the default unnoticed.
        if (!asset->FromJson(j, &error, true)) throw std::runtime_error(error);
        return asset;
    }

    // Asset fields hold keys: every text in the asset that is a key with an extension, once.
    std::vector<std::string> References(const std::any& payload) const override {
        // The pointer form of any_cast gives null for a payload of another type, where the value
        // form would throw.
        const json* j = std::any_cast<json>(&payload);
        return j ? detail::FileKeysIn(*j) : std::vector<std::string>{};
    }
};
}  // namespace

DataAssetType& DataAssetRegistry::Register(std::string name, std::type_index type,
                                           std::function<std::shared_ptr<DataAsset>()> create) {
    Registry& r = R();
    DataAssetType& e = r.byName[name];
    e.name = name;
    e.type = type;
    e.create = std::move(create);
    // Registering a name again reuses its entry, so the old fields must go or they would be listed
    // twice.
    e.fields.clear();
    r.nameOf[type] = std::move(name);
    return e;
}

const DataAssetType* DataAssetRegistry::Find(std::string_view name) {
    auto it = R().byName.find(name);
    return it == R().byName.end() ? nullptr : &it->second;
}

const DataAssetType* DataAssetRegistry::Find(std::type_index type) {
    auto it = R().nameOf.find(type);
    return it == R().nameOf.end() ? nullptr : Find(it->second);
}

// Copies the base's fields as they stand at this moment; fields the base gains later do not reach
// this entry. A missing base is only logged, and the entry stays without inherited fields.
void detail::CopyBaseFields(DataAssetType& entry, std::type_index base) {
    const DataAssetType* b = DataAssetRegistry::Find(base);
    if (!b) {
        Log::Error("data asset \"" + entry.name + "\": its base class is not registered (register it first)");
        return;
    }
    for (const DataAssetField& f : b->fields) entry.fields.push_back(f);
}

// typeid(*this) gives the object's real class, so an unregistered subclass finds nothing even if
// its base is registered.
const DataAssetType* DataAsset::dataType() const { return DataAssetRegistry::Find(std::type_index(typeid(*this))); }

bool DataAsset::FromJson(const json& j, std::string* error, bool strict) {
    auto fail = [&](const std::string& why) {
        if (error) *error = Who(*this) + why;
        return false;
    };
    const DataAssetType* type = dataType();
    if (!type) return fail(AssetTypeName(*this) + " is not registered as a data asset");
    if (!j.is_object()) return fail(std::string("expected a JSON object, found ") + j.type_name());
    if (auto t = j.find("$type"); t != j.end() && (!t->is_string() || t->get<std::string>() != type->name))
        return fail("\"$type\" is " + t->dump() + ", not \"" + type->name + "\"");
    if (strict) {
        for (auto& [name, v] : j.items()) {
            if (name == "$type") continue;
            bool known = false;
            for (const DataAssetField& f : type->fields) known = known || f.name == name;
            if (!known) return fail("unknown field \"" + name + "\" (" + type->name + " declares no such field)");
        }
    }
    // Either every member applies or none does: keep the old values to put back.
    const json before = ToJson();
    // Fields are read in list order, and one absent from the JSON keeps its value. With number
    // fields a and b, {"a": 5, "b": "x"} sets a to 5, then the read of b throws, and the loop
    // below puts both back.
    for (const DataAssetField& f : type->fields) {
        auto v = j.find(f.name);
        if (v == j.end()) continue;
        try {
            f.read(*this, *v);
        } catch (const std::exception& e) {
            // Covers the failing field too, as its read may have changed part of the value before
            // throwing.
            for (const DataAssetField& g : type->fields) {
                try {
                    g.read(*this, before.at(g.name));
                } catch (const std::exception&) {
                    // A field that cannot read its own output keeps whatever it has.
                }
            }
            return fail("field \"" + f.name + "\": " + e.what());
        }
    }
    return true;
}

bool DataAsset::FromJsonText(const std::string& text, std::string* error) {
    try {
        return FromJson(detail::ParseJson(text), error);
    } catch (const std::exception& e) {
        if (error) *error = Who(*this) + e.what();
        return false;
    }
}

json DataAsset::ToJson(bool withType) const {
    json out = json::object();
    const DataAssetType* type = dataType();
    if (!type) return out;
    if (withType) out["$type"] = type->name;
    for (const DataAssetField& f : type->fields) out[f.name] = f.write(*this);
    return out;
}

std::string DataAsset::ToJsonText(bool pretty) const { return ToJson().dump(pretty ? 2 : -1); }

// Copies by way of JSON, so only registered fields carry over. The name is not among what ToJson
// writes and is set separately; the key is not passed on here.
std::shared_ptr<DataAsset> DataAsset::Clone() const {
    const DataAssetType* type = dataType();
    if (!type) return nullptr;
    std::shared_ptr<DataAsset> copy = type->create();
    copy->FromJson(ToJson());
    copy->setName(name());
    return copy;
}

// The loader holds no state, so one instance, made on the first call, serves every caller.
std::shared_ptr<const AssetLoader> DataAsset::Loader() {
    static const std::shared_ptr<const AssetLoader> loader = std::make_shared<DataAssetLoader>();
    return loader;
}

}  // namespace engine

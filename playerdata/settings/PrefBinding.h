#pragma once
// Typed, enum-keyed access to the engine's preferences store, for small values that must survive a
// restart but do not belong in the runner's save. A member's key is "#key_" + the stored type's name
// + "_", then "_" and the member's name ("#key_Int32__fire_base_version"). Each binding makes exactly
// one instance of its subclass, on first use, under a lock. Reads and writes go straight to the
// store; a write reaches the disk with the next save.
#include <atomic>
#include <map>
#include <mutex>
#include <string>

#include "engine/prefs/Prefs.h"

namespace Morvane {

template <class TEnum, class TValue, class TSubClass>
class PrefBinding {
public:
    virtual ~PrefBinding() = default;

    static TSubClass& Instance() {
        TSubClass* instance = _instance.load(std::memory_order_acquire);
        if (instance) return *instance;
        std::lock_guard lock(_lock);
        instance = _instance.load(std::memory_order_relaxed);
        if (!instance) {
            instance = new TSubClass();  // lives to the end of the program
            instance->AddDefaultValues();
            _instance.store(instance, std::memory_order_release);
        }
        return *instance;
    }

    static std::string GetKeyName(TEnum key) { return Instance().Prefix() + "_" + ToString(key); }
    // The stored value; no default is consulted.
    static TValue Get(TEnum key) { return Instance()._Get(key); }
    static void Set(TEnum key, TValue value, bool save) {
        Instance()._Set(key, value);
        if (save) Store().Save();
    }
    static bool Has(TEnum key) { return Store().HasKey(GetKeyName(key)); }
    static void Delete(TEnum key, bool save) {
        Store().DeleteKey(GetKeyName(key));
        if (save) Store().Save();
    }
    static TValue GetDefault(TEnum key) { return Instance().GetDefaultValue(key); }

    std::map<TEnum, TValue> OverrideValuesDictionary;

    virtual TValue DefaultValue() = 0;
    virtual TValue HowToGet(const std::string& keyName) = 0;
    virtual void HowToSet(const std::string& keyName, TValue value) = 0;
    virtual const std::string& Prefix() {
        if (_prefix.empty()) _prefix = std::string("#key_") + TSubClass::kTypeName + "_";
        return _prefix;
    }
    virtual void AddDefault(TEnum enumValue, TValue value) { OverrideValuesDictionary[enumValue] = value; }
    virtual void AddDefaultValues() = 0;

    TValue GetDefaultValue(TEnum key) {
        auto it = OverrideValuesDictionary.find(key);
        return it != OverrideValuesDictionary.end() ? it->second : DefaultValue();
    }
    TValue _Get(TEnum key) { return HowToGet(GetKeyName(key)); }
    void _Set(TEnum key, TValue value) { HowToSet(GetKeyName(key), value); }

protected:
    PrefBinding() = default;
    static engine::Prefs& Store() { return engine::Prefs::Shared(); }

private:
    inline static std::atomic<TSubClass*> _instance{nullptr};
    inline static std::mutex _lock;
    std::string _prefix;
};

}  // namespace Morvane

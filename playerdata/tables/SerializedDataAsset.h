#pragma once
// Base of the game's versioned data assets. A stored copy (bytes plus the version it was written
// with) replaces the authored values at run time only when the versions match; versions below
// BinarySerializeSinceVersion are JSON text, later ones a subclass's own binary form. Failures are
// reported through the runner log and answer false; the asset then keeps its old values.
#include <any>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"

namespace Network {
class ByteData;
}

namespace Varnel {

class SerializedDataAsset : public engine::DataAsset {
public:
    bool m_valid = false;
    // Bytes consumed by the last binary read; set by a subclass's reader.
    std::int32_t m_len = 0;
    // The reader during a binary read; null otherwise.
    Network::ByteData* m_bd = nullptr;
    bool RuntimeDeserialized = false;
    // Marks a run-time copy.
    bool RuntimeVersion = false;
    bool RecordChanges = true;
    // A run-time replacement is taken only when its counter is higher.
    std::int32_t Changed = 0;

    virtual std::int16_t SerializedVersion() { return 1; }
    // Every version is read as text unless a subclass lowers this.
    virtual std::int16_t BinarySerializeSinceVersion() { return 0x7FFF; }
    virtual std::any PreDeserialize() { return {}; }
    virtual void PostDeserialize(std::any /*state*/) {}
    virtual void DeserializeBinaryImpl(Network::ByteData& reader, std::int32_t length);
    virtual std::vector<std::uint8_t> SerializeBinaryImpl();

    bool Deserialize(std::int32_t version, std::span<const std::uint8_t> bytes);
    bool DeserializeJson(const std::string& json);
    bool DeserializeBinary(std::span<const std::uint8_t> bytes);
    std::string SerializeJson(bool pretty) const { return ToJsonText(pretty); }
    std::vector<std::uint8_t> SerializeBinary() { return SerializeBinaryImpl(); }
};

// Registers the base's own fields ("RecordChanges", "Changed") as the data asset
// "SerializedDataAsset"; subclasses take them with .Base<SerializedDataAsset>(). Idempotent.
void RegisterSerializedDataAsset();

}  // namespace Varnel

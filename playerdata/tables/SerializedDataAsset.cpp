/*
 * Loads a stored copy into the asset through one entry point that checks the version, picks the
 * text or binary reader and runs the subclass hooks around it. Both readers record their outcome
 * in m_valid and return it. The default binary hooks only log an error.
 */
#include "playerdata/tables/SerializedDataAsset.h"

#include "core/logging/Log.h"
#include "engine/assets/DataAssetRegistry.h"
#include "playerdata/codec/ByteData.h"

namespace Varnel {

void SerializedDataAsset::DeserializeBinaryImpl(Network::ByteData&, std::int32_t) {
    Log::WriteError("DeserializeBinary not implemented " + name());
}

std::vector<std::uint8_t> SerializedDataAsset::SerializeBinaryImpl() {
    Log::WriteError("SeserializeBinary not implemented " + name());
    return {};
}

bool SerializedDataAsset::Deserialize(std::int32_t version, std::span<const std::uint8_t> bytes) {
    RuntimeDeserialized = true;
    RuntimeVersion = true;
    const auto stored = static_cast<std::int16_t>(version);
    if (stored != SerializedVersion()) return false;
    // State saved here is handed to PostDeserialize, which runs even when the read failed, so an
    // override must cope with both outcomes.
    std::any state = PreDeserialize();
    bool result;
    // With the defaults, version 1 is below 0x7FFF and is read as JSON.
    if (stored < BinarySerializeSinceVersion())
        result = DeserializeJson(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    else
        result = DeserializeBinary(bytes);
    PostDeserialize(std::move(state));
    return result;
}

bool SerializedDataAsset::DeserializeJson(const std::string& json) {
    std::string error;
    m_valid = FromJsonText(json, &error);
    if (!m_valid) Log::WriteError("asset json deserialize fail " + name() + " message " + error);
    return m_valid;
}

bool SerializedDataAsset::DeserializeBinary(std::span<const std::uint8_t> bytes) {
    const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
    Network::ByteData reader;
    reader.SetReadData(data);
    const auto length = static_cast<std::int32_t>(data.size());
    m_bd = &reader;
    // Cleared first, so a subclass reader must set it to true itself to report success.
    m_valid = false;
    DeserializeBinaryImpl(reader, length);
    m_bd = nullptr;
    // A length mismatch is only logged; the result stays whatever m_valid says.
    if (m_len != length)
        Log::WriteError("DeserializeBinary not all bytes used " + std::to_string(m_len) + " needed " + std::to_string(length));
    return m_valid;
}

void RegisterSerializedDataAsset() {
    engine::RegisterDataAsset<SerializedDataAsset>("SerializedDataAsset")
        .Field("RecordChanges", &SerializedDataAsset::RecordChanges)
        .Field("Changed", &SerializedDataAsset::Changed);
}

}  // namespace Varnel

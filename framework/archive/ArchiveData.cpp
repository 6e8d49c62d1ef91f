#include "framework/archive/ArchiveData.h"

namespace MorvaneArchive {

std::string ArchiveData::ToJson() const {
    std::string out;
    AppendJson(out);
    return out;
}

void ArchiveData::AppendJson(std::string& out) const {
    ArchiveJsonWriter writer(out);
    writer.BeginObject();
    WriteMembers(writer);
    writer.EndObject();
}

void ArchiveData::ReadJson(const nlohmann::json& document) {
    if (!document.is_object()) throw ArchiveFormatError("the archive should be a JSON object");
    ArchiveJsonReader reader(document, "");
    ReadMembers(reader);
}

}  // namespace MorvaneArchive

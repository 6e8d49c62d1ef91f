#pragma once
// Base of every archive record version: the four bookkeeping fields every stored archive carries.
// A version's record derives from ArchiveRecord<Self> and lists its own fields (see ArchiveJson.h);
// the base fields come first in the stored text.
#include <cstdint>
#include <string>

#include "framework/archive/ArchiveJson.h"

namespace MorvaneArchive {

class ArchiveData {
public:
    ArchiveData() = default;
    ArchiveData(const ArchiveData&) = default;
    ArchiveData(ArchiveData&&) = default;
    ArchiveData& operator=(const ArchiveData&) = default;
    ArchiveData& operator=(ArchiveData&&) = default;
    virtual ~ArchiveData() = default;

    std::int64_t WriteTimeStampMs = 0;
    std::int64_t CreateTimeStampMs = 0;
    std::int32_t Version = 0;
    std::int32_t InitialVersion = 0;

    template <class V, class Self>
    static void Fields(V& v, Self& self) {
        v("__WriteTimeStampMs", self.WriteTimeStampMs, DescAttribute{"（保留字段）存档写入时间戳（毫秒）"});
        v("__CreateTimeStampMs", self.CreateTimeStampMs, DescAttribute{"（保留字段）存档创建时间戳（毫秒）"});
        v("__Version", self.Version, DescAttribute{"（保留字段）当前版本"});
        v("__InitialVersion", self.InitialVersion, DescAttribute{"（保留字段）初始版本"});
    }

    // The stored text: one compact JSON object.
    std::string ToJson() const;
    void AppendJson(std::string& out) const;
    // Fills the fields from a parsed archive; raises ArchiveFormatError for text of the wrong shape.
    void ReadJson(const nlohmann::json& document);

protected:
    virtual void WriteMembers(ArchiveJsonWriter& writer) const { Fields(writer, *this); }
    virtual void ReadMembers(ArchiveJsonReader& reader) { Fields(reader, *this); }
};

template <class Derived, class Base = ArchiveData>
class ArchiveRecord : public Base {
protected:
    void WriteMembers(ArchiveJsonWriter& writer) const override {
        Base::WriteMembers(writer);
        Derived::Fields(writer, static_cast<const Derived&>(*this));
    }
    void ReadMembers(ArchiveJsonReader& reader) override {
        Base::ReadMembers(reader);
        Derived::Fields(reader, static_cast<Derived&>(*this));
    }
};

}  // namespace MorvaneArchive

#pragma once
// Writes the JSON text of one analytics event the way the store host's "track" call reads it:
// {"eventName": ..., "data": {...}, "level": n}. For a channel that hands events over as text.
#include <string>
#include <vector>

#include "sdk/core/PelValue.h"
#include "sdk/core/SdkEnums.h"
#include "sdk/net/PelJson.h"

namespace Harlo {

class ReportDataCreator {
public:
    // A blank (empty or white-space) field name leaves "data" empty.
    std::string CreateReportJson(const std::string& eventName, const std::string& fieldName,
                                 const std::string& value, Pellon::EventLevel level);
    std::string CreateReportJson(const std::string& eventName, const std::string& fieldName, float value,
                                 Pellon::EventLevel level);
    std::string CreateReportJson(const std::string& eventName, const std::string& fieldName, int value,
                                 Pellon::EventLevel level);
    // values: name, value, name, value ...; a trailing name without a value is left out.
    std::string CreateReportJson(const std::string& eventName, const std::vector<Pellon::PelValue>& values,
                                 Pellon::EventLevel level);

    // The data object alone.
    std::string CreateDataReportJson(const std::string& fieldName, const std::string& value);
    std::string CreateDataReportJson(const std::string& fieldName, float value);
    std::string CreateDataReportJson(const std::string& fieldName, int value);
    // Throws std::invalid_argument when values do not come in whole pairs.
    std::string CreateDataReportJson(const std::vector<Pellon::PelValue>& values);

private:
    void Clear();
    void SetField(const std::string& fieldName, Pellon::Json value);
    void SetPairs(const std::vector<Pellon::PelValue>& values);
    std::string Result(const std::string& eventName, Pellon::EventLevel level);

    Pellon::Json result_ = Pellon::Json::object();
    Pellon::Json data_ = Pellon::Json::object();
};

}  // namespace Harlo

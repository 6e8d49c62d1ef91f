/*
 * Builds the JSON text of an analytics event in two member objects, data_ for the fields and
 * result_ for the envelope around them. Each Create call runs the same steps: Clear, then SetField
 * or SetPairs into data_, then a dump of the envelope through Result or of data_ alone. Both
 * objects are reset and refilled by every call, so two threads must not use one creator at the
 * same time.
 */
#include "sdk/analytics/ReportDataCreator.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace Harlo {
namespace {
// An empty string counts as blank too, because all_of is true for an empty range. The unsigned
// char parameter keeps bytes above 127 from reaching isspace as negative numbers, which is
// undefined.
bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Integers and floats stay numbers, booleans booleans; anything else goes as its text.
Pellon::Json PairValue(const Pellon::PelValue& v) {
    // get_if matches only the exact type held, so a bool is not taken for an integer whatever the
    // order of the tests.
    if (const auto* i = std::get_if<std::int32_t>(&v)) return static_cast<std::int64_t>(*i);
    if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
    if (const auto* f = std::get_if<float>(&v)) return *f;
    if (const auto* d = std::get_if<double>(&v)) return *d;
    if (const auto* b = std::get_if<bool>(&v)) return *b;
    return Pellon::ToText(v);
}
}  // namespace

// Resets to empty objects, not to null, so an event without fields still carries "data" as {}.
void ReportDataCreator::Clear() {
    result_ = Pellon::Json::object();
    data_ = Pellon::Json::object();
}

void ReportDataCreator::SetField(const std::string& fieldName, Pellon::Json value) {
    if (!IsBlank(fieldName)) data_[fieldName] = std::move(value);
}

// With three values, i = 0 writes a pair and i = 2 ends the loop, since 3 < 3 is false. Writing
// the test as i + 1 also avoids the wrap of size() - 1 on an empty list. A repeated name keeps its
// last value.
void ReportDataCreator::SetPairs(const std::vector<Pellon::PelValue>& values) {
    for (std::size_t i = 0; i + 1 < values.size(); i += 2) data_[Pellon::ToText(values[i])] = PairValue(values[i + 1]);
}

std::string ReportDataCreator::Result(const std::string& eventName, Pellon::EventLevel level) {
    result_["eventName"] = eventName;
    result_["data"] = data_;
    result_["level"] = static_cast<int>(level);
    return Pellon::PelJson::Dump(result_);
}

std::string ReportDataCreator::CreateReportJson(const std::string& eventName, const std::string& fieldName,
                                                const std::string& value, Pellon::EventLevel level) {
    Clear();
    SetField(fieldName, value);
    return Result(eventName, level);
}

std::string ReportDataCreator::CreateReportJson(const std::string& eventName, const std::string& fieldName,
                                                float value, Pellon::EventLevel level) {
    Clear();
    SetField(fieldName, value);
    return Result(eventName, level);
}

std::string ReportDataCreator::CreateReportJson(const std::string& eventName, const std::string& fieldName,
                                                int value, Pellon::EventLevel level) {
    Clear();
    SetField(fieldName, value);
    return Result(eventName, level);
}

std::string ReportDataCreator::CreateReportJson(const std::string& eventName,
                                                const std::vector<Pellon::PelValue>& values,
                                                Pellon::EventLevel level) {
    Clear();
    SetPairs(values);
    return Result(eventName, level);
}

std::string ReportDataCreator::CreateDataReportJson(const std::string& fieldName, const std::string& value) {
    Clear();
    SetField(fieldName, value);
    return Pellon::PelJson::Dump(data_);
}

std::string ReportDataCreator::CreateDataReportJson(const std::string& fieldName, float value) {
    Clear();
    SetField(fieldName, value);
    return Pellon::PelJson::Dump(data_);
}

std::string ReportDataCreator::CreateDataReportJson(const std::string& fieldName, int value) {
    Clear();
    SetField(fieldName, value);
    return Pellon::PelJson::Dump(data_);
}

std::string ReportDataCreator::CreateDataReportJson(const std::vector<Pellon::PelValue>& values) {
    // Tested before Clear, so a throw leaves both objects as they were. No values at all pass the
    // test and give {}.
    if (values.size() % 2 != 0)
        throw std::invalid_argument("analytics data: " + std::to_string(values.size()) +
                                    " values do not make name/value pairs");
    Clear();
    SetPairs(values);
    return Pellon::PelJson::Dump(data_);
}

}  // namespace Harlo

#pragma once
// The answer of a publisher-platform API call: the raw POST result with readers over it.
#include <memory>
#include <optional>
#include <string>

#include "sdk/records/HttpResults.h"

namespace Pellon {

template <class T>
class DorvApiResponseOf;

class DorvApiResponse {
public:
    explicit DorvApiResponse(HttpPostSuccessResult response) : HttpResponse(std::move(response)) {}

    const std::string& BodyString() const { return HttpResponse.Data; }
    std::int64_t StateCode() const { return HttpResponse.StateCode; }
    bool IsSuccess() const { return StateCode() == 200; }
    // Throws the reader's error when the body does not read as a T.
    template <class T>
    T ReadBodyAs() const {
        return PelJson::FromJson<T>(BodyString());
    }
    template <class T>
    DorvApiResponseOf<T> ToResponse() const {
        return DorvApiResponseOf<T>(HttpResponse);
    }

    HttpPostSuccessResult HttpResponse;
};

// Body is read only from a successful answer; otherwise it stays absent and BodyString keeps the
// raw text.
template <class T>
class DorvApiResponseOf : public DorvApiResponse {
public:
    explicit DorvApiResponseOf(HttpPostSuccessResult response) : DorvApiResponse(std::move(response)) {
        if (IsSuccess()) Body = ReadBodyAs<T>();
    }
    std::optional<T> Body;
};

}  // namespace Pellon

#pragma once
// Results of the SDK layer's HTTP calls and the JSON shapes in which some hosts report them.
// Header maps keep the order they were received or set in and are looked up without regard to case.
#include <cstdint>
#include <string>

#include "engine/platform/HttpHeaders.h"
#include "sdk/net/PelJson.h"

namespace Pellon {

using HeaderMap = engine::HttpHeaders;

struct HttpGetSuccessResult {
    std::string Data;
    HeaderMap Header;
    std::int64_t StatusCode = 0;

    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("Data", self.Data);
        field("Header", self.Header);
        field("StatusCode", self.StatusCode);
    }
};

// The POST result names its code StateCode.
struct HttpPostSuccessResult {
    std::string Data;
    HeaderMap Header;
    std::int64_t StateCode = 0;

    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("Data", self.Data);
        field("Header", self.Header);
        field("StateCode", self.StateCode);
    }
};

struct HttpGetRspSuccessResult {
    std::string data;
    HeaderMap header;
    std::int64_t statusCode = 0;

    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("data", self.data);
        field("header", self.header);
        field("statusCode", self.statusCode);
    }
};

struct HttpGetRspErrResult {
    std::string errMsg;
    std::int64_t errno_ = 0;

    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("errMsg", self.errMsg);
        field("errno", self.errno_);
    }
};

struct HttpGetRsp {
    bool success = false;
    HttpGetRspSuccessResult successResult;
    HttpGetRspErrResult errResult;

    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("success", self.success);
        field("successResult", self.successResult);
        field("errResult", self.errResult);
    }
};

struct HttpPostRspSuccessData {
    std::string data;
    HeaderMap header;
    std::int64_t statusCode = 0;

    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("data", self.data);
        field("header", self.header);
        field("statusCode", self.statusCode);
    }
};

struct HttpPostRspErrData {
    std::string errMsg;
    std::int64_t errno_ = 0;

    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("errMsg", self.errMsg);
        field("errno", self.errno_);
    }
};

// The host spells the success member "succesResult".
struct HttpPostRsp {
    bool success = false;
    HttpPostRspSuccessData succesResult;
    HttpPostRspErrData errResult;

    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("success", self.success);
        field("succesResult", self.succesResult);
        field("errResult", self.errResult);
    }
};

}  // namespace Pellon

// Header maps as JSON objects; a repeated name is written once with its values joined by ", ".
template <>
struct nlohmann::adl_serializer<engine::HttpHeaders> {
    template <class BasicJson>
    static void to_json(BasicJson& j, const engine::HttpHeaders& headers) {
        j = BasicJson::object();
        for (const auto& h : headers.entries()) {
            auto it = j.find(h.name);
            if (it == j.end()) j[h.name] = h.value;
            else *it = it->template get<std::string>() + ", " + h.value;
        }
    }
    template <class BasicJson>
    static void from_json(const BasicJson& j, engine::HttpHeaders& headers) {
        headers.Clear();
        for (auto it = j.begin(); it != j.end(); ++it) headers.Add(it.key(), it.value().template get<std::string>());
    }
};

#pragma once
// Answer envelopes of the publisher platform: {"ret": "ok", "error": "", "result": {...}}.
#include <cstdint>
#include <memory>
#include <string>

#include "sdk/net/PelJson.h"

namespace Pellon {

struct PelRsp {
    std::string ret;
    std::string error;
    // Only the exact lower-case "ok".
    bool IsOK() const { return ret == "ok"; }

    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("ret", self.ret);
        field("error", self.error);
    }
};

// The result may be of the envelope's own type (InitSdkRsp, PayRsp), hence held by pointer.
template <class T>
struct PelRspOf : PelRsp {
    std::shared_ptr<T> result;

    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        PelRsp::Fields(self, field);
        field("result", self.result);
    }
};

struct InitSdkRsp : PelRspOf<InitSdkRsp> {
    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        PelRspOf<InitSdkRsp>::Fields(self, field);
    }
};

struct PayRsp : PelRspOf<PayRsp> {
    bool success = false;
    std::string productId;
    std::string orderId;

    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        PelRspOf<PayRsp>::Fields(self, field);
        field("success", self.success);
        field("productId", self.productId);
        field("orderId", self.orderId);
    }
};

// Envelope of the platform's archive answers.
template <class T>
struct DorvArchiveModel {
    std::string ret;
    T data{};

    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("ret", self.ret);
        field("data", self.data);
    }
};

}  // namespace Pellon

#pragma once
// Cloud-save answers: the JSON shapes hosts send, and the value records the cloud-save operations
// answer with.
#include <cstdint>
#include <string>
#include <vector>

#include "sdk/net/PelJson.h"

namespace Pellon {

struct ArchiveKeyInfo {
    std::string key;
    std::int64_t version = 0;

    bool operator==(const ArchiveKeyInfo&) const = default;
    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("key", self.key);
        field("version", self.version);
    }
};

struct GetCloudArchiveKeysRsp {
    bool success = false;
    std::string err;
    std::vector<ArchiveKeyInfo> keys;

    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("success", self.success);
        field("err", self.err);
        field("keys", self.keys);
    }
};

struct GetCloudArchiveDataRspData {
    std::string key;
    std::int64_t version = 0;
    std::string content;

    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("key", self.key);
        field("version", self.version);
        field("content", self.content);
    }
};

struct GetCloudArchiveDataRsp {
    bool success = false;
    std::string err;
    GetCloudArchiveDataRspData data;

    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("success", self.success);
        field("err", self.err);
        field("data", self.data);
    }
};

struct CloudArchiveGetKeysResult {
    std::vector<ArchiveKeyInfo> KeyVersion;
};

struct CloudArchiveGetDateResult {
    std::string Key;
    std::int64_t Version = 0;
    std::string Content;
};

}  // namespace Pellon

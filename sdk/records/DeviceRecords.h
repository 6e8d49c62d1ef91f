#pragma once
// Device and area information.
#include <cstdint>
#include <string>

#include "sdk/net/PelJson.h"

namespace Pellon {

struct DeviceInfo {
    // The advertising id on the store channel, the device's unique id elsewhere; the game's user id.
    std::string GAID;

    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("GAID", self.GAID);
    }
};

struct AreaData {
    std::string country;
    std::string short_name;
    std::string province;
    std::string city;
    std::string area;
    std::string isp;
    std::string net;
    std::string ip;
    std::int64_t code = 0;
    std::string desc;

    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("country", self.country);
        field("short_name", self.short_name);
        field("province", self.province);
        field("city", self.city);
        field("area", self.area);
        field("isp", self.isp);
        field("net", self.net);
        field("ip", self.ip);
        field("code", self.code);
        field("desc", self.desc);
    }
};

}  // namespace Pellon

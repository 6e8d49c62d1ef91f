#include "sdk/net/AreaLookup.h"

#include <cctype>

#include "sdk/config/SdkSettings.h"

namespace Pellon {

std::string AreaLookup::EscapeQueryValue(const std::string& text) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (std::isalnum(byte) || ch == '-' || ch == '.' || ch == '_' || ch == '~') {
            out += ch;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

AreaData AreaLookup::OverseasArea() {
    AreaData area;
    area.country = "海外";
    area.ip = "127.0.0.1";
    area.code = 200;
    area.desc = "success";
    return area;
}

void AreaLookup::Run(bool overseas, const GetIp& getIp, const HttpGet& httpGet, std::function<void(const AreaData&)> success,
                     Text fail) {
    if (overseas) {
        if (success) success(OverseasArea());
        return;
    }
    getIp(
        [httpGet, success, fail](const std::string& ip) {
            std::string base = SdkSettings::Get(SdkSettings::kAreaService);
            while (!base.empty() && base.back() == '/') base.pop_back();
            if (!base.starts_with("http://") && !base.starts_with("https://")) {
                if (fail) fail(std::string(SdkSettings::kAreaService) + (base.empty() ? " is not set" : " is not an http(s) address"));
                return;
            }
            httpGet(
                base + kPath + EscapeQueryValue(ip),
                [success, fail](const HttpGetSuccessResult& answer) {
                    AreaData area;
                    try {
                        area = PelJson::FromJson<AreaData>(answer.Data);
                    } catch (const std::exception& e) {
                        if (fail) fail(std::string("area answer unreadable: ") + e.what());
                        return;
                    }
                    if (success) success(area);
                },
                fail);
        },
        fail);
}

}  // namespace Pellon

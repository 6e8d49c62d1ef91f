// The client address that the area lookup puts into its query: whatever a server or a channel
// answered, it stays one query value.
#include <gtest/gtest.h>

#include "sdk/config/SdkSettings.h"
#include "sdk/net/AreaLookup.h"

namespace {

using Pellon::AreaLookup;

TEST(AreaLookupEscapeTest, TheAddressIsOneEscapedQueryValue) {
    struct Case {
        const char* ip;
        const char* url;
    };
    // Reserved characters become percent escapes: ":" turns into %3A, a space into %20 and not
    // "+", and the two UTF-8 bytes of the accented letter are escaped one by one.
    const Case cases[] = {
        {"203.0.113.7", "http://area.test/json?ip=203.0.113.7"},
        {"2001:db8::1", "http://area.test/json?ip=2001%3Adb8%3A%3A1"},
        {"1.2.3.4&key=evil", "http://area.test/json?ip=1.2.3.4%26key%3Devil"},
        {"../admin?x=1#f", "http://area.test/json?ip=..%2Fadmin%3Fx%3D1%23f"},
        {"a b\r\nHost: x", "http://area.test/json?ip=a%20b%0D%0AHost%3A%20x"},
        {"\xC3\xA9", "http://area.test/json?ip=%C3%A9"},
        {"", "http://area.test/json?ip="},
    };
    // The settings are static and this test has no fixture, so it clears them itself before and
    // after.
    Pellon::SdkSettings::ResetForTests();
    Pellon::SdkSettings::Set(Pellon::SdkSettings::kAreaService, "http://area.test/");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ip);
        std::string asked;
        AreaLookup::Run(
            false, [&c](AreaLookup::Text success, AreaLookup::Text) { success(c.ip); },
            [&asked](const std::string& url, auto, AreaLookup::Text) { asked = url; }, {}, {});
        EXPECT_EQ(asked, c.url);
    }
    Pellon::SdkSettings::ResetForTests();
}

}  // namespace

/*
 * Takes the banner switch from a remote dictionary and reports both switches to the SDK as user
 * properties.
 */
#include "meta/abtest/ABTest.h"

#include "meta/abtest/DictionaryExtension.h"
#include "sdk/core/KVItems.h"
#include "sdk/core/PellonSdk.h"

namespace Brivo {

void ABTest::Parser(const std::map<std::string, Pellon::PelValue>& dic) {
    // The result can be ignored: a missing or empty entry leaves the current value.
    DictionaryExtension::TryParse(dic, "rc_showbanner", rc_showbanner);
}

void ABTest::SetUserProperty() {
    Pellon::KVItems items;
    items.Add(std::string("rc_showbanner"), rc_showbanner);
    items.Add(std::string("rc_is_firebase"), rc_is_firebase);
    Pellon::PellonSdk::Instance()->SetUserProperty(items);
}

}  // namespace Brivo

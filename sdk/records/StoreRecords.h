/*
 * Records for products and subscriptions that pair each JSON key with its member in Fields, for a
 * visitor to read or fill. Prices stay text, while the product kind and the expiry are stored as
 * plain numbers and turned into an enum or a local time on request.
 */
#pragma once
// Store products and subscriptions as the channel reports them.
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "sdk/net/PelJson.h"

namespace Pellon {

enum class ProductInfoType { InApp = 1, Subscribe = 2 };

struct ProductInfo {
    std::string id;  // the store's product id
    std::string name;
    std::string desc;
    std::string price;  // as shown to the player
    std::string originalPrice;
    std::vector<std::string> offerTags;
    std::string priceCurrencyCode;
    int type = 0;  // 1 consumable, 2 subscription

    // The cast checks nothing: the default 0 matches neither enumerator, so a switch on the result
    // needs a default branch.
    ProductInfoType GetProductInfoType() const { return static_cast<ProductInfoType>(type); }

    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("id", self.id);
        field("name", self.name);
        field("desc", self.desc);
        field("price", self.price);
        field("originalPrice", self.originalPrice);
        field("offerTags", self.offerTags);
        field("priceCurrencyCode", self.priceCurrencyCode);
        field("type", self.type);
    }
};

struct ProductInfoArray {
    std::vector<ProductInfo> Products;

    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("Products", self.Products);
    }
};

struct SubscribeState {
    std::string productId;
    std::int64_t expireTime = 0;  // Unix milliseconds
    bool expireVaild = false;

    // expireTime as a local date and time.
    std::tm GetExpireDateTime() const {
        // Integer division drops the milliseconds: 1999 becomes 1.
        const std::time_t seconds = static_cast<std::time_t>(expireTime / 1000);
        std::tm local{};
        // Fills the local struct rather than the shared buffer of localtime; tm_mon counts from 0
        // and tm_year from 1900.
        localtime_r(&seconds, &local);
        return local;
    }

    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("productId", self.productId);
        field("expireTime", self.expireTime);
        field("expireVaild", self.expireVaild);
    }
};

}  // namespace Pellon

#pragma once
// Records of the publisher platform's user and order API.
#include <cstdint>
#include <string>
#include <vector>

#include "sdk/net/PelJson.h"

namespace Dorv::Model {

using Pellon::from_json;
using Pellon::to_json;

struct User {
    std::int64_t last_login_time = 0;
    std::int64_t user_id = 0;
    std::string name;
    std::string token;

    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("last_login_time", self.last_login_time);
        field("user_id", self.user_id);
        field("name", self.name);
        field("token", self.token);
    }
};

struct Account {
    template <class Self, class V>
    static void Fields(Self&, V&&) {}
};

struct Product {
    int product_id = 0;
    std::string product_no;
    int price = 0;
    std::string name;

    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("product_id", self.product_id);
        field("product_no", self.product_no);
        field("price", self.price);
        field("name", self.name);
    }
};

struct OrderInfo {
    int order_id = 0;
    Product product;

    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("order_id", self.order_id);
        field("product", self.product);
    }
};

struct PayOrders {
    int orders_num = 0;
    std::vector<OrderInfo> orders;

    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("orders_num", self.orders_num);
        field("orders", self.orders);
    }
};

struct OrderInfoIOS {
    int order_id = 0;
    Product product;
    std::string pay_url;

    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("order_id", self.order_id);
        field("product", self.product);
        field("pay_url", self.pay_url);
    }
};

}  // namespace Dorv::Model

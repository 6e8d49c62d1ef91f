/*
 * Checks user ids before they enter file names and keys, and masks them in text meant for logs and
 * errors.
 */
#include "framework/archive/ArchiveUser.h"

#include "framework/common/Errors.h"

namespace MorvaneArchive {
namespace {

// Explicit ASCII ranges keep the result independent of the locale.
bool Allowed(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

std::string Shown(char c) {
    // The unsigned cast keeps the table indexes below 16 for bytes above 0x7F: 0xE5 shows as "byte
    // 0xE5".
    const auto u = static_cast<unsigned char>(c);
    if (u > 0x20 && u < 0x7f) return std::string("'") + c + "'";
    static constexpr char kHex[] = "0123456789ABCDEF";
    return std::string("byte 0x") + kHex[u >> 4] + kHex[u & 15];
}

}  // namespace

void ArchiveUser::Check(std::string_view user) {
    if (user.find('.') != std::string_view::npos) throw MorvaneUtils::FrameworkError("存档用户名不支持'.'符号");
    if (user.size() > kMaxLength)
        throw MorvaneUtils::FrameworkError("archive user ids are at most " + std::to_string(kMaxLength) +
                                           " characters long; this one has " + std::to_string(user.size()));
    // Positions in the message count bytes from 1. An empty id has nothing to test and passes.
    for (std::size_t i = 0; i < user.size(); ++i) {
        if (!Allowed(user[i]))
            throw MorvaneUtils::FrameworkError("archive user ids may hold only letters, digits, '-' and '_'; character " +
                                               std::to_string(i + 1) + " is " + Shown(user[i]));
    }
}

std::string ArchiveUser::Mask(std::string_view user) {
    if (user.size() <= 4) return std::string(user.size(), '*');
    // From five characters on the result has eight, so it hides the length: "abcde" becomes
    // "ab****de".
    return std::string(user.substr(0, 2)) + "****" + std::string(user.substr(user.size() - 2));
}

std::string ArchiveUser::MaskIn(std::string text, std::string_view user) {
    // An empty id would match at every position, and the loop below would not end.
    if (user.empty()) return text;
    const std::string masked = Mask(user);
    for (std::size_t at = text.find(user); at != std::string::npos; at = text.find(user, at + masked.size()))
        text.replace(at, user.size(), masked);
    return text;
}

}  // namespace MorvaneArchive

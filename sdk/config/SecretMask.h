#pragma once
// Masks tokens and keys in text bound for a log: every value of a secret setting (SdkSettings.h),
// and the value of any JSON member, header line or query parameter whose name says it carries a
// credential ("token", "secret", "password", "authorization", "sign", "apiKey", "aes_key", ...).
#include <string>

namespace Pellon {

class SecretMask {
public:
    static constexpr const char* kMask = "***";
    static std::string Mask(std::string text);
    // Whether a member, header or parameter of this name carries a credential.
    static bool IsSecretName(const std::string& name);
};

}  // namespace Pellon

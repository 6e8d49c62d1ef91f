#include "sdk/config/SecretMask.h"

#include <regex>

#include "sdk/config/SdkSettings.h"

namespace Pellon {
namespace {

// Names that carry credentials. A plain "key" is not one: cloud-save keys are names of saves.
constexpr const char* kSecretNamePattern =
    R"((?:access|auth|refresh|id|session)?[-_]?token|secret|password|passwd|authorization|cookie|signature|sign|)"
    R"((?:api|aes|access|secret|private|app|sign)[-_]?key)";

const std::regex& NameRegex() {
    static const std::regex r(std::string("^[-_a-z0-9]*?(?:") + kSecretNamePattern + ")[-_a-z0-9]*$",
                              std::regex::icase | std::regex::optimize);
    return r;
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    if (what.empty()) return;
    for (std::size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + with.size()))
        text.replace(pos, what.size(), with);
}

}  // namespace

bool SecretMask::IsSecretName(const std::string& name) { return std::regex_match(name, NameRegex()); }

std::string SecretMask::Mask(std::string text) {
    for (const std::string& name : SdkSettings::SecretNames()) ReplaceAll(text, SdkSettings::Get(name), kMask);

    // "name": "value" in JSON text.
    static const std::regex jsonMember(R"re("([^"\\]{1,64})"(\s*:\s*)"((?:[^"\\]|\\.)*)")re", std::regex::optimize);
    // name=value in query strings and form bodies.
    static const std::regex pair(R"re((?:[?&\s]|^)([-_A-Za-z0-9]{1,64})=([^&\s"]*))re", std::regex::optimize);
    // "Name: value" header lines.
    static const std::regex header(R"re((?:^|\n)([-_A-Za-z0-9]{1,64}):[ \t]*([^\r\n]*))re", std::regex::optimize);

    std::string out;
    auto maskMatches = [&](const std::regex& re, int nameGroup, int valueGroup) {
        out.clear();
        auto begin = std::sregex_iterator(text.begin(), text.end(), re);
        std::size_t last = 0;
        for (auto it = begin; it != std::sregex_iterator(); ++it) {
            const std::smatch& m = *it;
            if (!IsSecretName(m.str(nameGroup)) || m.length(valueGroup) == 0) continue;
            const std::size_t valueStart = static_cast<std::size_t>(m.position(valueGroup));
            out.append(text, last, valueStart - last);
            out += kMask;
            last = valueStart + static_cast<std::size_t>(m.length(valueGroup));
        }
        out.append(text, last, std::string::npos);
        text.swap(out);
    };
    maskMatches(jsonMember, 1, 3);
    maskMatches(pair, 1, 2);
    maskMatches(header, 1, 2);
    return text;
}

}  // namespace Pellon

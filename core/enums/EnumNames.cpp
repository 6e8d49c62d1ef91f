/*
 * Builds the printed text of a bit-set value for ToString, which calls it only when the exact
 * value has no name of its own.
 */
#include "core/enums/EnumNames.h"

#include <algorithm>

namespace Brivo::Enums::detail {

std::string FormatFlags(std::uint64_t bits, std::int64_t signedValue, const std::string_view* names,
                        const std::int64_t* values, std::size_t count, std::uint64_t (*toBits)(std::int64_t)) {
    if (bits == 0) return "0";  // a set without a zero member
    struct Member {
        std::uint64_t bits;
        std::string_view name;
    };
    std::vector<Member> members;
    // Gaps in the value span have empty names. A zero member stays out because (rest & 0) == 0
    // would add it to every combination.
    for (std::size_t i = 0; i < count; ++i)
        if (!names[i].empty() && toBits(values[i]) != 0) members.push_back({toBits(values[i]), names[i]});
    std::sort(members.begin(), members.end(), [](const Member& a, const Member& b) { return a.bits < b.bits; });
    // Widest members take their bits first; what is left without a member makes the number show.
    std::uint64_t rest = bits;
    std::vector<std::string_view> found;
    // For SiteFlags, 6 takes SweetTown (4), then MiniTown (2), and leaves 0; 5 takes SweetTown and
    // leaves 1, so "5" is returned.
    for (auto it = members.rbegin(); it != members.rend() && rest != 0; ++it) {
        if ((rest & it->bits) == it->bits) {
            rest &= ~it->bits;
            found.push_back(it->name);
        }
    }
    if (rest != 0) return std::to_string(signedValue);
    std::string out;
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        if (!out.empty()) out += ", ";
        out += *it;
    }
    return out;
}

}  // namespace Brivo::Enums::detail

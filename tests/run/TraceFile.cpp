/*
 * Splits a trace into its body and final hash line, recomputes the hash over the body, then reads
 * the header and rows. A wrong hash only leaves hashMatches false, while a malformed row sets
 * error and ends the parse with the earlier rows kept.
 */
#include "tests/run/TraceFile.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <sstream>

namespace brivo_test {

const TraceRow* Trace::At(long long frame) const {
    // Relies on rows in ascending frame order: with frames 0, 10 and 20, asking for 11 gives 20.
    for (const TraceRow& r : rows)
        if (r.frame >= frame) return &r;
    return nullptr;
}

Trace ParseTrace(const std::string& text) {
    Trace t;
    // Starting before the final newline finds the one that ends the body: in "a\nb\n" the search
    // starts at 2 and finds 1.
    const std::size_t lastLine = text.rfind('\n', text.size() >= 2 ? text.size() - 2 : 0);
    if (text.empty() || text.back() != '\n' || lastLine == std::string::npos) {
        t.error = "no hash line";
        return t;
    }
    const std::string body = text.substr(0, lastLine + 1);
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : body) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char expected[64];
    std::snprintf(expected, sizeof expected, "fnv1a64 %016" PRIx64 "\n", hash);
    t.hashMatches = text.substr(lastLine + 1) == expected;

    std::istringstream lines(body);
    std::getline(lines, t.header);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        TraceRow r;
        if (!(in >> r.frame >> r.z >> r.x >> r.y >> r.lane >> r.state >> r.step >> r.speed >> r.power >> r.life >> r.coins >>
              r.ahead >> r.site)) {
            t.error = "a row that does not read: " + line;
            return t;
        }
        t.rows.push_back(r);
    }
    return t;
}

}  // namespace brivo_test

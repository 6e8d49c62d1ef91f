#pragma once
// Reading what the test host printed about a game played from the menu ("test host: frame N ...").
#include <regex>
#include <string>
#include <vector>

namespace brivo_test {

// Frame numbers of "test host: frame N <what>" lines.
inline std::vector<long long> FramesOf(const std::string& output, const std::string& what) {
    std::vector<long long> frames;
    const std::regex line("test host: frame ([0-9]+) " + what);
    for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it) frames.push_back(std::stoll((*it)[1]));
    return frames;
}

// The first frame at or after `from` whose open panels read exactly `panels`; -1 when none.
inline long long PanelsAt(const std::string& output, const std::string& panels, long long from = 0) {
    const std::regex line("test host: frame ([0-9]+) panels: ([^\n]*)");
    for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it)
        if (std::stoll((*it)[1]) >= from && (*it)[2] == panels) return std::stoll((*it)[1]);
    return -1;
}

// The first frame at or after `from` whose open panels include `panel`; -1 when none.
inline long long PanelOpenAt(const std::string& output, const std::string& panel, long long from = 0) {
    const std::regex line("test host: frame ([0-9]+) panels: ([^\n]*)");
    for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it) {
        const std::string open = " " + (*it)[2].str() + " ";
        if (std::stoll((*it)[1]) >= from && open.find(" " + panel + " ") != std::string::npos) return std::stoll((*it)[1]);
    }
    return -1;
}

}  // namespace brivo_test

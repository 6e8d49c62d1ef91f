#pragma once
// A run's trace file as the whole-game tests read it: the header's columns, the rows, and whether the
// hash line matches the bytes before it.
#include <map>
#include <string>
#include <vector>

namespace brivo_test {

struct TraceRow {
    long long frame = 0;
    float z = 0, x = 0, y = 0;
    int lane = 0;
    std::string state;
    int step = 0;
    float speed = 0;
    int power = 0;
    float life = 0;
    int coins = 0;
    float ahead = 0;
    std::string site;
};

struct Trace {
    std::string header;
    std::vector<TraceRow> rows;
    bool hashMatches = false;
    std::string error;  // why the text is no trace; empty when it is one

    // The first row at or after `frame`; nullptr past the end.
    const TraceRow* At(long long frame) const;
};

Trace ParseTrace(const std::string& text);

}  // namespace brivo_test

/*
 * Runs a game binary through the shell and turns what the run leaves behind into plain values a
 * test can compare. A test first calls RunBrivo, which waits for the process to end, and then
 * passes the output or the data folder to the readers. The calls share no state. Most failures
 * come back as values, such as -1, an empty text or an error text, so that the caller's own
 * expectation shows them.
 */
#include "tests/run/GameRun.h"

#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

namespace brivo_test {

RunResult RunBrivo(const std::string& args, const std::string& environment, const char* binary) {
    // The shell takes the leading NAME=value words as settings for this one command. Nothing is
    // quoted here, so a caller quotes whatever holds spaces.
    const std::string cmd = environment + " " + std::string(binary) + " " + args + " 2>&1";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
    const int status = pclose(p);
    // A shell that waits for a killed game exits with 128 plus the signal, so a kill by signal 9
    // can also arrive as 137.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Query(const std::filesystem::path& database, const char* sql, bool writable) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return {"cannot open " + database.string()};
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        rows.push_back(std::string("cannot read: ") + sqlite3_errmsg(db));
    } else {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                const unsigned char* text = sqlite3_column_text(statement, c);
                row += (c ? "|" : "") + std::string(text ? reinterpret_cast<const char*>(text) : "NULL");
            }
            rows.push_back(row);
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

std::string SaveRows(const std::filesystem::path& database, bool writable) {
    std::string text;
    for (const std::string& row :
         Query(database, "SELECT accountId, version, timestamp, generationCount, hex(rawData), hex(hash) FROM SaveData ORDER BY accountId;",
               writable))
        text += row + "\n";
    return text;
}

int LaunchCount(const std::string& output) {
    const std::string mark = "brivo: launch count ";
    const std::size_t at = output.find(mark);
    if (at == std::string::npos) return -1;
    const std::size_t begin = at + mark.size();
    if (begin >= output.size() || output[begin] < '0' || output[begin] > '9') return -1;
    return std::stoi(output.substr(begin));
}

std::string After(const std::string& text, const std::string& mark) {
    const std::size_t at = text.find(mark);
    if (at == std::string::npos) return {};
    const std::size_t begin = at + mark.size();
    // Without a newline find gives npos, and the count stays large enough for substr to stop at
    // the end of the text.
    return text.substr(begin, text.find('\n', begin) - begin);
}

nlohmann::json MetaArchive(const std::filesystem::path& dataDir) {
    std::error_code ignored;
    // The archive as stored: a write in flight sits beside it in a ".tmp" file until it is renamed
    // over the ".bin", and a game killed before that keeps the stored one.
    for (const auto& entry : std::filesystem::directory_iterator(dataDir, ignored)) {
        const std::string name = entry.path().filename().string();
        // Text that does not parse gives a discarded value, neither null nor an object, which
        // keeps a broken archive apart from a missing one.
        if (name.starts_with("__morvane.archive.") && name.ends_with(".bin"))
            return nlohmann::json::parse(ReadFile(entry.path()), nullptr, false);
    }
    return nullptr;
}

}  // namespace brivo_test

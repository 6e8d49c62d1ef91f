// The real executable attacked from outside its own code: a second copy on the same data folder,
// links planted in the data folder, hostile input scripts and options, broken content that holds a
// secret. Each case checks the exit status, the message, and that the data written before still
// reads.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/run/GameRun.h"

namespace {

namespace fs = std::filesystem;

using brivo_test::ReadFile;

// The stream is a temporary, so the file is flushed and closed when the statement ends; a game
// started on the next line sees all the bytes.
void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Every file below `folder` with its bytes; links as "-> target".
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    // A sorted map, so two snapshots compare equal whatever order the directory walk returned the
    // entries in. Folders get no entry of their own.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        // Links are tested first because is_regular_file() follows a link: a link to a file would
        // otherwise be stored as that file's bytes, and swapping a file for a link to an equal one
        // would go unseen.
        if (entry.is_symlink()) {
            files[name] = "-> " + fs::read_symlink(entry.path()).string();
        } else if (entry.is_regular_file()) {
            files[name] = ReadFile(entry.path());
        }
    }
    return files;
}

struct Finished {
    int exitCode = -1;  // -1: did not exit normally
    std::string out, err;
};

// The game as a child process; its output goes to files beside the data, so nothing it prints can
// fill a pipe or the test's memory before it is measured.
class Game {
public:
    // Returns in the parent as soon as the child is forked, without waiting for it, so a test can
    // keep two copies running at once. Each Game needs an `outputs` folder of its own, because the
    // child empties "out" and "err" there when it opens them.
    Game(const std::vector<std::string>& args, const fs::path& home, const fs::path& outputs) : outputs_(outputs) {
        fs::create_directories(outputs);
        pid_ = ::fork();
        if (pid_ == 0) {
            const int out = ::open((outputs / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err = ::open((outputs / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(out, 1);
            ::dup2(err, 2);
            // Whatever the options say, the user's own data folder is out of reach.
            ::setenv("HOME", home.c_str(), 1);
            ::setenv("XDG_DATA_HOME", (home / "xdg").c_str(), 1);
            // The pointers in argv lead into `binary` and `copies`, so both have to live until
            // execv() takes over. execv() wants writable char pointers, which the const `args`
            // cannot give.
            std::vector<char*> argv;
            static std::string binary = BRIVO_BINARY;
            argv.push_back(binary.data());
            std::vector<std::string> copies = args;
            // Pointers are taken only once `copies` is complete; a vector that still grew could
            // move its strings and leave earlier pointers dangling.
            for (std::string& a : copies) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(binary.c_str(), argv.data());
            ::_exit(127);
        }
    }
    // A failed ASSERT leaves a test early with its game still running. Killing and reaping it here
    // keeps it from going on writing into the folder that TearDown() removes. A child already
    // reaped is left alone, since the system may have given its process id to another process.
    ~Game() {
        if (pid_ > 0 && !done_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    // Stays the same number after the child has ended, so tests can still look for it in file
    // names and messages.
    pid_t pid() const { return pid_; }
    // More than a query: the call that finds the child ended also reaps it and records its exit
    // code, which Wait() then returns.
    bool Running() {
        if (done_) return false;
        int status = 0;
        // With WNOHANG, waitpid() returns 0 at once while the child still runs, and its process id
        // once it has ended.
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            Record(status);
            return false;
        }
        return true;
    }
    // Blocks until the child ends, with no time limit, so the frame count in the arguments has to
    // bound the run. It may be called after Running() or a second time.
    Finished Wait() {
        // A child can be reaped only once. A second waitpid() would fail and leave `status` at 0,
        // which would read as a clean exit with code 0.
        if (!done_) {
            int status = 0;
            ::waitpid(pid_, &status, 0);
            Record(status);
        }
        // The files are read only after the child has ended, so they hold everything it printed.
        return {exitCode_, ReadFile(outputs_ / "out"), ReadFile(outputs_ / "err")};
    }
    std::uintmax_t ErrBytes() const { return fs::file_size(outputs_ / "err"); }

private:
    void Record(int status) {
        done_ = true;
        // A child ended by a signal has no exit status and becomes -1, so a crash can never pass
        // for one of the expected codes 0, 1 or 2. A failed execv() shows up as 127.
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path outputs_;
    pid_t pid_ = -1;
    bool done_ = false;
    int exitCode_ = -1;
};

using brivo_test::Query;

// Cuts the launch count out of the run's summary: "launch count 2\nran ..." gives "launch count
// 2". Without such a line it gives a fixed text, so a comparison fails with something readable.
std::string LaunchLine(const std::string& out) {
    const std::size_t at = out.find("launch count ");
    // If no line end follows, find() gives npos and the length becomes huge; substr() then stops
    // at the end of the text.
    return at == std::string::npos ? "(no launch count)" : out.substr(at, out.find('\n', at) - at);
}

// Gives each test a root folder of its own for the home, the data, the outputs and any planted
// targets. Everything a test makes belongs below it, as TearDown() removes nothing else.
class OutsideAttack : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep test programs that run at the same time out of
        // each other's folders.
        root_ = fs::temp_directory_path() / ("brivo-attack-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so an aborted earlier run may have left a folder of this
        // name.
        fs::remove_all(root_);
        fs::create_directories(home_ = root_ / "home");
        // Only named here, not created: the game has to make its data folder on the first start.
        data_ = root_ / "data";
    }
    void TearDown() override { fs::remove_all(root_); }

    Finished Run(const std::vector<std::string>& args) {
        // Numbered output folders (run-0, run-1, ...) keep one run from overwriting what an
        // earlier one printed.
        Game game(args, home_, root_ / ("run-" + std::to_string(runs_++)));
        return game.Wait();
    }
    // The words go to execv() one by one with no shell between, so a path with spaces needs no
    // quoting.
    std::vector<std::string> Headless(std::int64_t frames, const fs::path& data) const {
        return {"--headless", "--frames", std::to_string(frames), "--data-dir", data.string()};
    }
    // A first start that gets to the menu and stores launch 1.
    void Seed() {
        // An ASSERT leaves only the function it stands in, so tests call Seed() inside
        // ASSERT_NO_FATAL_FAILURE; otherwise they would go on without a seed.
        const Finished seed = Run(Headless(1200, data_));
        ASSERT_EQ(seed.exitCode, 0) << seed.out << seed.err;
        ASSERT_EQ(LaunchLine(seed.out), "launch count 1");
    }
    // The data of the seed still reads: the next start counts one more launch, for the same device.
    void ExpectDataReads(int launches, const std::string& deviceId) {
        // This check is itself a start that raises the stored count, so `launches` is the number
        // after it: one more than the successful starts so far.
        const Finished next = Run(Headless(1200, data_));
        EXPECT_EQ(next.exitCode, 0) << next.out << next.err;
        EXPECT_EQ(LaunchLine(next.out), "launch count " + std::to_string(launches));
        EXPECT_EQ(ReadFile(data_ / "device-id"), deviceId);
        const fs::path db = data_ / "Lokset.sqlite";
        // HAVING count(*) > 1 returns only keys stored more than once, so an empty result means
        // there are no duplicates.
        EXPECT_EQ(Query(db, "SELECT accountId FROM Accounts GROUP BY accountId HAVING count(*) > 1;"),
                  std::vector<std::string>{});
        EXPECT_EQ(Query(db, "SELECT key FROM KeyValDevice GROUP BY key HAVING count(*) > 1;"), std::vector<std::string>{});
        EXPECT_EQ(Query(db, "SELECT count(*) FROM SaveData;"), std::vector<std::string>{"1"});
    }

    fs::path root_, home_, data_;
    int runs_ = 0;
};

TEST_F(OutsideAttack, ASecondCopyOnTheSameFolderLeavesAtOnceAndTheFirstGoesOn) {
    ASSERT_NO_FATAL_FAILURE(Seed());
    const std::string deviceId = ReadFile(data_ / "device-id");

    // Far more frames than the second copy asks for, so that the first is still running when the
    // second is refused.
    Game first(Headless(6000, data_), home_, root_ / "first");
    // The holder writes its process id into the lock file once it holds the lock.
    const fs::path lock = data_ / "brivo.lock";
    // Waits at most 2000 times 5 ms, about 10 seconds, and stops early if the first copy exits.
    // The line end is part of the comparison, so a half-written process id does not count.
    for (int i = 0; i < 2000 && ReadFile(lock) != std::to_string(first.pid()) + "\n" && first.Running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The loop also ends on a timeout or an early exit, so the lock is checked once more before
    // the second copy starts.
    ASSERT_EQ(ReadFile(lock), std::to_string(first.pid()) + "\n") << "the first copy holds the folder";

    // A frame count of its own marks any line the second copy would log.
    Game second(Headless(77, data_), home_, root_ / "second");
    const Finished refused = second.Wait();
    // Checked right after the refusal: had the first copy already ended, the refusal would say
    // nothing about two copies at once.
    ASSERT_TRUE(first.Running()) << "the second copy must be refused while the first still runs";
    EXPECT_EQ(refused.exitCode, 1) << refused.out << refused.err;
    EXPECT_NE(refused.err.find("brivo: the data folder \"" + data_.string() + "\" is in use by another copy of the game (process " +
                               std::to_string(first.pid()) + ")"),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(refused.out, "") << "no run, no summary";

    // The log and the folder are looked at only after the first copy has ended, so nothing changes
    // while they are read.
    const Finished ran = first.Wait();
    EXPECT_EQ(ran.exitCode, 0) << ran.out << ran.err;
    // The seed was launch 1 and this copy is launch 2; the refused copy stored no launch.
    EXPECT_EQ(LaunchLine(ran.out), "launch count 2");
    EXPECT_NE(ran.out.find("ran 6000 frames"), std::string::npos) << ran.out;
    EXPECT_EQ(ReadFile(data_ / "brivo.log").find("headless run of 77 frames"), std::string::npos)
        << "the second copy wrote nothing to the log";
    for (const auto& [name, bytes] : Snapshot(data_))
        EXPECT_EQ(name.find("-" + std::to_string(second.pid()) + "-"), std::string::npos) << "a file of the second copy: " << name;

    // Launch 3 is the start made by the check itself.
    ExpectDataReads(3, deviceId);
}

TEST_F(OutsideAttack, LinksPlantedInTheDataFolderAreNeverWrittenThrough) {
    struct Case {
        const char* name;
        const char* link;  // in the data folder
        bool toFolder;     // the link names a folder, else a file
        int exitCode;
        std::string message;  // on standard error
    };
    const Case cases[] = {
        {"the log", "brivo.log", false, 0, "cannot be used (it is a symbolic link, which is not followed)"},
        {"the lock file", "brivo.lock", false, 1, "cannot open brivo.lock in it (it is a symbolic link, which is not followed)"},
        {"the crash report folder", "crash-reports", true, 0, "is a symbolic link, which is not followed"},
        {"the preferences", "prefs.json", false, 0, ""},
    };
    ASSERT_NO_FATAL_FAILURE(Seed());
    const std::string deviceId = ReadFile(data_ / "device-id");
    // Counts the starts that got through. The log gives 2, the refused lock file case leaves it at
    // 2, the crash report folder gives 3 and the preferences 4, so the last check expects 5.
    int launches = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The target lies outside the data folder, so anything written through the link shows up
        // as a change there.
        const fs::path target = root_ / (std::string("target-of-") + c.link);
        const fs::path link = data_ / c.link;
        if (c.toFolder) {
            fs::create_directories(target);
        } else {
            WriteFile(target, "not the game's file\n");
        }
        const std::string kept = c.toFolder ? std::string() : ReadFile(target);
        // The game's own file goes aside and comes back afterwards, so the next case starts whole.
        const fs::path aside = root_ / "aside";
        fs::remove_all(aside);
        // symlink_status() looks at the entry itself and not at what it points to. The name must
        // be free before create_symlink(), which fails on an existing entry.
        if (fs::exists(fs::symlink_status(link))) fs::rename(link, aside);
        fs::create_symlink(target, link);

        const Finished r = Run(Headless(1200, data_));
        EXPECT_EQ(r.exitCode, c.exitCode) << r.out << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        if (c.toFolder) {
            EXPECT_TRUE(fs::is_empty(target));
        } else {
            EXPECT_EQ(ReadFile(target), kept);
        }
        if (c.exitCode == 0) ++launches;
        EXPECT_EQ(LaunchLine(r.out), c.exitCode == 0 ? "launch count " + std::to_string(launches) : "(no launch count)");

        // Removes a link without touching its target, and equally a real file, should the game
        // have put one in the link's place.
        fs::remove_all(link);
        // Not every case has an original to bring back: the game may not have made that file or
        // folder before the link was planted.
        if (fs::exists(fs::symlink_status(aside))) fs::rename(aside, link);
    }
    ExpectDataReads(launches + 1, deviceId);
}

TEST_F(OutsideAttack, HostileScriptsAndOptionsAreRefusedBeforeTheDataFolderIsTouched) {
    const fs::path scripts = root_ / "scripts";
    fs::create_directories(scripts);
    WriteFile(scripts / "largest-frame", "frame 9223372036854775807 key A tap\n");
    WriteFile(scripts / "past-the-last-frame", "frame 1000000001 key A down\n");
    // Every byte value but those that end a word or a line or start a comment.
    std::string binary = "frame 1 key ";
    // Grows the word to 3 MiB, below the script limit of 4194304 bytes, so the file is refused for
    // its key and not for its size. It starts with bytes 0, 1 and 2, which the expected message
    // shows escaped.
    for (int i = 0; binary.size() < (3u << 20); ++i) {
        const char b = static_cast<char>(i % 256);
        if (b != ' ' && b != '\t' && b != '\r' && b != '\n' && b != '#') binary += b;
    }
    WriteFile(scripts / "binary-word", binary + " tap\n");
    // 10485760 comment characters with no line end: nothing in it is a bad command, so only the
    // size can be the reason for refusal.
    WriteFile(scripts / "too-long", std::string(10u << 20, '#'));
    const std::string dir = data_.string();
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string message;
    };
    // Numbers sit just past their limits: 1000000001 is one above the last frame, and 4294967296
    // is 2^32, one more than 32 bits hold. /dev/zero never ends, so the reader has to stop at the
    // limit and not look for the end of the file.
    const Case cases[] = {
        {"the largest frame number", {"--headless", "--data-dir", dir, "--input", (scripts / "largest-frame").string()},
         "line 1: \"frame\" needs a frame number from 0 to 1000000000"},
        {"one frame past the last", {"--headless", "--data-dir", dir, "--input", (scripts / "past-the-last-frame").string()},
         "needs a frame number from 0 to 1000000000"},
        {"a 3 MB word of raw bytes", {"--headless", "--data-dir", dir, "--input", (scripts / "binary-word").string()},
         "line 1: unknown key \"\\x00\\x01\\x02"},
        {"a 10 MB script", {"--headless", "--data-dir", dir, "--input", (scripts / "too-long").string()},
         "it holds more than 4194304 bytes"},
        {"an endless device", {"--headless", "--data-dir", dir, "--input", "/dev/zero"}, "\"/dev/zero\": it holds more than 4194304 bytes"},
        {"an empty data folder name", {"--headless", "--data-dir", ""}, "option --data-dir needs a name, not an empty text"},
        {"an empty content folder name", {"--headless", "--data-dir", dir, "--content", ""}, "option --content needs a name"},
        {"an empty script name", {"--headless", "--data-dir", dir, "--input", ""}, "option --input needs a name"},
        {"a frame time the engine would cut", {"--headless", "--data-dir", dir, "--fixed-dt", "1"},
         "--fixed-dt needs seconds above 0 and at most 0.333333 (the longest frame the engine counts), not \"1\""},
        {"a negative frame count", {"--headless", "--data-dir", dir, "--frames", "-1"}, "--frames needs a whole number >= 0"},
        {"a seed out of range", {"--headless", "--data-dir", dir, "--seed", "4294967296"}, "--seed needs a whole number"},
        // (An argument holds no NUL and at most 128 kB.)
        {"an unknown option of raw bytes", {"--headless", std::string("--\x1B[2J\x01\xFF") + std::string(100000, 'x')},
         "unknown option \"--\\x1B[2J\\x01\\xFFxxxx"},
    };
    ASSERT_NO_FATAL_FAILURE(Seed());
    const std::string deviceId = ReadFile(data_ / "device-id");
    // Taken after the seed. The scripts lie beside the data folder and not in it, so they play no
    // part in the comparison.
    const auto before = Snapshot(data_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Finished r = Run(c.args);
        // Bad options and scripts end with 2, unlike the 1 of a data folder that is in use or
        // cannot be made.
        EXPECT_EQ(r.exitCode, 2) << r.out << r.err.substr(0, 2000);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err.substr(0, 2000);
        // Some of these inputs are megabytes long, so the message has to cut short what it quotes.
        EXPECT_LT(r.err.size(), 1024u) << "an error stays readable: " << r.err.substr(0, 2000);
        // Only line ends and printable ASCII may pass; a raw escape byte could drive the terminal.
        // Bytes from 0x80 up fail whether char is signed (they are negative) or unsigned (they are
        // above 0x7F).
        for (const char ch : r.err)
            ASSERT_TRUE(ch == '\n' || (ch >= 0x20 && ch < 0x7F)) << "byte " << int(ch) << " on standard error";
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(Snapshot(data_), before) << "the data folder is left as it was";
        // Not every case names a data folder; without one the game would fall back to
        // XDG_DATA_HOME, which the child has set to this path.
        EXPECT_FALSE(fs::exists(home_ / "xdg")) << "nor is the home data folder made";
    }
    // Launch 2, straight after the seed: none of the refused starts was counted.
    ExpectDataReads(2, deviceId);
}

// A data folder name that cannot be made (too long, raw bytes) is named once, cut short and escaped.
TEST_F(OutsideAttack, AnUnusableDataFolderIsNamedOnceCutShortAndEscaped) {
    // A single path component of 100000 characters is far beyond what file systems allow, so
    // making the folder fails whatever rights the test runs with.
    const std::string name = (root_ / (std::string("\x1B[2J\x01") + std::string(100000, 'd'))).string();
    const Finished r = Run({"--headless", "--frames", "10", "--data-dir", name});
    EXPECT_EQ(r.exitCode, 1) << r.err.substr(0, 2000);
    EXPECT_NE(r.err.find("cannot make the data folder \"" + root_.string() + "/\\x1B[2J\\x01ddd"), std::string::npos)
        << r.err.substr(0, 2000);
    // The first and the last match are the same place only if the text occurs once; the check
    // above has already ruled out that it is missing.
    EXPECT_EQ(r.err.find("cannot make the data folder"), r.err.rfind("cannot make the data folder")) << "named once";
    EXPECT_LT(r.err.size(), 1024u) << r.err.substr(0, 2000);
    for (const char ch : r.err) ASSERT_TRUE(ch == '\n' || (ch >= 0x20 && ch < 0x7F)) << "byte " << int(ch);
}

TEST_F(OutsideAttack, TheLogAndTheCrashReportsStopGrowing) {
    ASSERT_NO_FATAL_FAILURE(Seed());
    const fs::path reports = data_ / "crash-reports";
    fs::create_directories(reports);
    // Thirty reports of earlier starts, older than anything this start writes.
    for (int i = 0; i < 30; ++i) {
        const fs::path old = reports / ("report-20261201-000000-1-" + std::to_string(i) + ".json");
        WriteFile(old, "{}\n");
        // Sets the age explicitly: files written just now would otherwise be as new as the reports
        // of this start.
        fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::hours(24));
    }
    // Lacks the "report-" prefix, so the clean-up has to leave it alone and the count below skips
    // it.
    WriteFile(reports / "notes.txt", "the player's own file\n");
    // A log one byte short of its limit, and two older ones: the first line of this start rotates it.
    std::string full;
    while (full.size() < (1u << 20)) full += "[Log] an earlier start wrote this line\n";
    // The loop overshoots the limit by part of a line. Cutting to 1048575 bytes leaves room for
    // one byte only, and the last byte is made a line end so that the log still ends in a whole
    // line.
    full.resize((1u << 20) - 1);
    full.back() = '\n';
    WriteFile(data_ / "brivo.log", full);
    WriteFile(data_ / "brivo.log.1", "[Log] older\n");
    WriteFile(data_ / "brivo.log.2", "[Log] oldest\n");

    const Finished r = Run(Headless(1200, data_));
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_NE(r.err.find("[Exception] SDK:  LoadSaveVersion"), std::string::npos) << "a second start still logs it";

    // `kept` counts all reports left, `earlier` those among them that were planted above.
    int kept = 0, earlier = 0;
    for (const auto& entry : fs::directory_iterator(reports)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("report-")) continue;
        ++kept;
        earlier += name.starts_with("report-20261201-") ? 1 : 0;
    }
    EXPECT_EQ(kept, 20);
    // With 20 reports kept, fewer than 20 planted ones means that at least one written by the game
    // survived the clean-up.
    EXPECT_LT(earlier, 20) << "this start's reports are among the newest";
    EXPECT_TRUE(fs::exists(reports / "notes.txt"));

    // Each log moves up one number: the full one becomes .1, the former .1 becomes .2, and the
    // former .2 is dropped and not moved on to .3.
    EXPECT_EQ(ReadFile(data_ / "brivo.log.1"), full) << "the full log moved aside";
    EXPECT_EQ(ReadFile(data_ / "brivo.log.2"), "[Log] older\n");
    EXPECT_FALSE(fs::exists(data_ / "brivo.log.3"));
    const std::string log = ReadFile(data_ / "brivo.log");
    EXPECT_NE(log.find("headless run of 1200 frames"), std::string::npos);
    EXPECT_LT(log.size(), 1u << 20);
}

TEST_F(OutsideAttack, BrokenContentIsNamedWithoutQuotingIt) {
    const fs::path content = root_ / "content";
    // The damage is done to a copy, so the content in the source tree stays whole for other tests.
    fs::copy(BRIVO_SOURCE_DIR "/content", content, fs::copy_options::recursive);
    const fs::path config = content / "PellonLudraTool_AppConfig.asset";
    std::string text = ReadFile(config);
    // The edit depends on this exact text in the shipped file. If it changes, the test stops here,
    // as replace() would throw on npos.
    const std::size_t at = text.find("\"KUAISHOU_APP_ID\": \"\"");
    ASSERT_NE(at, std::string::npos);
    // A token pasted without its comma.
    text.replace(at, 21, "\"KUAISHOU_APP_ID\": \"sekrit-app-token\" \"sekrit-2\"");
    // 21 is the length of the text searched for, so the whole entry is swapped. Two strings in a
    // row without a comma are a JSON syntax error right beside the planted values.
    WriteFile(config, text);

    const Finished r = Run({"--headless", "--frames", "1200", "--content", content.string(), "--data-dir", data_.string()});
    // Searches both output streams and the log together, since the error may be reported in any of
    // them.
    const std::string all = r.out + r.err + ReadFile(data_ / "brivo.log");
    EXPECT_NE(all.find("PellonLudraTool_AppConfig.asset: JSON parse error at line "), std::string::npos) << r.err;
    // Both planted values start with "sekrit", so one search covers them, even if a message cut
    // one short.
    EXPECT_EQ(all.find("sekrit"), std::string::npos) << "the text read is never echoed";
    // Also covers what the game stored without printing it, such as crash reports and the
    // database.
    for (const auto& entry : fs::recursive_directory_iterator(data_)) {
        if (!entry.is_regular_file()) continue;
        EXPECT_EQ(ReadFile(entry.path()).find("sekrit"), std::string::npos) << entry.path();
    }
}

TEST_F(OutsideAttack, HelpDescribesEveryOptionWithItsDefault) {
    const Finished r = Run({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    // The content pack lies beside the binary's folder, as in an install.
    const std::string content =
        (fs::path(BRIVO_BINARY).parent_path() / ".." / "share" / "brivo" / "content").lexically_normal().string();
    // The expected content path is worked out from the binary: /a/bin/brivo gives
    // /a/share/brivo/content, with the ".." resolved in the text alone. Each piece is searched for
    // separately, so the help's order and layout may change freely.
    for (const std::string& text : {std::string("--headless"), std::string("--data-dir DIR"),
                                   std::string("$XDG_DATA_HOME/brivo, else ~/.local/share/brivo"), std::string("--frames N"),
                                   std::string("0 runs until the game quits (default: 0)"), std::string("--fixed-dt S"),
                                   std::string("(default: 0.0166667)"), std::string("--seed N"), std::string("(default: 1)"),
                                   std::string("--content DIR"), "(default: " + content + ")", std::string("--input FILE"),
                                   std::string("docs/input-script.md")}) {
        SCOPED_TRACE(text);
        EXPECT_NE(r.out.find(text), std::string::npos) << r.out;
    }
}

}  // namespace

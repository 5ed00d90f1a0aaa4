// User defaults: exact round trips across a restart, type rules, and that no failed or interrupted save and
// no damaged file can lose more than the save in progress.
#include <gtest/gtest.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/engine/base/Log.h"
#include "platform/engine/data/UserDefaults.h"
#include "tests/ExpectErrorLog.h"
#include "tests/support/TempDir.h"

namespace eng {
namespace {

// Drives UserDefaults against real files in a temporary folder and reopens them to see what a
// restart would find. FaultyOps sits between a store and the file system and makes one chosen step
// of a save fail, either once or as a crash after which nothing works. The save tests rely on
// three paths: the main file, a .bak copy holding the state before the last save, and a .tmp file
// that must not remain after a successful save. Each setter saves at once and returns whether that
// worked, so two setter calls are enough to produce both a main file and a copy.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Fails the n-th call (from 1) of one operation once armed. A "crash" also fails everything after it, so
// nothing gets cleaned up, as when the process dies at that point.
class FaultyOps : public FileSystemOps {
public:
    // The steps that can be chosen to fail. Removing a file is not among them; it fails only after
    // a crash.
    enum class Op { OpenForWrite, Write, Fsync, Close, Rename, OpenFolder };

    // Counting starts here, so calls made before arming do not use up nth. Arming also revives an
    // object that an earlier crash had stopped.
    void arm(Op op, int nth, bool crash) {
        target_ = op;
        remaining_ = nth;
        crash_ = crash;
        dead_ = false;
    }

    int openForWrite(const std::string& path) override {
        return fails(Op::OpenForWrite) ? -1 : FileSystemOps::openForWrite(path);
    }
    int openFolder(const std::string& path) override {
        return fails(Op::OpenFolder) ? -1 : FileSystemOps::openFolder(path);
    }
    bool write(int fd, std::string_view bytes) override {
        if (!fails(Op::Write)) return FileSystemOps::write(fd, bytes);
        // Half of the bytes really reach the file, so a reader that accepted the temporary would
        // see a truncated state.
        FileSystemOps::write(fd, bytes.substr(0, bytes.size() / 2));  // a disk that fills up half way
        return false;
    }
    bool fsync(int fd) override { return !fails(Op::Fsync) && FileSystemOps::fsync(fd); }
    bool close(int fd) override {
        // The fault is evaluated first but the real close still runs, so a simulated failure leaks
        // no descriptor.
        bool failed = fails(Op::Close);
        return FileSystemOps::close(fd) && !failed;  // the descriptor is gone either way, as with EIO
    }
    bool rename(const std::string& from, const std::string& to) override {
        return !fails(Op::Rename) && FileSystemOps::rename(from, to);
    }
    // A single fault leaves cleanup working; after a crash the leftover files stay where they are,
    // and the next store has to cope with them.
    bool remove(const std::string& path) override { return !dead_ && FileSystemOps::remove(path); }

private:
    bool fails(Op op) {
        if (dead_) return errno = EIO, true;
        // With nth 2, the first matching call lowers the counter to 1 and passes, and the second
        // lowers it to 0 and fails. Later calls find 0 and pass again, so without a crash the
        // fault fires once.
        if (op != target_ || remaining_ <= 0 || --remaining_ > 0) return false;
        dead_ = crash_;
        errno = EIO;
        return true;
    }
    Op target_ = Op::Write;
    int remaining_ = 0;
    bool crash_ = false;
    bool dead_ = false;
};

class UserDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogToStderr(false);
        clearLogLines();
    }
    void TearDown() override { setLogToStderr(true); }

    testing::TempDir dir;
    // Built from dir, so it must stay declared after it. The save folder does not exist yet; the
    // first save has to create it.
    std::string file = dir / "save/UserDefaults.txt";
};

TEST_F(UserDefaultsTest, EveryTypeRoundTripsExactlyAcrossARestart) {
    // Includes negative zero, the smallest normal and smallest denormal values, the largest finite
    // ones and infinities, where printing with too few digits or parsing carelessly would change
    // bits.
    const float floats[] = {0.1f, -0.0f, FLT_MIN, 1e-45f, FLT_MAX, -INFINITY, 123.456f};
    const double doubles[] = {0.1, -0.0, DBL_MIN, 5e-324, DBL_MAX, INFINITY, 1.0 / 3};
    // Covers the empty string, spaces, a percent sign, line breaks, tabs, non-ASCII bytes and an
    // embedded NUL. The last needs its length of 8 spelled out, or it would end after "nul".
    const std::string strings[] = {"",
                                   "plain",
                                   "two words",
                                   "100%",
                                   "line\nbreak\ttab\r",
                                   "\xC3\xA9t\xC3\xA9",
                                   std::string("nul\0byte", 8)};
    {
        // This store is destroyed at the end of the block, so every value checked below must come
        // from the file.
        UserDefaults d(file);
        for (size_t i = 0; i < std::size(floats); ++i)
            EXPECT_TRUE(d.setFloatForKey("f" + std::to_string(i), floats[i]));
        for (size_t i = 0; i < std::size(doubles); ++i)
            d.setDoubleForKey("d" + std::to_string(i), doubles[i]);
        for (size_t i = 0; i < std::size(strings); ++i)
            d.setStringForKey("s" + std::to_string(i), strings[i]);
        // NaN compares unequal to itself and is therefore kept out of the table and checked with
        // isnan.
        d.setFloatForKey("nan", NAN);
        d.setIntegerForKey("min", INT_MIN);
        d.setIntegerForKey("max", INT_MAX);
        d.setBoolForKey("yes", true);
        d.setBoolForKey("no", false);
        d.setIntegerForKey("key with spaces\n%", 7);
        d.setStringForKey("", "empty key");
    }
    UserDefaults d(file);
    for (size_t i = 0; i < std::size(floats); ++i) {
        float v = d.getFloatForKey("f" + std::to_string(i), 99);
        // Bytes are compared because == treats -0.0 and 0.0 as equal and would hide a lost sign.
        EXPECT_EQ(std::memcmp(&v, &floats[i], sizeof v), 0) << i;
    }
    for (size_t i = 0; i < std::size(doubles); ++i) {
        double v = d.getDoubleForKey("d" + std::to_string(i), 99);
        EXPECT_EQ(std::memcmp(&v, &doubles[i], sizeof v), 0) << i;
    }
    for (size_t i = 0; i < std::size(strings); ++i)
        EXPECT_EQ(d.getStringForKey("s" + std::to_string(i)), strings[i]);
    EXPECT_TRUE(std::isnan(d.getFloatForKey("nan")));
    EXPECT_EQ(d.getIntegerForKey("min"), INT_MIN);
    EXPECT_EQ(d.getIntegerForKey("max"), INT_MAX);
    EXPECT_TRUE(d.getBoolForKey("yes"));
    EXPECT_FALSE(d.getBoolForKey("no", true));
    EXPECT_EQ(d.getIntegerForKey("key with spaces\n%"), 7);
    EXPECT_EQ(d.getStringForKey(""), "empty key");
    // The message calls front() on a list that is normally empty, but gtest evaluates it only when
    // the check fails.
    EXPECT_TRUE(logLines().empty()) << logLines().front().message;
}

TEST_F(UserDefaultsTest, MissingKeysGiveDefaultsAndNumbersConvert) {
    UserDefaults d(file);
    EXPECT_EQ(d.getIntegerForKey("PetTag", 1), 1);
    EXPECT_EQ(d.getIntegerForKey("LanguageType", -1), -1);
    EXPECT_EQ(d.getStringForKey("name", "none"), "none");
    EXPECT_FALSE(d.hasKey("PetTag"));

    d.setBoolForKey("isBGMusicMute", true);
    d.setIntegerForKey("isEffectMute", 0);
    d.setFloatForKey("x", -7.9f);
    d.setFloatForKey("huge", 1e30f);
    d.setStringForKey("text", "5");
    EXPECT_EQ(d.getIntegerForKey("isBGMusicMute"), 1);
    EXPECT_FALSE(d.getBoolForKey("isEffectMute", true));
    EXPECT_EQ(d.getIntegerForKey("x"), -7);
    EXPECT_EQ(d.getIntegerForKey("huge"), INT_MAX);
    // The expected value is the float widened to double, which differs from the literal -7.9.
    EXPECT_DOUBLE_EQ(d.getDoubleForKey("x"), double(-7.9f));
    EXPECT_EQ(d.getIntegerForKey("text", 3), 3) << "strings do not turn into numbers";
    EXPECT_EQ(d.getStringForKey("x", "dflt"), "dflt");

    d.setStringForKey("isEffectMute", "on");
    EXPECT_EQ(d.getIntegerForKey("isEffectMute", 9), 9) << "a setter replaces the type";
}

TEST_F(UserDefaultsTest, SavingKeepsThePreviousStateAsTheCopyAndLeavesNoTemporary) {
    UserDefaults d(file);
    d.setIntegerForKey("n", 1);
    d.setIntegerForKey("n", 2);
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
    // Opening the copy as a store of its own shows what it holds: the second save kept the first
    // one's n=1 there.
    EXPECT_EQ(UserDefaults(file + ".bak").getIntegerForKey("n"), 1);
    EXPECT_EQ(UserDefaults(file).getIntegerForKey("n"), 2);
}

// One way for a save to fail: the nth call of op from the moment of arming, with step being the
// text expected in the log after "failed ".
struct Fault {
    FaultyOps::Op op;
    int nth;
    bool newStateSurvives;  // the failure came after the new file was in place
    const char* step;
};

// Before the save: n=1, s="kept". The save that fails sets n=2.
void expectOldOrNewState(const std::string& file, const Fault& f, bool crash) {
    // Uses the ordinary file operations, as a new process would. Checking s as well as n catches a
    // state that is only partly there.
    UserDefaults reopened(file);
    EXPECT_EQ(reopened.getIntegerForKey("n"), f.newStateSurvives ? 2 : 1)
        << f.step << (crash ? " crash" : "");
    EXPECT_EQ(reopened.getStringForKey("s"), "kept") << f.step;
}

TEST_F(UserDefaultsTest, AnyFailedOrInterruptedSaveLeavesAWholeOldOrNewState) {
    using Op = FaultyOps::Op;
    // Rows follow the order of steps in a save. The second rename puts the new file in place, so
    // failures up to and including it must give n=1, and the two folder steps after it must give
    // n=2. When that second rename fails, the old state has already been moved to the copy and
    // must be found from there.
    const Fault faults[] = {
        {Op::OpenForWrite, 1, false, "at open"},
        {Op::Write, 1, false, "at write"},
        {Op::Fsync, 1, false, "at fsync"},
        {Op::Close, 1, false, "at close"},
        {Op::Rename, 1, false, "at rename to the copy"},
        {Op::Rename, 2, false, "at rename"},
        {Op::OpenFolder, 1, true, "at opening the folder"},
        {Op::Fsync, 2, true, "at folder fsync"},
    };
    mivel::test::expectErrorLog("UserDefaults: saving", kEngineTag);
    for (bool crash : {false, true}) {
        for (const Fault& f : faults) {
            // Without a fresh folder, files left by the previous fault could supply the expected
            // values.
            std::filesystem::remove_all(dir / "save");
            {
                UserDefaults before(file);
                before.setStringForKey("s", "kept");
                before.setIntegerForKey("n", 1);
            }
            // Declared before the store that uses it, so it is destroyed after it.
            FaultyOps ops;
            UserDefaults d(file, ops);
            clearLogLines();
            ops.arm(f.op, f.nth, crash);
            EXPECT_FALSE(d.setIntegerForKey("n", 2)) << f.step;
            EXPECT_EQ(d.getIntegerForKey("n"), 2) << "memory keeps the new value";
            EXPECT_TRUE(logContains(std::string("failed ") + f.step, kEngineTag)) << f.step;
            expectOldOrNewState(file, f, crash);
            // After a crash every further operation of this store fails, so only the reopened file
            // can be judged.
            if (crash) continue;

            // The store goes on; the next flush writes what memory holds.
            EXPECT_TRUE(d.flush()) << f.step;
            EXPECT_EQ(UserDefaults(file).getIntegerForKey("n"), 2) << f.step;
            EXPECT_FALSE(std::filesystem::exists(file + ".tmp")) << f.step;
        }
    }
}

TEST_F(UserDefaultsTest, DamagedOrMissingFileFallsBackToTheCopyOrToDefaults) {
    // apply receives the bytes of a good file and returns what is written in their place.
    struct Damage {
        const char* name;
        std::function<std::string(const std::string&)> apply;
    };
    const Damage damages[] = {
        {"empty", [](const std::string&) { return std::string(); }},
        {"cut in half", [](const std::string& s) { return s.substr(0, s.size() / 2); }},
        {"last byte lost", [](const std::string& s) { return s.substr(0, s.size() - 1); }},
        {"one byte changed",
         [](const std::string& s) {
             // Flipping one bit keeps the length unchanged, so the damage cannot be noticed by
             // size alone.
             std::string t = s;
             t[20] ^= 1;
             return t;
         }},
        {"binary garbage", [](const std::string&) { return std::string("\x89PNG\r\n\x1a\n\0\0", 10); }},
        {"header only", [](const std::string&) { return std::string("mivel-defaults 1\n"); }},
    };
    for (bool withCopy : {true, false}) {
        for (const Damage& damage : damages) {
            std::filesystem::remove_all(dir / "save");
            {
                // Two saves leave n=2 in the main file and n=1 in the copy, so the value read
                // later tells which of them was loaded.
                UserDefaults d(file);
                d.setIntegerForKey("n", 1);
                d.setIntegerForKey("n", 2);
            }
            if (!withCopy) std::filesystem::remove(file + ".bak");
            std::string text = damage.apply(readAll(file));
            // The stream is a temporary that closes at the end of this statement, so the damaged
            // bytes are in the file before the next store opens it.
            std::ofstream(file, std::ios::binary | std::ios::trunc)
                .write(text.data(), std::streamsize(text.size()));
            clearLogLines();
            UserDefaults d(file);
            // Falling back costs exactly the last save: 1 instead of 2. Without a copy the key is
            // absent and the default -1 comes back.
            EXPECT_EQ(d.getIntegerForKey("n", -1), withCopy ? 1 : -1) << damage.name;
            EXPECT_TRUE(logContains(
                withCopy ? "is damaged; loaded the last good copy" : "starting from defaults", kEngineTag))
                << damage.name;
            // The damaged file must not become the copy on the next save.
            d.setIntegerForKey("other", 5);
            EXPECT_EQ(UserDefaults(file + ".bak").getIntegerForKey("n", -1), withCopy ? 1 : -1)
                << damage.name;
        }
    }
}

TEST_F(UserDefaultsTest, MissingFileFallsBackToTheCopy) {
    {
        UserDefaults d(file);
        d.setIntegerForKey("n", 1);
        d.setIntegerForKey("n", 2);
    }
    // Same outcome as with a damaged file, but the log wording differs, and saving must still work
    // with no main file to turn into the copy.
    std::filesystem::remove(file);
    UserDefaults d(file);
    EXPECT_EQ(d.getIntegerForKey("n"), 1);
    EXPECT_TRUE(logContains("is missing; loaded the last good copy", kEngineTag));
    EXPECT_TRUE(d.setIntegerForKey("n", 3));
    EXPECT_EQ(UserDefaults(file).getIntegerForKey("n"), 3);
}

TEST_F(UserDefaultsTest, FirstRunIsSilentAndAnUnwritableFolderIsReported) {
    UserDefaults fresh(file);
    EXPECT_TRUE(logLines().empty());

    // A regular file occupies the name the folder needs, so creating the folder must fail at every
    // save, including the flush at the end.
    dir.write("blocker", "a file where the folder should be");
    mivel::test::expectErrorLog("failed at creating the folder", kEngineTag);
    UserDefaults d(dir / "blocker/UserDefaults.txt");
    EXPECT_FALSE(d.setIntegerForKey("n", 4));
    EXPECT_EQ(d.getIntegerForKey("n"), 4);
    EXPECT_TRUE(logContains("failed at creating the folder", kEngineTag));
    EXPECT_FALSE(d.flush());
}

TEST_F(UserDefaultsTest, TheGameStoreCanBePointedAtAFileAndReopened) {
    UserDefaults& store = UserDefaults::getInstance();
    store.open(file);
    EXPECT_EQ(store.path(), file);
    EXPECT_TRUE(store.setIntegerForKey("ShipTag", 3));
    // Opening another path must drop the values in memory; the default 1 shows that ShipTag did
    // not carry over, and reopening the first path brings back 3.
    store.open(dir / "other.txt");
    EXPECT_EQ(store.getIntegerForKey("ShipTag", 1), 1);
    store.open(file);
    EXPECT_EQ(store.getIntegerForKey("ShipTag", 1), 3);
}

}  // namespace
}  // namespace eng

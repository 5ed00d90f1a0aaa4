// The file layer: resolution order and its cache, reads through the data hook, writes, folders, and
// concurrent use.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "platform/engine/base/Log.h"
#include "platform/engine/data/FileUtils.h"
#include "tests/support/TempDir.h"

namespace eng {
namespace {

// Exercises the shared FileUtils singleton on real files in temporary folders. The fixture points
// the resource root at its own folder and clears the search paths and data hook before and after a
// test, because the singleton keeps them between tests. A typical test lays out files, resolves or
// reads them by relative name, and compares the answer with the absolute path or bytes it expects.
// Failure cases also check the captured log, which stays readable while stderr output is off. The
// last test runs the same calls from several threads at once.
std::vector<uint8_t> bytesOf(std::string_view s) {
    return {s.begin(), s.end()};
}

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Several tests provoke errors on purpose. This keeps them off the console, while
        // logContains can still find them.
        setLogToStderr(false);
        clearLogLines();
        fu.setResourceRoot(dir.path());
        fu.setSearchPaths({});
        fu.setDataHook(nullptr);
    }
    void TearDown() override {
        fu.setResourceRoot({});
        fu.setSearchPaths({});
        // MissingOrUnreadableFilesAreLogged leaves a hook that refers to its local counter, so the
        // hook must go before another test reads a file.
        fu.setDataHook(nullptr);
        setLogToStderr(true);
    }
    // GoogleTest builds a new fixture object for each test, so the folder is not shared, and it is
    // destroyed after TearDown has run.
    testing::TempDir dir;
    FileUtils& fu = FileUtils::getInstance();
};

TEST_F(FileUtilsTest, SearchPathsComeBeforeTheRootInOrder) {
    testing::TempDir elsewhere;
    dir.write("a.txt", "root");
    dir.write("hd/a.txt", "hd");
    dir.write("sd/a.txt", "sd");
    dir.write("sd/b.txt", "sd");
    elsewhere.write("c.txt", "abs");
    // One path lacks the closing slash and one has it; both must be stored with exactly one.
    // Relative paths are looked up under the resource root, while the absolute one added next
    // stands by itself.
    fu.setSearchPaths({"hd", "sd/"});
    fu.addSearchPath(elsewhere.path(), /*front=*/false);
    EXPECT_EQ(fu.searchPaths(), (std::vector<std::string>{"hd/", "sd/", elsewhere.path()}));
    EXPECT_EQ(fu.resourceRoot(), dir.path());

    // a.txt exists in hd, sd and the root, so the first search path decides; b.txt is not in hd
    // and falls through to sd.
    EXPECT_EQ(fu.fullPathForFilename("a.txt"), dir / "hd/a.txt");
    EXPECT_EQ(fu.fullPathForFilename("b.txt"), dir / "sd/b.txt");
    EXPECT_EQ(fu.fullPathForFilename("c.txt"), elsewhere / "c.txt");
    EXPECT_EQ(fu.fullPathForFilename(dir / "a.txt"), dir / "a.txt") << "absolute names stand";
    EXPECT_EQ(fu.fullPathForFilename("missing.txt"), "");
    EXPECT_EQ(fu.fullPathForFilename(""), "");

    // a.txt was resolved to hd above, so an answer kept from then would be wrong once sd comes
    // first.
    fu.addSearchPath("sd", /*front=*/true);
    EXPECT_EQ(fu.fullPathForFilename("a.txt"), dir / "sd/a.txt") << "changing the paths drops the cache";
    fu.setSearchPaths({});
    EXPECT_EQ(fu.fullPathForFilename("a.txt"), dir / "a.txt");
}

TEST_F(FileUtilsTest, HitsAreCachedUntilPurgedAndMissesAreNot) {
    EXPECT_FALSE(fu.isFileExist("late.txt"));
    dir.write("late.txt", "x");
    EXPECT_TRUE(fu.isFileExist("late.txt")) << "a miss must not be remembered";

    dir.write("hd/late.txt", "y");
    fu.purgeCachedEntries();
    fu.setSearchPaths({"hd"});
    EXPECT_EQ(fu.fullPathForFilename("late.txt"), dir / "hd/late.txt");
    // Deleting the file behind the cache's back shows that a hit is answered without looking at
    // the disk again. After the purge the look-up fails in hd and falls back to the root's copy.
    std::filesystem::remove(dir / "hd/late.txt");
    EXPECT_EQ(fu.fullPathForFilename("late.txt"), dir / "hd/late.txt") << "cached";
    fu.purgeCachedEntries();
    EXPECT_EQ(fu.fullPathForFilename("late.txt"), dir / "late.txt");
}

TEST_F(FileUtilsTest, ExistenceChecksTellFilesFromFolders) {
    dir.write("folder/file.bin", "1");
    EXPECT_TRUE(fu.isFileExist("folder/file.bin"));
    EXPECT_FALSE(fu.isDirectoryExist("folder/file.bin"));
    EXPECT_TRUE(fu.isDirectoryExist("folder"));
    EXPECT_FALSE(fu.isFileExist("folder"));
    EXPECT_FALSE(fu.isFileExist("nothing"));
    EXPECT_FALSE(fu.isDirectoryExist("nothing"));
}

TEST_F(FileUtilsTest, ByteReadsPassTheHookAndTextReadsDoNot) {
    dir.write("res/data.bin", "abc");
    dir.write("empty.bin", "");
    std::string seenPath;
    // The hook edits the buffer in place and may change its length: "abc" becomes "ABC", then
    // loses its last byte, so the caller gets "AB". It is handed the resolved path, not the name
    // that was asked for.
    fu.setDataHook([&](const std::string& path, std::vector<uint8_t>& bytes) {
        seenPath = path;
        for (uint8_t& b : bytes)
            b = uint8_t(b - 'a' + 'A');
        bytes.pop_back();
    });
    EXPECT_EQ(fu.getDataFromFile("res/data.bin"), bytesOf("AB"));
    EXPECT_EQ(seenPath, dir / "res/data.bin");
    EXPECT_EQ(fu.getStringFromFile("res/data.bin"), "abc");

    // The hook's pop_back is undefined on an empty vector, so it must be removed before empty.bin
    // is read.
    fu.setDataHook(nullptr);
    EXPECT_EQ(fu.getDataFromFile("res/data.bin"), bytesOf("abc"));
    // An empty file is a successful read of no bytes, which callers can tell from the nullopt of a
    // missing file.
    auto empty = fu.getDataFromFile("empty.bin");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
}

TEST_F(FileUtilsTest, MissingOrUnreadableFilesAreLogged) {
    int hookCalls = 0;
    // With no bytes loaded there is nothing to transform, so the counter must still be 0 after the
    // failed reads.
    fu.setDataHook([&](const std::string&, std::vector<uint8_t>&) { ++hookCalls; });
    EXPECT_EQ(fu.getDataFromFile("nope.png"), std::nullopt);
    EXPECT_TRUE(logContains("getDataFromFile: file not found: nope.png", kEngineTag));
    EXPECT_EQ(fu.getStringFromFile("nope.txt"), std::nullopt);
    EXPECT_TRUE(logContains("nope.txt", kEngineTag));
    dir.write("folder/x", "");
    EXPECT_EQ(fu.getDataFromFile("folder"), std::nullopt) << "a folder is not a file";
    EXPECT_EQ(hookCalls, 0);
}

TEST_F(FileUtilsTest, WritablePathIsSettableAndEndsWithSlash) {
    fu.setWritablePath(dir / "save");
    EXPECT_EQ(fu.getWritablePath(), dir / "save/");
    fu.setWritablePath(dir.path());
    EXPECT_EQ(fu.getWritablePath(), dir.path());
}

TEST_F(FileUtilsTest, WritesCreateFoldersListAndRemove) {
    EXPECT_TRUE(fu.createDirectory(dir / "a/b/c"));
    EXPECT_TRUE(fu.createDirectory(dir / "a/b/c")) << "an existing folder is fine";
    EXPECT_TRUE(fu.writeStringToFile("text", dir / "a/b/c/one.txt"));
    // The explicit length of 3 is needed because the data starts with a zero byte, where a plain C
    // string would end.
    EXPECT_TRUE(fu.writeDataToFile(bytesOf(std::string_view("\0\1\2", 3)), dir / "a/b/zero.bin"));
    EXPECT_TRUE(fu.writeStringToFile("", dir / "a/b/empty"));
    EXPECT_EQ(fu.getStringFromFile("a/b/c/one.txt"), "text");
    EXPECT_EQ(fu.getDataFromFile(dir / "a/b/zero.bin"), bytesOf(std::string_view("\0\1\2", 3)));

    // The comparison is ordered: bare names, sorted, with folders and files mixed.
    EXPECT_EQ(fu.listFolder(dir / "a/b"), (std::vector<std::string>{"c", "empty", "zero.bin"}));
    EXPECT_EQ(fu.listFolder("a"), (std::vector<std::string>{"b"})) << "relative folders resolve like files";
    EXPECT_TRUE(fu.listFolder(dir / "none").empty());
    EXPECT_TRUE(logContains("cannot list folder", kEngineTag));

    EXPECT_TRUE(fu.removeFile(dir / "a/b/empty"));
    EXPECT_FALSE(fu.removeFile(dir / "a/b/empty"));
    EXPECT_FALSE(fu.isFileExist(dir / "a/b/empty"));
}

TEST_F(FileUtilsTest, FailedWritesAndFoldersAreReported) {
    dir.write("blocker", "x");
    // Writing does not create missing parent folders; createDirectory has to come first.
    EXPECT_FALSE(fu.writeStringToFile("t", dir / "no/such/folder.txt"));
    EXPECT_TRUE(logContains("cannot write", kEngineTag));
    // An existing regular file can neither become a folder nor hold one.
    EXPECT_FALSE(fu.createDirectory(dir / "blocker"));
    EXPECT_FALSE(fu.createDirectory(dir / "blocker/sub"));
    EXPECT_TRUE(logContains("cannot create folder", kEngineTag));
}

// Preloader workers resolve and read while the main thread changes search paths; answers must stay whole.
TEST_F(FileUtilsTest, ConcurrentResolutionAndReadsStayConsistent) {
    // Length and letter both identify the file, so a mixed-up or partial read shows: f3 holds 1003
    // times 'd' and arrives as 1004 bytes with the hook's '!'.
    for (int i = 0; i < 16; ++i)
        dir.write("f" + std::to_string(i), std::string(1000 + i, char('a' + i)));
    // Same bytes as the root's f0, so a worker gets the right answer whichever path is in force at
    // that moment.
    dir.write("hd/f0", std::string(1000, 'a'));
    fu.setDataHook([](const std::string&, std::vector<uint8_t>& b) { b.push_back('!'); });
    std::atomic<int> bad{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        // w is copied because the loop goes on changing it; the rest is captured by reference,
        // which holds as the threads are joined before these locals end.
        workers.emplace_back([&, w] {
            for (int n = 0; n < 200; ++n) {
                int i = (n + w) % 16;
                auto data = fu.getDataFromFile("f" + std::to_string(i));
                if (!data || data->size() != size_t(1001 + i) || data->back() != '!' || (*data)[0] != 'a' + i)
                    ++bad;
            }
        });
    }
    for (int n = 0; n < 200; ++n) {
        if (n % 2)
            fu.setSearchPaths({"hd"});
        else
            fu.purgeCachedEntries();
    }
    // Joining comes before bad is read and before TearDown changes the singleton under the
    // workers.
    for (auto& t : workers)
        t.join();
    EXPECT_EQ(bad.load(), 0);
}

}  // namespace
}  // namespace eng

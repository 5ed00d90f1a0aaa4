// The asset checker on the sample pack, which must be clean, and on a copy broken in known ways, whose every
// fault must be reported.
#include "tools/asset-check/PackChecker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "kit/TQHandles.h"
#include "tests/support/Harness.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Runs PackChecker over the built pack, over a damaged temporary copy and against a sound key the
// table lacks, then searches the collected problem lines for expected text. The fixture supplies
// the pack path and keeps a Harness alive through each test. For the damaged copy, files are read
// whole, edited by literal match and written back before the checker is made. Matching is by
// substring, so neither the order of the lines nor extra ones matter there.
bool hasLine(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Changes the first match only. A missing match records a fatal failure but returns just from this
// helper, so the calling test carries on with the text unchanged.
void replaceOnce(std::string& text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

class PackCheck : public ::testing::Test {
protected:
    void SetUp() override {
        pack = fs::path(MIVEL_BINARY_DIR) / "assets";
        // One picture stands for the whole pack: without it the tests are skipped, not failed.
        if (!fs::exists(pack / "base/none.png")) GTEST_SKIP() << "the sample pack has not been built";
    }
    fs::path pack;
    mivel::test::Harness harness;
};

TEST_F(PackCheck, TheSamplePackIsClean) {
    PackChecker checker(pack.string());
    checker.checkEveryFile();
    checker.checkNeeds();
    // An empty problem list proves nothing if few files were visited, so at least 101 must have
    // been checked.
    EXPECT_GT(checker.filesChecked(), 100);
    for (const std::string& line : checker.problems())
        ADD_FAILURE() << line;
}

TEST_F(PackCheck, ABrokenCopyIsReportedLineByLine) {
    eng::testing::TempDir copy;
    fs::copy(pack, copy.path(), fs::copy_options::recursive);
    // The unnamed stream closes at the end of the statement, so the bytes are written before the
    // checker reads them.
    std::ofstream(copy / "base/none.png", std::ios::binary | std::ios::trunc) << "not a picture";
    std::ofstream(copy / "game/json/loading.json", std::ios::trunc) << "{\"widgetTree\": ";
    fs::path sound;
    // Directory order is unspecified, so whichever mp3 comes first must be one the sound table
    // plays; its name is kept for the expected line.
    for (const auto& e : fs::directory_iterator(copy / "sound")) {
        if (e.path().extension() == ".mp3") {
            sound = e.path();
            break;
        }
    }
    ASSERT_FALSE(sound.empty());
    fs::remove(sound);
    // The welcome layout: its start button becomes a picture, its figure loses its name.
    std::string welcome = readFile(copy / "game/json/welcome.json");
    // The first Button in the file has to be the 'start' node for the later expectation to hold.
    replaceOnce(welcome, "\"classname\": \"Button\"", "\"classname\": \"ImageView\"");
    replaceOnce(welcome, "\"name\": \"ani\"", "\"name\": \"figure\"");
    std::ofstream(copy / "game/json/welcome.json", std::ios::trunc) << welcome;
    // Ship 5: a cargo place and the ornament layer's "box" slot renamed.
    const fs::path ships = copy / "game/skeleton/chuan/chuan";
    std::string hull = readFile(ships / "chuan05.json");
    replaceOnce(hull, "\"name\": \"cargo02\"", "\"name\": \"cargo2\"");
    std::ofstream(ships / "chuan05.json", std::ios::trunc) << hull;
    std::string layer = readFile(ships / "chuan05-1.json");
    // Every quoted "box" goes, 5 characters with its quotes; the loop ends because the replacement
    // never contains the searched text.
    for (size_t at; (at = layer.find("\"box\"")) != std::string::npos;)
        layer.replace(at, 5, "\"hold\"");
    std::ofstream(ships / "chuan05-1.json", std::ios::trunc) << layer;
    // The reference body file: a corner of its box moves to the centre.
    std::string bodies = readFile(copy / "game/common/bodies.plist");
    // In a box centred on the origin, {0,0} lies on the diagonal between the two neighbouring
    // corners, so the outline no longer turns there.
    replaceOnce(bodies, "<string>{32,32}</string>", "<string>{0,0}</string>");
    std::ofstream(copy / "game/common/bodies.plist", std::ios::trunc) << bodies;

    PackChecker checker(copy.path());
    checker.checkEveryFile();
    checker.checkNeeds();
    const auto& lines = checker.problems();
    EXPECT_TRUE(hasLine(lines, "base/none.png: not a readable picture"));
    EXPECT_TRUE(hasLine(lines, "game/json/loading.json: not JSON"));
    EXPECT_TRUE(
        hasLine(lines, "sound/" + sound.filename().string() + ": missing (the sound table plays it)"));
    EXPECT_TRUE(hasLine(lines, "game/json/welcome.json: node 'start' is not a button"));
    EXPECT_TRUE(hasLine(lines, "game/json/welcome.json: no node 'ani'"));
    EXPECT_TRUE(hasLine(lines, "game/skeleton/chuan/chuan/chuan05.json: no bone 'cargo02'"));
    EXPECT_TRUE(hasLine(lines, "game/skeleton/chuan/chuan/chuan05-1.json: no slot 'box'"));
    EXPECT_TRUE(
        hasLine(lines, "game/common/bodies.plist: body 'box', fixture 0: a polygon that is not convex"));
    for (const std::string& line : lines)
        std::printf("%s\n", line.c_str());
}

TEST_F(PackCheck, AKeyTheCodePlaysThatTheSoundTableLacks) {
    // A handle of the stack leaves the list when it goes, so the sample pack stays clean for the other tests.
    TQSoundKey misspelt("Common:buton");
    PackChecker checker(pack.string());
    checker.checkNeeds();
    EXPECT_TRUE(hasLine(checker.problems(), "sound table: no key 'Common:buton' (the code plays it)"));
    // Exactly one line means the misspelt key is the only unmet need; it must still be in scope
    // when checkNeeds runs.
    EXPECT_EQ(checker.problems().size(), 1u);
}

}  // namespace

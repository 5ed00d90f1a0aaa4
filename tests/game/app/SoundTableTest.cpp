// The built-in sound table: its size and groups, every row with other than the default rules, the files of
// rows whose data is easy to get wrong, the file list the asset pack is made from, and group look-ups.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/ConfigDataTemplate.h"
#include "app/ConfigLanguageSetting.h"
#include "app/SoundTemplate.h"
#include "kit/TQAssetNeeds.h"
#include "tests/support/Harness.h"

namespace {

using SoundTable = ConfigDataTemplate<SoundTemplate>;

// Each test gets its own fixture object with a fresh harness, which exists before the first table
// look-up and until the test body is done. The tests read the rows in two ways: SoundTemplate
// gives the built-in list, while SoundTable looks rows up by key or group.
class SoundTableTest : public ::testing::Test {
protected:
    void SetUp() override { harness = std::make_unique<mivel::test::Harness>(); }
    void TearDown() override { harness.reset(); }
    // Keeps the order of the rows, so comparing two results also compares how they are sorted.
    static std::vector<std::string> keysOf(const std::vector<const SoundTemplate*>& rows) {
        std::vector<std::string> keys;
        for (const SoundTemplate* row : rows)
            keys.push_back(row->name);
        return keys;
    }
    std::unique_ptr<mivel::test::Harness> harness;
};

// Every key the game declares it plays has a row, so a misspelt key fails here instead of staying silent.
TEST_F(SoundTableTest, EveryKeyTheCodePlaysHasARow) {
    // A key may be declared more than once; the set is only asked whether a key occurs at all.
    std::set<std::string> declared;
    for (const TQSoundNeed& need : TQAssetNeeds::collect().sounds) {
        declared.insert(need.key);
        EXPECT_NE(SoundTable::Tem(need.key), nullptr) << "no row for " << need.key;
    }
    // Guards the loop above, which would pass without checking anything if the collected list were
    // empty. These keys must be among the declared ones.
    for (const char* shell :
         {"Common:button", "Common:close", "BGM:welcome", "BGM:P010", "Common:voice09_boy"})
        EXPECT_TRUE(declared.count(shell)) << shell << " is played by the shell";
}

// Compares the built-in list, the look-up table and the sum of the groups with the same total, so
// adding or removing a row means changing the count of its group here as well as the total.
TEST_F(SoundTableTest, Has211UniqueRowsInThirteenGroups) {
    std::vector<SoundTemplate> rows = SoundTemplate::tableRows();
    EXPECT_EQ(rows.size(), 211u);
    std::set<std::string> keys;
    // The insert reports false for a key that is already in the set, which names the repeated row
    // in the failure.
    for (const SoundTemplate& row : rows)
        EXPECT_TRUE(keys.insert(row.name).second) << "twice: " << row.name;
    EXPECT_EQ(SoundTable::size(), 211u);

    const std::map<std::string, size_t> groups = {
        {"Common", 27}, {"BGM", 18},  {"Sea", 31},  {"P001", 9},  {"P002", 9},  {"P003", 14}, {"P004", 7},
        {"P005", 14},   {"P006", 16}, {"P007", 14}, {"P008", 15}, {"P009", 17}, {"P010", 20},
    };
    // Adds up the expected counts, not the rows found. As each group is checked against its count
    // and the table's size is checked above, a sum of 211 leaves no row for a further group.
    size_t total = 0;
    for (const auto& [group, count] : groups) {
        EXPECT_EQ(SoundTable::Lis(group).size(), count) << group;
        total += count;
    }
    EXPECT_EQ(total, 211u) << "no row outside the thirteen groups";
    // Rows are built in group order, Common first and P010 last.
    EXPECT_EQ(rows.front().name, "Common:button");
    EXPECT_EQ(rows.back().name, "P010:voice03_girl");
}

TEST_F(SoundTableTest, RowsWithOtherThanTheDefaultRules) {
    // The member defaults are the default rules themselves: no maximum time, no delay, no loop and
    // no blockers. A row that is not listed below is compared with exactly these.
    struct Rules {
        float maxTime = 0, delay = 0;
        bool loop = false;
        std::string blockers;
    };
    // The values stand in the order maxTime, delay, loop, blockers. P004:sfx_04, for example, has
    // a maxTime of 1, a delay of 0.6, no loop, and itself as blocker. Blockers are compared as one
    // string, so the order inside the comma list counts: the boy rows name happy before hi, the
    // girl rows hi before happy.
    const std::map<std::string, Rules> exceptions = {
        {"Common:put", {0.3f, 0, false, "Common:put"}},
        {"Common:happy_boy", {1, 0, false, "Common:happy_boy,Common:hi_boy"}},
        {"Common:hi_boy", {1, 0, false, "Common:happy_boy,Common:hi_boy"}},
        {"Common:happy_girl", {1, 0, false, "Common:hi_girl,Common:happy_girl"}},
        {"Common:hi_girl", {1, 0, false, "Common:hi_girl,Common:happy_girl"}},
        {"Common:words", {0, 0, false, "Common:words"}},
        {"Common:bubble1", {0.52f, 0, false, "Common:bubble1"}},
        {"Common:voice09_girl", {0, 3, false, ""}},
        {"BGM:ocean", {0, 0, true, ""}},
        {"BGM:beach", {0, 0, true, ""}},
        {"BGM:underwater", {0, 0, true, ""}},
        {"Sea:sfx_13", {0, 0.5f, false, ""}},
        {"Sea:sfx_14", {0, 0.3f, false, ""}},
        {"Sea:voice06_no", {2, 0, false, "Sea:voice06_no"}},
        {"P001:sfx_01", {0.5f, 0, false, "P001:sfx_01"}},
        {"P002:sfx_01", {0.5f, 0, false, "P002:sfx_01"}},
        {"P003:sfx_02", {0.7f, 0, false, "P003:sfx_02"}},
        {"P003:sfx_05", {0, 0.5f, false, ""}},
        {"P003:voice04_boy", {2, 0, false, "P003:voice04_boy"}},
        {"P003:voice04_girl", {2, 0, false, "P003:voice04_girl"}},
        {"P004:sfx_04", {1, 0.6f, false, "P004:sfx_04"}},
        {"P005:sfx_01", {0, 0.5f, false, ""}},
        {"P007:sfx_01", {0, 0, true, ""}},
        {"P007:sfx_02", {0, 0, true, ""}},
        {"P007:sfx_04", {0, 0, true, ""}},
        {"P007:sfx_03", {0.3f, 0, false, "P007:sfx_03"}},
        {"P007:sfx_05", {2, 0, false, "P007:sfx_05"}},
        {"P007:sfx_07", {0, 0.8f, false, ""}},
        {"P009:sfx_02", {0, 0.2f, false, ""}},
        {"P010:sfx_02", {0, 0.2f, false, ""}},
        {"P009:sfx_03", {0.2f, 0, false, "P009:sfx_03"}},
        {"P010:sfx_03", {0.2f, 0, false, "P010:sfx_03"}},
        {"P009:sfx_06", {0.8f, 0, false, "P009:sfx_06"}},
        {"P010:sfx_06", {0.8f, 0, false, "P010:sfx_06"}},
        {"P010:sfx_01", {0, 0.5f, false, ""}},
        {"P010:sfx_07", {0, 0, true, ""}},
        {"P010:sfx_12", {0, 0.3f, false, ""}},
        {"P010:sfx_13", {1, 0, false, "P010:sfx_13"}},
    };
    for (const SoundTemplate& row : SoundTemplate::tableRows()) {
        // Goes through the whole table rather than the exceptions, so a row that gains a rule
        // without being listed above fails too.
        auto it = exceptions.find(row.name);
        Rules expected = it == exceptions.end() ? Rules{} : it->second;
        EXPECT_FLOAT_EQ(row.maxTime, expected.maxTime) << row.name;
        EXPECT_FLOAT_EQ(row.delay, expected.delay) << row.name;
        EXPECT_EQ(row.loop, expected.loop) << row.name;
        EXPECT_EQ(row.blockers, expected.blockers) << row.name;
        // Play mode and volume have no exceptions: these two checks hold for every row.
        EXPECT_EQ(row.playMode, "NoRepetitionRandom") << row.name;
        EXPECT_FLOAT_EQ(row.volume, 1.0f) << row.name;
    }
    // The loop above starts from the table and would not notice an exception whose row is gone;
    // this looks from the other side.
    for (const auto& [key, rules] : exceptions)
        EXPECT_TRUE(SoundTable::hasKey(key)) << key;
}

TEST_F(SoundTableTest, FilesOfRowsThatAreEasyToGetWrong) {
    // Adjacent literals are joined, so the split after the last "sound/" leaves no gap. The result
    // is four paths separated by colons, expected for two of the rows below.
    const std::string praise =
        "sound/voice00_A_welldone.mp3:sound/voice00_A_great.mp3:sound/voice00_A_good.mp3:sound/"
        "voice00_A_nice.mp3";
    // The whole colon-separated string is compared, so the order of the files counts. Keys do not
    // always match file names: Common:voice09_boy lists the boy and the girl file,
    // Common:voice09_girl plays laugh.mp3, and P007:sfx_01 uses the file numbered 02.
    const std::map<std::string, std::string> files = {
        {"Common:camera", "sound/camera.wav"},
        {"Common:finish", "sound/over.mp3"},
        {"Common:happy_boy", "sound/voice00_boy_haha_01.mp3:sound/voice00_girl_boy_02.mp3"},
        {"Common:voice09_boy", "sound/voice09_boy.mp3:sound/voice09_girl.mp3"},
        {"Common:voice09_girl", "sound/laugh.mp3"},
        {"Common:seagull", "sound/seagull01.mp3:sound/seagull02.mp3:sound/seagull03.mp3"},
        {"BGM:SelectShip", "sound/background1.mp3"},
        {"Sea:sfx_01", "sound/background_ocean.mp3"},
        {"Sea:voice02_boy", "sound/voice00_boy_hi_01.mp3"},
        {"P003:voice02_girl", praise},
        {"P007:sfx_01", "sound/P007_sfx_02.mp3"},
        {"P010:voice01_boy", praise},
    };
    for (const auto& [key, expected] : files) {
        const SoundTemplate* row = SoundTable::Tem(key);
        // Must stop the test on a missing row, because the next line reads through the pointer.
        ASSERT_NE(row, nullptr) << key;
        EXPECT_EQ(row->files, expected) << key;
    }
}

TEST_F(SoundTableTest, FileListNamesEveryFileOnceUnderTheSoundFolder) {
    // Rows can share files, as the two praise rows above do, so the list has to drop repeats. The
    // set built below has the same size only if no path occurs twice.
    std::vector<std::string> files = SoundTemplate::tableFiles();
    EXPECT_EQ(files.size(), 162u);
    EXPECT_EQ(std::set<std::string>(files.begin(), files.end()).size(), files.size());
    for (const std::string& file : files) {
        EXPECT_TRUE(file.starts_with("sound/")) << file;
        // The camera sound is the one file allowed not to be an mp3.
        EXPECT_TRUE(file.ends_with(".mp3") || file == "sound/camera.wav") << file;
    }
}

TEST_F(SoundTableTest, GroupLookUpByPrefix) {
    std::vector<std::string> p001 = keysOf(SoundTable::Lis("P001"));
    EXPECT_EQ(p001.size(), 9u);
    // The colon after the group is optional and changes neither the rows nor their order.
    EXPECT_EQ(keysOf(SoundTable::Lis("P001:")), p001);
    // The rows of a group come sorted by key, which the check of the first one relies on.
    EXPECT_TRUE(std::is_sorted(p001.begin(), p001.end()));
    EXPECT_EQ(p001.front(), "P001:sfx_01");
    // A group must match up to the colon: P00 begins the keys of nine groups, P001 to P009, yet
    // finds nothing. An empty group finds nothing either, rather than the whole table.
    EXPECT_TRUE(SoundTable::Lis("P00").empty());
    EXPECT_TRUE(SoundTable::Lis("").empty());
    // A full key is accepted as well and finds just its own row.
    EXPECT_EQ(keysOf(SoundTable::Lis("P001:sfx_01")), std::vector<std::string>{"P001:sfx_01"});
    EXPECT_EQ(SoundTable::Lis("BGM").size(), 18u);
}

// Looking up an unknown key gives null from Tem and false from hasKey. The last key has its group
// doubled, and the look-up does not reduce it to Sea:sea_08. Adding a row under one of these keys
// makes this test fail.
TEST_F(SoundTableTest, KeysTheScenesAskForWithoutARowAreMissing) {
    for (const char* key : {"P004:sfx_03", "P005:sfx_04", "Sea:sea_09", "Sea:Sea:sea_08"}) {
        EXPECT_EQ(SoundTable::Tem(key), nullptr) << key;
        EXPECT_FALSE(SoundTable::hasKey(key)) << key;
    }
}

}  // namespace

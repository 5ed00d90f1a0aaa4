// The audio controller over a small table of its own: file choice by mode, start delays and time limits on
// the tick, blockers, preloading, the finish-all and reset operations, and the tick's schedule.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/HXAudioControllerT.h"
#include "kit/TQUtils.h"
#include "platform/engine/audio/AudioEngine.h"
#include "platform/engine/audio/DeterministicAudioBackend.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scheduler.h"
#include "tests/kit/KitFixture.h"

namespace {

using eng::AudioCallKind;

// Stands in for a row of the real sound table, so a test sets up a sound by hand: the file paths
// joined by colons, the blocking keys joined by commas. The defaults mean no time limit, no start
// delay, no loop and no blockers at full volume, so a test writes just the fields it is about.
// Rows go into TestTable, and the controller, instantiated with both types, looks them up there by
// key or by group.
struct TestRow {
    std::string name;
    std::string files;
    std::string playMode = "NoRepetitionRandom";
    float maxTime = 0;
    float delay = 0;
    bool loop = false;
    std::string blockers;
    float volume = 1.0f;
};

struct TestTable {
    // The map is a function-local static shared by the whole process, so rows outlive a test
    // unless they are cleared. A std::map does not move its nodes when others are added, so
    // references and pointers to a row stay good until the table is cleared.
    static std::map<std::string, TestRow>& rows() {
        static std::map<std::string, TestRow> table;
        return table;
    }
    static const TestRow* Tem(const std::string& key) {
        // Uses find rather than operator[], which would insert an empty row and turn an unknown
        // key into a known one.
        auto it = rows().find(key);
        return it == rows().end() ? nullptr : &it->second;
    }
    static std::vector<const TestRow*> Lis(const std::string& group) {
        std::vector<const TestRow*> out;
        for (const auto& [key, row] : rows()) {
            // The colon is part of the prefix: group "G" takes "G:a" but not "GH:a". Rows come out
            // in key order because the map is sorted.
            if (key.starts_with(group + ":")) out.push_back(&row);
        }
        return out;
    }
};

using Controller = HXAudioControllerT<TestRow, TestTable>;

class AudioController : public mivel::test::KitFixture {
protected:
    // Each test gets a new fixture and so a new controller with no records, but the table is
    // static. It is emptied on both sides of a test so that no row leaks into the next one.
    void SetUp() override {
        KitFixture::SetUp();
        TestTable::rows().clear();
    }
    void TearDown() override {
        TestTable::rows().clear();
        KitFixture::TearDown();
    }

    // A clip file of the given length under the writable folder; answers its full path.
    std::string clip(const std::string& name, double seconds = 1.0) {
        std::string path = writeFile(name + ".mp3");
        // The length is registered under the full path, the same string that goes into the row's
        // files.
        harness->audio().setClipLength(path, seconds);
        return path;
    }
    // A row of the test table with the default rules.
    static TestRow& rowWithFiles(const std::string& key, std::string files) {
        // An existing key is reused: name and files are overwritten while the other fields keep
        // what an earlier call set.
        TestRow& r = TestTable::rows()[key];
        r.name = key;
        r.files = std::move(files);
        return r;
    }
    // A row whose files are fresh clips named after the given names.
    TestRow& row(const std::string& key, const std::vector<std::string>& names, double seconds = 1.0) {
        // Joins the paths with colons, so two clips give "<path1>:<path2>". A single clip gives
        // the bare path, which lets tests compare the row's files directly with a played or
        // preloaded path.
        std::string files;
        for (const std::string& name : names)
            files += (files.empty() ? "" : ":") + clip(name, seconds);
        return rowWithFiles(key, files);
    }
    // Paths of the recorded starts in call order, background music included; clearCalls on the
    // backend empties this list.
    std::vector<std::string> playedFiles() const {
        std::vector<std::string> out;
        for (const eng::AudioCall& call : harness->audio().callsOf(AudioCallKind::Play))
            out.push_back(call.path);
        return out;
    }
    size_t playCount() const { return harness->audio().callsOf(AudioCallKind::Play).size(); }
    // -1 stands for a key the controller has no record of.
    int state(const std::string& key) const {
        const ConParam* record = sound.findConParam(key);
        return record ? record->state : -1;
    }

    Controller sound;
};

// With four files a free draw repeats the previous one about every fourth time, so 1000 draws
// without a repeat cannot be luck. The last file starts out empty, so the first draw passes
// whatever it is. A row with one file has no alternative and must keep answering it, without
// failing or looping forever.
TEST_F(AudioController, NoRepetitionRandomNeverRepeatsTheLastFile) {
    row("G:four", {"a", "b", "c", "d"});
    row("G:one", {"only"});
    std::string last;
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        std::string file = sound.getSoundFilePath("G:four");
        ASSERT_NE(file, last) << "draw " << i;
        seen.insert(file);
        last = file;
    }
    EXPECT_EQ(seen.size(), 4u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(sound.getSoundFilePath("G:one"), TestTable::rows()["G:one"].files);
}

TEST_F(AudioController, OrderPlaysTheFilesInTurnFromTheFirst) {
    TestRow& r = row("G:order", {"first", "second", "third"});
    r.playMode = "Order";
    // Five requests over three files take positions 0, 1, 2, 0, 1, so the list must wrap to the
    // first file after the third.
    for (int i = 0; i < 5; ++i)
        sound.play("G:order");
    std::vector<std::string> names;
    for (const std::string& path : playedFiles())
        names.push_back(TQUtils::getEffectKeyByFileName(path));
    EXPECT_EQ(names, (std::vector<std::string>{"first", "second", "third", "first", "second"}));
}

TEST_F(AudioController, AnyOtherModeDrawsFreelyAndMayRepeat) {
    row("G:free", {"x", "y"}).playMode = "Random";
    std::set<std::string> seen;
    int repeats = 0;
    std::string last;
    for (int i = 0; i < 200; ++i) {
        std::string file = sound.getSoundFilePath("G:free");
        // Adds 1 when the draw equals the one before. With two files about half of the 200 draws
        // should, so zero repeats would mean the no-repetition rule was applied to this mode too.
        repeats += file == last;
        seen.insert(file);
        last = file;
    }
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_GT(repeats, 0);
    EXPECT_EQ(sound.getSoundFilePath("G:missing"), "");
}

// The clip lasts 5 s, so when it is silent at 0.5 s the 0.3 s limit must have stopped it. The
// check at 0.25 s shows that it was not cut early.
TEST_F(AudioController, TimeLimitCutsTheClipOnTheTick) {
    row("G:short", {"long_clip"}, 5.0).maxTime = 0.3f;
    int id = sound.play("G:short");
    ASSERT_NE(id, -1);
    EXPECT_EQ(state("G:short"), ConParam::Limited);
    harness->advance(0.25);
    EXPECT_TRUE(sound.isPlaying("G:short"));
    EXPECT_TRUE(TQUtils::isEffectPlaying(id));
    harness->advance(0.25);
    EXPECT_FALSE(sound.isPlaying("G:short"));
    EXPECT_FALSE(TQUtils::isEffectPlaying(id)) << "the clip itself lasts 5 s";
    EXPECT_EQ(state("G:short"), ConParam::Finished);
}

TEST_F(AudioController, DelayedKeyStartsLaterAndAnswersItsLastId) {
    TestRow& r = row("G:later", {"later"}, 0.2);
    r.delay = 1.0f;
    // No clip has started yet, so there is no id to answer.
    EXPECT_EQ(sound.play("G:later"), -1);
    EXPECT_EQ(state("G:later"), ConParam::Waiting);
    EXPECT_FALSE(sound.isPlaying("G:later"));
    harness->advance(0.85);
    EXPECT_EQ(playCount(), 0u);
    harness->advance(0.3);
    ASSERT_EQ(playCount(), 1u);
    // Finished means the tick has nothing left to do for the key, not that the sound is over:
    // without a time limit the state goes there straight from the start, while the 0.2 s clip
    // begun at about 1.0 s may still sound at 1.15 s.
    EXPECT_EQ(state("G:later"), ConParam::Finished);
    int first = harness->audio().callsOf(AudioCallKind::Play)[0].id;
    EXPECT_EQ(sound.play("G:later"), first) << "a new request answers the previous start";
}

TEST_F(AudioController, DelayedKeyWithLimitIsCutCountingFromItsStart) {
    TestRow& r = row("G:both", {"both"}, 5.0);
    r.delay = 0.5f;
    r.maxTime = 0.5f;
    sound.play("G:both");
    harness->advance(0.65);
    ASSERT_EQ(playCount(), 1u);
    int id = harness->audio().callsOf(AudioCallKind::Play)[0].id;
    EXPECT_EQ(state("G:both"), ConParam::Limited);
    // Now 0.95 s after the request. A limit counted from the request would have cut the clip at
    // 0.5 s; counted from the start at about 0.5 s it runs to about 1.0 s, so the clip is gone at
    // the next check, 1.35 s.
    harness->advance(0.3);
    EXPECT_TRUE(TQUtils::isEffectPlaying(id)) << "0.3 s after its start";
    harness->advance(0.4);
    EXPECT_FALSE(TQUtils::isEffectPlaying(id));
    EXPECT_EQ(state("G:both"), ConParam::Finished);
}

TEST_F(AudioController, BlockersRefuseUntilTheirClipIsOver) {
    // "limited" blocks while time-limited; "self" blocks itself while its own clip sounds (no limit).
    TestRow& limited = row("G:limited", {"limited"}, 5.0);
    limited.maxTime = 1.0f;
    limited.blockers = "G:limited,G:other";
    row("G:other", {"other"}).blockers = "G:limited";
    row("G:self", {"self"}, 0.5).blockers = "G:self";
    row("G:free", {"free"}).blockers = "G:never_played";

    // Both times count from the first play. "G:limited" has a 5 s clip but a 1 s limit, so it
    // blocks at 0.5 s and no longer at 1.2 s. "G:self" has no limit and blocks for the 0.5 s of
    // its clip: refused at 0.2 s, accepted at 0.6 s.
    struct Case {
        const char* first;
        const char* second;
        double refusedAfter;
        double acceptedAfter;
    } cases[] = {{"G:limited", "G:other", 0.5, 1.2},
                 {"G:limited", "G:limited", 0.5, 1.2},
                 {"G:self", "G:self", 0.2, 0.6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        ASSERT_NE(sound.play(c.first), -1);
        harness->advance(c.refusedAfter);
        size_t before = playCount();
        EXPECT_EQ(sound.play(c.second), -1);
        EXPECT_EQ(playCount(), before) << "a refused key starts nothing";
        harness->advance(c.acceptedAfter - c.refusedAfter);
        EXPECT_NE(sound.play(c.second), -1);
        // The cases share one controller. Without these stops the 1 s clip of "G:other" from the
        // first case would still sound and, being a blocker of "G:limited", refuse the first play
        // of the second case.
        sound.stop(c.first);
        sound.stop(c.second);
    }
    EXPECT_NE(sound.play("G:free"), -1) << "a blocker that never played is ignored";
}

// A paused clip is not over. It is paused right after its start, so 2 s later its whole 1 s is
// still ahead and it refuses; 1.1 s after resuming it has run out and the key plays again.
TEST_F(AudioController, PausedBlockerStillRefuses) {
    row("G:self", {"self"}).blockers = "G:self";
    ASSERT_NE(sound.play("G:self"), -1);
    TQUtils::pauseSound3x();
    harness->advance(2.0);
    EXPECT_EQ(sound.play("G:self"), -1);
    TQUtils::resumeSound();
    harness->advance(1.1);
    EXPECT_NE(sound.play("G:self"), -1);
}

TEST_F(AudioController, SharedFilesArePreloadedOnce) {
    std::string shared = clip("shared"), own = clip("own");
    rowWithFiles("G:a", shared);
    rowWithFiles("G:b", shared + ":" + own);
    rowWithFiles("H:c", shared);
    sound.preload("G");
    sound.preloadOne("H:c");
    sound.preloadOne("G:a");
    sound.preloadOne("G:unknown");
    // Four rows' worth of requests name the shared file, yet it is registered once. "H:c" still
    // gets a record of its own although its file was already loaded, while a key without a row
    // gets none.
    EXPECT_EQ(TQUtils::registeredEffectFiles(), (std::vector<std::string>{shared, own}));
    EXPECT_NE(sound.findConParam("H:c"), nullptr);
    EXPECT_EQ(sound.findConParam("G:unknown"), nullptr);
}

TEST_F(AudioController, MarkAllFinishedKeepsWaitingClipsFromStarting) {
    row("G:later", {"later"}).delay = 0.5f;
    TestRow& limited = row("G:limited", {"limited"}, 0.2);
    limited.maxTime = 3.0f;
    limited.blockers = "G:limited";
    sound.play("G:later");
    sound.play("G:limited");
    sound.markAllFinished();
    // One second is past the 0.5 s delay and the 0.2 s clip but well inside the 3 s limit. The
    // self-blocking key can therefore be accepted below only if its limited state was dropped.
    harness->advance(1.0);
    EXPECT_EQ(playCount(), 1u) << "only the limited clip ever started";
    EXPECT_FALSE(sound.isPlaying("G:limited"));
    EXPECT_NE(sound.play("G:limited"), -1) << "its clip ended and it no longer counts as limited";
}

TEST_F(AudioController, StopEndsTheClipAndIgnoresUnknownKeys) {
    row("G:loop", {"loop"}).loop = true;
    int id = sound.play("G:loop");
    // Twice the 1 s length of the clip, so it still sounds only because it loops.
    harness->advance(2.0);
    EXPECT_TRUE(sound.isPlaying("G:loop"));
    sound.stop("G:loop");
    sound.stop("G:unknown");
    EXPECT_FALSE(sound.isPlaying("G:loop"));
    EXPECT_FALSE(TQUtils::isEffectPlaying(id));
    EXPECT_FALSE(sound.isPlaying("G:unknown"));
}

TEST_F(AudioController, ResetCachesUnloadsEverythingAndPreloadsTheCommonGroupsAgain) {
    std::string common = row("C:one", {"common_one"}).files;
    row("G:later", {"later"}).delay = 0.5f;
    sound.preloadCommon({"C"});
    sound.preload("G");
    int id = sound.play("C:one");
    sound.play("G:later");
    // Drops the calls made so far, so the two unloads counted below belong to the reset, and the
    // start of "C:one" does not show up in the final check for no plays.
    harness->audio().clearCalls();
    sound.resetCaches();
    EXPECT_FALSE(TQUtils::isEffectPlaying(id));
    // Groups given to preloadCommon are remembered and loaded again; the group given to preload is
    // not, so its file stays unloaded.
    EXPECT_EQ(TQUtils::registeredEffectFiles(), std::vector<std::string>{common});
    EXPECT_EQ(harness->audio().callsOf(AudioCallKind::Unload).size(), 2u);
    EXPECT_EQ(sound.findConParam("G:later"), nullptr);
    harness->advance(1.0);
    EXPECT_TRUE(harness->audio().callsOf(AudioCallKind::Play).empty()) << "the waiting clip was forgotten";
}

TEST_F(AudioController, BackgroundMusicUsesTheRowsFileAndVolume) {
    TestRow& r = row("M:theme", {"theme"});
    r.volume = 0.5f;
    sound.playBackgroundMusic("M:theme");
    int music = TQUtils::getBackgroundMusicId();
    ASSERT_NE(music, -1);
    EXPECT_FLOAT_EQ(*harness->audio().clipVolume(music), 0.5f);
    EXPECT_EQ(playedFiles(), std::vector<std::string>{r.files});
    // A key without a row leaves the current music running instead of stopping it.
    sound.playBackgroundMusic("M:none");
    EXPECT_EQ(TQUtils::getBackgroundMusicId(), music);
}

TEST_F(AudioController, UnknownKeysAreSilentAndSaidOnce) {
    EXPECT_EQ(sound.play("G:none"), -1);
    // The longer argument form goes with the same key, so the single log line counted below holds
    // across both forms.
    EXPECT_EQ(sound.play("G:none", 1, 0, false, nullptr, 1), -1);
    EXPECT_EQ(playCount(), 0u);
    int said = 0;
    for (const eng::LogLine& line : eng::logLines())
        said += line.message.find("G:none") != std::string::npos;
    EXPECT_EQ(said, 1);
}

// A play must check the scheduler itself: a flag remembering the first scheduling would be stale
// after the director's reset, and the waiting clip would never start. The two requests for the
// waiting key still give one start.
TEST_F(AudioController, TickIsScheduledAgainAfterTheEngineDropsItAndGoesWithTheController) {
    row("G:later", {"later"}).delay = 0.3f;
    eng::Scheduler& scheduler = eng::Director::getInstance().getScheduler();
    sound.play("G:later");
    EXPECT_TRUE(scheduler.isScheduled(Controller::kTickKey, &sound));
    eng::Director::getInstance().reset();  // drops every schedule, as between test cases
    sound.play("G:later");
    harness->advance(0.5);
    EXPECT_EQ(playCount(), 1u);

    auto* other = new Controller();
    other->play("G:later");
    EXPECT_TRUE(scheduler.isScheduled(Controller::kTickKey, other));
    // The address is kept only to ask the scheduler about it; release gives up the last reference,
    // so the object must not be used afterwards.
    const void* gone = other;
    other->release();
    EXPECT_FALSE(scheduler.isScheduled(Controller::kTickKey, gone));
}

TEST(HXSplit, CutsAtEverySeparatorKeepingEmptyPieces) {
    struct Case {
        std::string text, separator;
        std::vector<std::string> pieces;
    } cases[] = {
        {"a:b:c", ":", {"a", "b", "c"}},
        {"", ":", {""}},
        {"a:", ":", {"a", ""}},
        {":a", ":", {"", "a"}},
        {"a,,b", ",", {"a", "", "b"}},
        {"a::b", "::", {"a", "b"}},
        {"a:b", "", {"a:b"}},
    };
    for (const Case& c : cases) {
        // The output starts with an entry to show that split appends and does not clear. Empty
        // pieces are kept, so "a,,b" gives three, empty text gives one empty piece, and an empty
        // separator leaves the text whole.
        std::vector<std::string> out{"kept"};
        hx::split(c.text, c.separator, out);
        std::vector<std::string> expected{"kept"};
        expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(out, expected) << '"' << c.text << '"';
    }
}

}  // namespace

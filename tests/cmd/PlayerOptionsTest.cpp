// The player's command line, read as a new user would write it: numbers, paths relative to the shell's
// folder, --help, and the one-line refusals of an asset folder or touch script that is not there. The last
// test runs the player itself for what only its exit code and output show.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cmd/mivel/PlayerOptions.h"
#include "tests/support/TempDir.h"

namespace {

// Parses the arguments after the program name.
bool parse(PlayerOptions& options, std::vector<std::string> args) {
    // Stands in for argv[0], the program name that main would receive.
    args.insert(args.begin(), "mivel");
    // The pointers are taken only after the insert, which may move the strings. They point into
    // args, a by-value copy that lives until parse returns.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    return options.parse(int(argv.size()), argv.data());
}

// Runs in `folder` for the life of the guard.
class InFolder {
public:
    // previous_ is filled before the body changes folder, so it holds the folder to go back to.
    explicit InFolder(const std::string& folder) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    // The current folder belongs to the whole process, so leaving it changed would alter how later
    // tests resolve relative paths.
    ~InFolder() { std::filesystem::current_path(previous_); }

private:
    std::filesystem::path previous_;
};

// Besides signs, letters and trailing characters, the table covers an empty value, a value left
// out and one too large for a 32-bit int. Zero is allowed for --frames but not for
// --screenshot-every.
TEST(PlayerOptions, CountsMustBeWholeNumbersInRange) {
    struct Case {
        std::vector<std::string> args;
        bool accepted;
    } cases[] = {
        {{"--frames", "120"}, true},
        {{"--frames", "0"}, true},
        {{"--frames", "-5"}, false},
        {{"--frames", "abc"}, false},
        {{"--frames", "12x"}, false},
        {{"--frames", ""}, false},
        {{"--frames"}, false},
        {{"--screenshot-every", "0"}, false},
        {{"--screenshot-every", "30"}, true},
        {{"--frames", "99999999999"}, false},
        {{"--bogus"}, false},
    };
    for (const Case& c : cases) {
        // Fresh options for each case, so nothing accepted earlier can carry over.
        PlayerOptions options;
        // A case may hold the option alone, so the message looks for a second argument before
        // printing it.
        EXPECT_EQ(parse(options, c.args), c.accepted)
            << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "");
    }
    PlayerOptions options;
    ASSERT_TRUE(parse(options, {"--frames", "120", "--screenshot-every", "30", "--scene", "ocean"}));
    EXPECT_EQ(options.frames, 120);
    EXPECT_EQ(options.screenshotEvery, 30);
    EXPECT_EQ(options.scene, "ocean");
}

// The table above shows "--frames abc" refused by itself, so success here means that nothing after
// --help was read.
TEST(PlayerOptions, HelpStopsReadingTheRest) {
    PlayerOptions options;
    ASSERT_TRUE(parse(options, {"--help", "--frames", "abc"}));
    EXPECT_TRUE(options.help);
}

TEST(PlayerOptions, PathsAreRelativeToTheCurrentFolder) {
    eng::testing::TempDir dir;
    // Declared after dir and so destroyed before it: the process has left the folder by the time
    // dir goes.
    InFolder here(dir.path());
    PlayerOptions options;
    ASSERT_TRUE(parse(options, {"--assets", "pack", "--replay", "some/file.jsonl", "--record", "out.jsonl",
                                "--screenshots", "shots"}));
    // Read back from the system rather than taken from dir, because the current path comes back
    // with symbolic links resolved and may be spelled differently.
    std::string cwd = std::filesystem::current_path().string();
    // Only the asset folder gains a closing slash; the other paths are joined to the current
    // folder as they are.
    EXPECT_EQ(options.assets, cwd + "/pack/");
    EXPECT_EQ(options.replay, cwd + "/some/file.jsonl");
    EXPECT_EQ(options.record, cwd + "/out.jsonl");
    EXPECT_EQ(options.screenshots, cwd + "/shots");
    // An absolute path is not joined to the current folder, and a second parse into the same
    // options replaces the first value.
    ASSERT_TRUE(parse(options, {"--assets", "/abs/pack"}));
    EXPECT_EQ(options.assets, "/abs/pack/");
}

// parse accepts every one of these; whether the paths exist is a separate question that missing()
// answers, with an empty string when all is there. A plain file given as the asset folder has its
// own message, while a folder given as a touch script counts as absent.
TEST(PlayerOptions, WhatIsMissingIsSaidInOneLine) {
    eng::testing::TempDir dir;
    dir.write("pack/game/json/welcome.json", "{}");
    dir.write("touches.jsonl", "");
    dir.write("afile", "x");
    // In the expected texts, / binds tighter than +, so each path is joined before it is added to
    // the message.
    struct Case {
        std::vector<std::string> args;
        std::string missing;
    } cases[] = {
        {{"--assets", dir / "pack"}, ""},
        {{"--assets", dir / "pack", "--replay", dir / "touches.jsonl"}, ""},
        {{"--assets", dir / "nowhere"}, "mivel: there is no asset folder " + dir / "nowhere"},
        {{"--assets", dir / "afile"}, "mivel: " + dir / "afile" + " is not a folder of assets"},
        {{"--assets", dir / "pack", "--replay", dir / "none.jsonl"},
         "mivel: there is no touch script " + dir / "none.jsonl"},
        {{"--assets", dir / "pack", "--replay", dir / "pack"},
         "mivel: there is no touch script " + dir / "pack"},
    };
    for (const Case& c : cases) {
        PlayerOptions options;
        ASSERT_TRUE(parse(options, c.args));
        EXPECT_EQ(options.missing(), c.missing);
    }
}

struct PlayerRun {
    int status;
    std::string out, err;
};

// The player with `args`, its output and error output kept apart.
PlayerRun runPlayer(const std::string& args) {
    // Holds the two output files and has to outlive the reads below.
    eng::testing::TempDir dir;
    // The line goes through the shell, which splits args at spaces and does the two redirections.
    std::string command = std::string(MIVEL_PLAYER) + " " + args + " >" + dir / "out" + " 2>" + dir / "err";
    PlayerRun run;
    int status = std::system(command.c_str());
    // system() returns a packed wait status, in which exit code 2 is usually 512, so the code has
    // to be unpacked. If the command did not exit normally, -1 matches none of the codes the tests
    // expect.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    auto read = [](const std::string& path) {
        std::string text;
        // A file that cannot be opened reads as empty text.
        if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
            std::array<char, 4096> buffer;
            // Appends exactly the n bytes read, so a short last block adds nothing stale from the
            // buffer.
            for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), f)) > 0;)
                text.append(buffer.data(), n);
            std::fclose(f);
        }
        return text;
    };
    run.out = read(dir / "out");
    run.err = read(dir / "err");
    return run;
}

// The exit codes tell the outcomes apart: 0 for help, 1 for a pack or script that is not there, 2
// for an argument the player cannot use.
TEST(Player, AnswersHelpAndRefusesWhatIsNotThere) {
    PlayerRun help = runPlayer("--help");
    EXPECT_EQ(help.status, 0);
    // rfind with position 0 can match only at the very start, so this checks the first words and
    // leaves the rest of the help text free to change.
    EXPECT_EQ(help.out.rfind("usage: mivel", 0), 0u) << help.out;
    EXPECT_EQ(help.err, "");

    PlayerRun noPack = runPlayer("--headless --assets /nonexistent/pack");
    EXPECT_EQ(noPack.status, 1);
    EXPECT_EQ(noPack.err, "mivel: there is no asset folder /nonexistent/pack\n");

    eng::testing::TempDir dir;
    // The pack has to exist here, or the refusal would be about the asset folder and not the
    // script.
    dir.write("pack/game/json/welcome.json", "{}");
    PlayerRun noScript = runPlayer("--headless --assets " + dir / "pack" + " --replay " + dir / "none.jsonl");
    EXPECT_EQ(noScript.status, 1);
    EXPECT_EQ(noScript.err, "mivel: there is no touch script " + dir / "none.jsonl" + "\n");

    PlayerRun badScene = runPlayer("--headless --scene nosuch");
    EXPECT_EQ(badScene.status, 2);
    // Compared only up to the first scene name, so adding scenes does not break the test.
    EXPECT_EQ(badScene.err.rfind("mivel: no scene 'nosuch' (scenes: welcome, ", 0), 0u) << badScene.err;
    // "ocean" is a scene the player knows, so the missing pack is what stops it, with status 1
    // rather than 2.
    PlayerRun sceneNoPack = runPlayer("--headless --scene ocean --assets /nonexistent/pack");
    EXPECT_EQ(sceneNoPack.status, 1) << "a scene is no reason to play without the pack";
    EXPECT_EQ(sceneNoPack.err, "mivel: there is no asset folder /nonexistent/pack\n");

    PlayerRun badCount = runPlayer("--frames abc");
    EXPECT_EQ(badCount.status, 2);
    EXPECT_EQ(badCount.err.rfind("mivel: --frames takes a whole number of at least 0, not 'abc'\n", 0), 0u)
        << badCount.err;
}

}  // namespace

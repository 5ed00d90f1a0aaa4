// The game started on a scrambled copy of the sample pack, as shipped: every asset must reach it restored.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/GameApp.h"
#include "app/GameManager.h"
#include "framework/HXDecryptFileUtils.h"
#include "framework/HXScrambleCodec.h"
#include "framework/HXScrambleSettings.h"
#include "kit/TQUtils.h"
#include "platform/engine/data/FileUtils.h"
#include "platform/engine/data/Json.h"
#include "tests/support/Harness.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Copies the sample pack with every file scrambled, as a shipped pack would be.
void scrambleTree(const fs::path& from, const fs::path& to, const HXScrambleCodec& codec) {
    // The walk also yields folders, which the next line skips; a folder with no file in it is
    // therefore not copied.
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        if (!entry.is_regular_file()) continue;
        // Keeps each file's path relative to the pack, so game/json/loading.json is found under
        // the same name in the copy.
        fs::path target = to / fs::relative(entry.path(), from);
        // An output stream does not create missing folders, so the parent must exist before the
        // file is opened.
        fs::create_directories(target.parent_path());
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra parentheses around the first iterator keep this from being read as a function
        // declaration; the empty braces are the end-of-stream iterator.
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        // Encodes in place, so the data and size written below are those of the scrambled bytes.
        codec.encode(bytes);
        std::ofstream(target, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
}

TEST(ScrambledPack, TheGameStartsAndReadsItsAssetsRestored) {
    fs::path pack = fs::path(MIVEL_BINARY_DIR) / "assets";
    if (!fs::exists(pack / "game/json/loading.json")) GTEST_SKIP() << "the sample pack has not been built";
    std::string error;
    auto codec = HXScrambleCodec::create(HXScrambleSettings::builtIn(), error);
    ASSERT_TRUE(codec) << error;
    eng::testing::TempDir scrambled;
    // The folder is declared before the app and the harness, so it is destroyed after them and the
    // files stay there while the game runs.
    scrambleTree(pack, scrambled.path(), *codec);

    GameApp app;  // installs the unscrambler before anything is read
    mivel::test::Harness h(&app, {}, scrambled.path());
    EXPECT_FALSE(h.logged("not a playable sound file")) << "the launch preloads every sound, restored";
    EXPECT_FALSE(h.logged("Not found sound file"));

    auto raw = eng::FileUtils::getInstance().getDataFromFile("game/json/loading.json");
    ASSERT_TRUE(raw);
    std::string text(raw->begin(), raw->end());
    EXPECT_TRUE(eng::JsonDocument::parse(text, "loading.json")) << "the reader sees the restored file";
    // The unscrambler is reached through a shared instance rather than owned by this test, so it
    // is switched off explicitly at the end.
    HXDecryptFileUtils::getInstance().setDecryptDisabled();
}

}  // namespace

// The language setting: the name table, the saved key against the device language, and the sound table built
// again only when the language name changes.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/ConfigDataTemplate.h"
#include "app/ConfigLanguageSetting.h"
#include "app/SoundTemplate.h"
#include "platform/android/DeviceSide.h"
#include "platform/engine/data/UserDefaults.h"
#include "platform/engine/scene/Application.h"
#include "tests/support/Harness.h"

namespace {

using eng::LanguageType;
using SoundTable = ConfigDataTemplate<SoundTemplate>;

// One harness is built for each test and torn down after it, so a language saved by one test is
// gone when the next begins. Inside a test the store lives on, and both longer tests depend on
// that.
class LanguageSetting : public ::testing::Test {
protected:
    void SetUp() override { harness = std::make_unique<mivel::test::Harness>(); }
    void TearDown() override { harness.reset(); }
    std::unique_ptr<mivel::test::Harness> harness;
};

TEST_F(LanguageSetting, NamesByLanguageValue) {
    struct Case {
        int value;
        const char* name;
    } cases[] = {{0, "English"}, {1, "Chinese"},  {2, "French"},     {3, "Italian"},
                 {4, "German"},  {5, "Spanish"},  {6, "Default"},    {7, "Russian"},
                 {8, "Korean"},  {9, "Japanese"}, {10, "Hungarian"}, {11, "Portuguese"},
                 {12, "Arabic"}, {13, "Default"}, {99, "Default"},   {-2, "Default"}};
    for (const Case& c : cases)
        EXPECT_EQ(ConfigLanguageSetting::calcLanguageName(LanguageType(c.value)), c.name) << c.value;
}

TEST_F(LanguageSetting, FollowsTheDeviceUntilALanguageIsSaved) {
    // With nothing saved, the device's value is taken as it stands. A saved 2 beats Korean and
    // gives French. A saved 99 is accepted although the name table has no entry for it, so its
    // name is Default. A saved -1 counts as nothing saved, and Japanese comes from the device.
    struct Case {
        LanguageType device;
        std::optional<int> saved;
        LanguageType expected;
        const char* name;
    } cases[] = {
        // Nothing saved first: the store starts empty.
        {LanguageType::Dutch, std::nullopt, LanguageType::Dutch, "Default"},
        {LanguageType::Korean, std::nullopt, LanguageType::Korean, "Korean"},
        {LanguageType::Korean, 2, LanguageType::French, "French"},
        {LanguageType::German, 99, LanguageType(99), "Default"},
        {LanguageType::Japanese, -1, LanguageType::Japanese, "Japanese"},
    };
    // The rows share one store, so a saved key stays for the rows after it. That is why the rows
    // without a saved value must come first, and why the last row writes -1 over the 99 before it.
    for (const Case& c : cases) {
        // The device and the key must be in place before instance() is called, because the setting
        // takes its language from them.
        device::DeviceSide::install({.language = c.device});
        if (c.saved)
            eng::UserDefaults::getInstance().setIntegerForKey(ConfigLanguageSetting::kSavedKey, *c.saved);
        ConfigLanguageSetting* setting = ConfigLanguageSetting::instance();
        EXPECT_EQ(setting->getCurLanguage(), c.expected) << c.name;
        EXPECT_EQ(setting->getCurLanguageName(), c.name);
        // Released in each row so that the next instance() works out the language again instead of
        // returning the object from this row.
        ConfigLanguageSetting::release();
        device::DeviceSide::uninstall();
    }
}

TEST_F(LanguageSetting, SetLanguageIsSavedAndRebuildsTheSoundTableOnlyWhenTheNameChanges) {
    eng::Application::setCurrentLanguage(LanguageType::English);
    // This look-up makes sure the table exists before its builds are counted. Otherwise a first
    // build could be mistaken for one caused by the language change.
    ASSERT_NE(SoundTable::Tem("Common:button"), nullptr);
    unsigned builds = SoundTable::buildCount();

    ConfigLanguageSetting::instance()->setCurLanguage(LanguageType::Dutch);
    // The look-up comes before the count is read, so a table that is rebuilt on its next use is
    // counted too. English to Dutch changes the name from English to Default, which is one build.
    EXPECT_NE(SoundTable::Tem("Common:button"), nullptr);
    EXPECT_EQ(SoundTable::buildCount(), builds + 1);
    EXPECT_EQ(SoundTable::size(), 211u);
    ConfigLanguageSetting::instance()->setCurLanguage(LanguageType(99));
    SoundTable::Tem("Common:button");
    EXPECT_EQ(SoundTable::buildCount(), builds + 1) << "Dutch and 99 share the name Default";

    // Restarting the store and releasing the setting go together: without the release, the value
    // could come from the object still in memory and prove nothing about what was saved.
    harness->restartStore();
    ConfigLanguageSetting::release();
    EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguage(), LanguageType(99))
        << "read back after a restart";
    EXPECT_EQ(eng::UserDefaults::getInstance().getIntegerForKey(ConfigLanguageSetting::kSavedKey), 99);
}

}  // namespace

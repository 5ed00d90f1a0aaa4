// The registries as JSON (`mivel --list-needs`, which the sample-pack generator reads): each need once with
// its kind, the shell's look-ups, the whole sound table with its rules as the game holds them, and names that
// need escaping.
#include "app/NeedsList.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "app/SoundTemplate.h"
#include "kit/TQHandles.h"
#include "platform/engine/data/Json.h"

namespace {

// The list is produced and parsed again on each call, so a test sees what is registered at that
// moment. A parse error is reported here with its text, and the caller must still stop on null
// before using the document.
std::unique_ptr<eng::JsonDocument> parsedList() {
    std::string error;
    auto doc = eng::JsonDocument::parse(needs::listJson(), "needs", &error);
    EXPECT_NE(doc, nullptr) << error;
    return doc;
}

// The entry of the array whose members have the given texts; null when none does.
const eng::JsonValue* entryWith(const eng::JsonValue& array,
                                std::initializer_list<std::pair<const char*, std::string>> members) {
    // The first entry that matches all the given members is returned. Members that are not named
    // are ignored, so a test states just the ones it cares about.
    for (const eng::JsonValue* entry : array) {
        bool all = true;
        for (const auto& [key, text] : members)
            all = all && entry->getString(key) == text;
        if (all) return entry;
    }
    return nullptr;
}

TEST(NeedsList, ListsEachNeedOnceWithItsKind) {
    auto doc = parsedList();
    ASSERT_NE(doc, nullptr);
    const eng::JsonValue& root = doc->root();
    // The missing-array check has to be fatal, because the code below dereferences these pointers.
    for (const char* key : {"files", "nodes", "animations", "skins", "soundKeys", "soundTable"})
        ASSERT_NE(root.getArray(key), nullptr) << key;

    const eng::JsonValue& files = *root.getArray("files");
    std::set<std::string> seen;
    for (const auto& f : files)
        EXPECT_TRUE(seen.insert(f->getString("file")).second) << f->getString("file");
    EXPECT_NE(entryWith(files, {{"file", "game/json/welcome.json"}, {"kind", "layout"}}), nullptr);
    EXPECT_NE(entryWith(files, {{"file", "button/snapshot/photos_selected.png"}, {"kind", "image"}}),
              nullptr);
    EXPECT_NE(entryWith(files, {{"file", "base/none.png"}, {"kind", "image"}}), nullptr) << "the kit's own";

    EXPECT_NE(entryWith(*root.getArray("nodes"),
                        {{"layout", "game/json/welcome.json"}, {"node", "start"}, {"kind", "button"}}),
              nullptr);
    EXPECT_NE(entryWith(*root.getArray("nodes"),
                        {{"layout", "game/json/infoDialog.json"}, {"node", "rateUs"}, {"kind", "button"}}),
              nullptr);
    EXPECT_NE(entryWith(*root.getArray("animations"), {{"of", "layout skeleton"},
                                                       {"file", "game/json/welcome.json"},
                                                       {"name", "aniShouye02"},
                                                       {"node", "ani"}}),
              nullptr);
    EXPECT_NE(entryWith(*root.getArray("animations"),
                        {{"of", "layout"}, {"file", "game/json/loading.json"}, {"name", "aniLoading"}}),
              nullptr);
    // Bones and slots are not among the keys checked at the top, so they get their own fatal
    // checks before they are dereferenced.
    ASSERT_NE(root.getArray("bones"), nullptr);
    ASSERT_NE(root.getArray("slots"), nullptr);
    EXPECT_NE(entryWith(*root.getArray("bones"),
                        {{"file", "game/skeleton/chuan/chuan/chuan01"}, {"name", "cargo03"}}),
              nullptr);
    EXPECT_NE(entryWith(*root.getArray("slots"),
                        {{"file", "game/skeleton/chuan/chuan/chuan08-1"}, {"name", "box"}}),
              nullptr);

    std::set<std::string> keys;
    for (const auto& k : *root.getArray("soundKeys"))
        EXPECT_TRUE(keys.insert(k->asString()).second);
    EXPECT_TRUE(keys.count("Common:button") && keys.count("BGM:P007"));
}

TEST(NeedsList, CarriesTheSoundTableWithItsRules) {
    auto doc = parsedList();
    ASSERT_NE(doc, nullptr);
    const eng::JsonValue& table = *doc->root().getArray("soundTable");
    std::vector<SoundTemplate> rows = SoundTemplate::tableRows();
    // Equal sizes are required before the loop, since it uses one index for both lists. The check
    // is fatal so that at(i) cannot run past the end of the shorter one.
    ASSERT_EQ(table.size(), rows.size());
    // The fixed number catches a row lost from the table itself, which comparing the list with the
    // table would miss. A change in the number of sounds has to be made here and in the language
    // setting test.
    ASSERT_EQ(table.size(), 211u);
    // Rows are compared position by position, so the list must also keep the order of the table.
    for (size_t i = 0; i < rows.size(); ++i) {
        const eng::JsonValue& row = *table.at(i);
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(row.getString("key"), rows[i].name);
        // The table holds its file names in one text with colons between them, while the list has
        // an array. Joining the array again, so that a.mp3 and b.mp3 become a.mp3:b.mp3, checks
        // the names and their order together.
        std::string files;
        for (const auto& f : *row.getArray("files"))
            files += (files.empty() ? "" : ":") + f->asString();
        EXPECT_EQ(files, rows[i].files);
        // Exact equality of floats is intended: the text in the list must read back as the very
        // same value.
        EXPECT_EQ(row.getFloat("maxTime"), rows[i].maxTime);
        EXPECT_EQ(row.getFloat("delay"), rows[i].delay);
        EXPECT_EQ(row.getBool("loop"), rows[i].loop);
        // Blockers are joined in the same way but with commas. A row without blockers gives an
        // empty text on both sides.
        std::string blockers;
        for (const auto& b : *row.getArray("blockers"))
            blockers += (blockers.empty() ? "" : ",") + b->asString();
        EXPECT_EQ(blockers, rows[i].blockers);
    }
    // Written as the shortest text that reads back, so the generator sees 0.3 and not 0.300000012.
    EXPECT_NE(needs::listJson().find("\"key\": \"Common:put\", \"files\": [\"sound/Common_put.mp3\"], "
                                     "\"maxTime\": 0.3, "),
              std::string::npos);
}

// A quote, a backslash and a tab cannot stand as they are inside a JSON string. If one were
// written unescaped, the parse would fail or the name would come back changed.
TEST(NeedsList, NamesThatNeedEscapingReadBack) {
    const std::string odd = "odd \"quoted\" back\\slash\ttab.png";
    // Constructing the handle is what puts the name on the list; no such picture needs to exist.
    // It stays in scope until the list has been read.
    TQFile file(odd.c_str(), TQAssetKind::Image);
    auto doc = parsedList();
    ASSERT_NE(doc, nullptr);
    EXPECT_NE(entryWith(*doc->root().getArray("files"), {{"file", odd}}), nullptr);
}

}  // namespace

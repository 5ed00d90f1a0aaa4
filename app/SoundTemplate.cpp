// The sound table: every key the game plays, with its files and playing rules.
//
// Files are written as bare names under "sound/": a name without an extension is an MP3, so "button" is
// "sound/button.mp3" and "camera.wav" is "sound/camera.wav". Rows that name the key among their own blockers
// cannot start again while their last clip sounds.
#include "app/SoundTemplate.h"

#include <set>

#include "framework/HXSplit.h"

namespace {

// One line of the table, filled by position. Fields left out at the end keep the defaults below,
// but none can be skipped in the middle: a row that only needs a delay still writes the 0 for
// maxTime, as in {"P005:sfx_01", "P005_sfx_01", 0, 0.5f}.
struct Row {
    const char* key;
    // Must not hold a path or a "sound/" prefix, because soundFile puts the folder in front of
    // each name.
    const char* files;  // bare names joined by ":"
    // Each row here that sets a maxTime also has a blocker list, but not the other way round:
    // "Common:words" blocks itself with maxTime 0.
    float maxTime = 0;
    // Independent of maxTime: "P004:sfx_04" sets both, with maxTime 1 and delay 0.6, while the
    // other delayed rows leave maxTime at 0.
    float delay = 0;
    // The rows that set this keep maxTime and delay at 0, so true is the fifth value, as in
    // {"BGM:ocean", "background_ocean", 0, 0, true}.
    bool loop = false;
    // Full keys joined by ",", not by ":" as in files, because a key has a ":" of its own:
    // splitting "Common:hi_boy" at the colon would tear it apart. No spaces are written around the
    // comma.
    const char* blockers = "";
};

// The four words of praise a mini-game picks from.
constexpr const char* kPraise = "voice00_A_welldone:voice00_A_great:voice00_A_good:voice00_A_nice";
// Shared by "Common:seagull" and "Sea:sfx_16", so a change here alters both keys. tableFiles still
// lists the three files once.
constexpr const char* kSeagulls = "seagull01:seagull02:seagull03";
// A greeting of one voice waits for both greetings of that voice.
constexpr const char* kBoyGreetings = "Common:happy_boy,Common:hi_boy";
// Both girl greetings use this list, so each names itself as well as the other. A third greeting
// for this voice would need its key added here and this list in its own row.
constexpr const char* kGirlGreetings = "Common:hi_girl,Common:happy_girl";

// clang-format off
const Row kRows[] = {
    // Common
    {"Common:button", "button"},
    {"Common:button2", "button2"},
    {"Common:popup", "popup"},
    {"Common:close", "close"},
    {"Common:camera", "camera.wav"},
    {"Common:back", "back"},
    {"Common:click", "Common_click"},
    {"Common:win", "Common_win"},
    {"Common:finish", "over"},
    {"Common:put", "Common_put", 0.3f, 0, false, "Common:put"},
    {"Common:whistle", "Common_whistle"},
    {"Common:happy_boy", "voice00_boy_haha_01:voice00_girl_boy_02", 1, 0, false, kBoyGreetings},
    {"Common:happy_girl", "voice00_girl_haha_01:voice00_girl_haha_02", 1, 0, false, kGirlGreetings},
    {"Common:hi_boy", "voice00_boy_hi_01:voice00_boy_hi_02", 1, 0, false, kBoyGreetings},
    {"Common:hi_girl", "voice00_girl_hi_01:voice00_girl_hi_02", 1, 0, false, kGirlGreetings},
    {"Common:words", "words", 0, 0, false, "Common:words"},
    {"Common:fish", "fish"},
    {"Common:bubble1", "Common_bubblesmall", 0.52f, 0, false, "Common:bubble1"},
    {"Common:mind", "mind"},
    {"Common:voice09_boy", "voice09_boy:voice09_girl"},
    {"Common:voice09_girl", "laugh", 0, 3},
    {"Common:voice10_boy", "voice10_boy"},
    {"Common:voice10_girl", "voice10_girl"},
    {"Common:voice11_boy", "voice11_boy"},
    {"Common:voice11_girl", "voice11_girl"},
    {"Common:voice12_girl", "voice00_heavy"},
    {"Common:seagull", kSeagulls},
    // BGM
    {"BGM:welcome", "background1"},
    {"BGM:main", "background2"},
    {"BGM:DecorateShip", "background2"},
    {"BGM:SelectShip", "background1"},
    {"BGM:select", "background1"},
    {"BGM:P001", "background2"},
    {"BGM:P002", "background2"},
    {"BGM:P003", "background3"},
    {"BGM:P004", "background2"},
    {"BGM:P005", "background2"},
    {"BGM:P006", "background3"},
    {"BGM:P007", "background2"},
    {"BGM:P008", "background2"},
    {"BGM:P009", "background2"},
    {"BGM:P010", "background2"},
    {"BGM:ocean", "background_ocean", 0, 0, true},
    {"BGM:beach", "background_beach", 0, 0, true},
    {"BGM:underwater", "background_underwater", 0, 0, true},
    // Sea
    {"Sea:sfx_01", "background_ocean"},
    {"Sea:sfx_02", "sea_sfx_wave1"},
    {"Sea:sfx_03", "sea_sfx_03"},
    {"Sea:sfx_04", "sea_sfx_04"},
    {"Sea:sfx_05", "sea_sfx_05"},
    {"Sea:sfx_06", "sea_sfx_06"},
    {"Sea:sfx_07", "sea_sfx_07"},
    {"Sea:sfx_08", "sea_sfx_dolphin"},
    {"Sea:sfx_09", "sea_sfx_dolphin"},
    {"Sea:sfx_10", "sea_sfx_10"},
    {"Sea:sfx_11", "sea_sfx_11"},
    {"Sea:sfx_12", "sea_sfx_12"},
    {"Sea:sfx_13", "sea_sfx_13", 0, 0.5f},
    {"Sea:sfx_14", "sea_sfx_14", 0, 0.3f},
    {"Sea:sfx_15", "sea_sfx_15"},
    {"Sea:sfx_16", kSeagulls},
    {"Sea:voice01", "voice18_boy:voice18_girl"},
    {"Sea:voice02_boy", "voice00_boy_hi_01"},
    {"Sea:voice02_girl", "voice00_girl_hi_01:voice00_girl_hi_02"},
    {"Sea:voice03", "voice00_B_hi"},
    {"Sea:voice04_boy", "voice00_P3_boy"},
    {"Sea:voice04_girl", "voice00_P3_girl"},
    {"Sea:voice05_boy", "voice00_P6_boy"},
    {"Sea:voice05_girl", "voice00_P6_girl"},
    {"Sea:voice06_no", "voice00_A_ohno", 2, 0, false, "Sea:voice06_no"},
    {"Sea:voice07_home", "voice00_home"},
    {"Sea:voice_P4", "voice00_P4"},
    {"Sea:voice_P7", "voice00_P7"},
    {"Sea:voice_P8", "voice00_P8"},
    {"Sea:voice_P9", "voice00_P9"},
    {"Sea:voice_P10", "voice00_P10"},
    // P001
    {"P001:sfx_01", "click", 0.5f, 0, false, "P001:sfx_01"},
    {"P001:sfx_02", "pet_safe"},
    {"P001:sfx_03", "Common_whistle"},
    {"P001:voice01_boy", "voice13_boy"},
    {"P001:voice01_girl", "voice13_girl"},
    {"P001:voice02_boy", "voice19_boy"},
    {"P001:voice02_girl", "voice19_girl"},
    {"P001:voice03_boy", "voice00_boy_yeah"},
    {"P001:voice03_girl", "voice00_girl_yeah"},
    // P002
    {"P002:sfx_01", "click", 0.5f, 0, false, "P002:sfx_01"},
    {"P002:sfx_02", "get"},
    {"P002:sfx_03", "Common_whistle"},
    {"P002:voice01_boy", "voice14_boy:voice15_boy"},
    {"P002:voice01_girl", "voice14_girl:voice15_girl"},
    {"P002:voice02_boy", "voice19_boy"},
    {"P002:voice02_girl", "voice19_girl"},
    {"P002:voice03_boy", "voice00_boy_yeah"},
    {"P002:voice03_girl", "voice00_girl_yeah"},
    // P003
    {"P003:sfx_01", "thunder"},
    {"P003:sfx_02", "P003_sfx_02", 0.7f, 0, false, "P003:sfx_02"},
    {"P003:sfx_03", "background_rain"},
    {"P003:sfx_04", "finish_C"},
    {"P003:sfx_05", "P003_sfx_05", 0, 0.5f},
    {"P003:voice01_boy", "voice01_boy"},
    {"P003:voice01_girl", "voice01_girl"},
    {"P003:voice02_boy", kPraise},
    {"P003:voice02_girl", kPraise},
    {"P003:voice03_boy", "voice00_boy_yeah"},
    {"P003:voice03_girl", "voice00_girl_yeah"},
    {"P003:voice04_boy", "voice17_boy", 2, 0, false, "P003:voice04_boy"},
    {"P003:voice04_girl", "voice17_girl", 2, 0, false, "P003:voice04_girl"},
    {"P003:voice05", "voice00_A_ohno"},
    // P004
    {"P004:sfx_01", "P004_sfx_01"},
    {"P004:sfx_02", "P004_sfx_02"},
    {"P004:sfx_04", "P004_sfx_04", 1, 0.6f, false, "P004:sfx_04"},
    {"P004:voice01_boy", "voice02_boy"},
    {"P004:voice01_girl", "voice02_girl"},
    {"P004:voice02_boy", kPraise},
    {"P004:voice02_girl", kPraise},
    // P005
    {"P005:sfx_01", "P005_sfx_01", 0, 0.5f},
    {"P005:sfx_02", "P005_sfx_02"},
    {"P005:sfx_03", "P005_sfx_03"},
    {"P005:sfx_05", "pet_safe"},
    {"P005:voice01_boy", "voice16_boy"},
    {"P005:voice01_girl", "voice16_girl"},
    {"P005:voice02_boy", "voice18_boy"},
    {"P005:voice02_girl", "voice18_girl"},
    {"P005:voice03_boy", "voice19_boy"},
    {"P005:voice03_girl", "voice19_girl"},
    {"P005:voice04_boy", "voice00_boy_yeah"},
    {"P005:voice04_girl", "voice00_girl_yeah"},
    {"P005:voice05_boy", "voice03_boy"},
    {"P005:voice05_girl", "voice03_girl"},
    // P006
    {"P006:sfx_01", "P006_sfx_01"},
    {"P006:sfx_02", "P006_sfx_02"},
    {"P006:sfx_03", "P006_sfx_03"},
    {"P006:sfx_04", "P006_sfx_04"},
    {"P006:sfx_05", "finish_P"},
    {"P006:sfx_06", "P006_sfx_06"},
    {"P006:voice01_boy", "voice00_boy_yeah"},
    {"P006:voice01_girl", "voice00_girl_yeah"},
    {"P006:voice02_boy", "voice00_boy_cool:voice00_boy_wonderful"},
    {"P006:voice02_girl", "voice00_girl_cool:voice00_girl_wonderful"},
    {"P006:voice03_boy", "voice04_boy"},
    {"P006:voice03_girl", "voice04_girl"},
    {"P006:voice04_boy", "voice17_boy"},
    {"P006:voice04_girl", "voice17_girl"},
    {"P006:voice00_boy", "voice00_boy_cry"},
    {"P006:voice00_girl", "voice00_girl_cry"},
    // P007
    {"P007:sfx_01", "P007_sfx_02", 0, 0, true},
    {"P007:sfx_02", "P007_sfx_02", 0, 0, true},
    {"P007:sfx_03", "P007_sfx_03", 0.3f, 0, false, "P007:sfx_03"},
    {"P007:sfx_04", "P007_sfx_04", 0, 0, true},
    {"P007:sfx_05", "P007_sfx_05", 2, 0, false, "P007:sfx_05"},
    {"P007:sfx_06", "P007_sfx_06"},
    {"P007:sfx_07", "P007_sfx_07", 0, 0.8f},
    {"P007:sfx_08", "P007_sfx_08"},
    {"P007:sfx_09", "over"},
    {"P007:sfx_10", "P007_sfx_10"},
    {"P007:voice01_boy", "voice05_boy"},
    {"P007:voice01_girl", "voice05_girl"},
    {"P007:voice02_boy", kPraise},
    {"P007:voice02_girl", kPraise},
    // P008
    {"P008:sfx_01", "P008_sfx_01"},
    {"P008:sfx_02", "P008_sfx_02"},
    {"P008:sfx_03", "P008_sfx_03"},
    {"P008:sfx_04", "P008_sfx_04"},
    {"P008:sfx_05", "count_down"},
    {"P008:sfx_06", "P008_sfx_06"},
    {"P008:sfx_07", "P008_sfx_07"},
    {"P008:sfx_08", "P008_finish"},
    {"P008:voice01_boy", "voice06_boy"},
    {"P008:voice01_girl", "voice06_girl"},
    {"P008:voice02_boy", kPraise},
    {"P008:voice02_girl", kPraise},
    {"P008:voice03_boy", "voice00_boy_yeah"},
    {"P008:voice03_girl", "voice00_girl_yeah"},
    {"P008:voice04", "voice00_A_timesup"},
    // P009
    {"P009:sfx_01", "medicine"},
    {"P009:sfx_02", "skin_sfx_02", 0, 0.2f},
    {"P009:sfx_03", "push", 0.2f, 0, false, "P009:sfx_03"},
    {"P009:sfx_04", "paste"},
    {"P009:sfx_05", "electrocardiograph"},
    {"P009:sfx_06", "ointment", 0.8f, 0, false, "P009:sfx_06"},
    {"P009:sfx_07", "P009_sfx_07"},
    {"P009:sfx_08", "P009_sfx_08"},
    {"P009:sfx_09", "P009_sfx_09"},
    {"P009:sfx_10", "P009_sfx_10"},
    {"P009:sfx_11", "electrocardiograph1"},
    {"P009:voice01_boy", "voice07_boy"},
    {"P009:voice01_girl", "voice07_girl"},
    {"P009:voice02_boy", kPraise},
    {"P009:voice02_girl", kPraise},
    {"P009:voice03_boy", "voice00_boy_yeah"},
    {"P009:voice03_girl", "voice00_girl_yeah"},
    // P010
    {"P010:sfx_01", "medicine", 0, 0.5f},
    {"P010:sfx_02", "skin_sfx_02", 0, 0.2f},
    {"P010:sfx_03", "push", 0.2f, 0, false, "P010:sfx_03"},
    {"P010:sfx_04", "paste"},
    {"P010:sfx_05", "electrocardiograph"},
    {"P010:sfx_06", "ointment", 0.8f, 0, false, "P010:sfx_06"},
    {"P010:sfx_07", "P010_sfx_07", 0, 0, true},
    {"P010:sfx_08", "P010_sfx_08"},
    {"P010:sfx_09", "P010_sfx_09"},
    {"P010:sfx_10", "P010_sfx_10"},
    {"P010:sfx_11", "P010_countdown"},
    {"P010:sfx_12", "P010_sfx_12", 0, 0.3f},
    {"P010:sfx_13", "bandage", 1, 0, false, "P010:sfx_13"},
    {"P010:sfx_14", "electrocardiograph1"},
    {"P010:voice01_boy", kPraise},
    {"P010:voice01_girl", kPraise},
    {"P010:voice02_boy", "voice08_boy"},
    {"P010:voice02_girl", "voice08_girl"},
    {"P010:voice03_boy", "voice00_boy_yeah"},
    {"P010:voice03_girl", "voice00_girl_yeah"},
};
// clang-format on

std::string soundFile(const std::string& bare) {
    // A dot anywhere in the name counts as an extension, so an MP3 with a dot inside its bare name
    // must be written with ".mp3" in the table. The brackets are needed because + binds tighter
    // than == and ?:.
    return "sound/" + bare + (bare.find('.') == std::string::npos ? ".mp3" : "");
}

// Bare names joined by ":" to the row's paths joined by ":".
std::string soundFiles(const char* bareList) {
    // For example, "voice00_boy_hi_01:voice00_boy_hi_02" becomes
    // "sound/voice00_boy_hi_01.mp3:sound/voice00_boy_hi_02.mp3". The extension is decided name by
    // name, so a list may mix MP3 and WAV files.
    std::vector<std::string> names;
    hx::split(bareList, ":", names);
    std::string out;
    // The separator goes in front of each name except the first, which is the only time out is
    // empty: soundFile's result is never empty, as it starts with "sound/". So no ":" is left at
    // either end.
    for (const std::string& name : names)
        out += (out.empty() ? "" : ":") + soundFile(name);
    return out;
}

}  // namespace

// Builds the whole list anew on each call and hands it to the caller, who may change it without
// touching the table. Rows keep the table's order, and nothing here checks for a key written
// twice. As the work is repeated each time, a caller that looks up sounds often should keep the
// result.
std::vector<SoundTemplate> SoundTemplate::tableRows() {
    std::vector<SoundTemplate> rows;
    // The number of rows is known, so the vector allocates once and does not move its elements as
    // it grows.
    rows.reserve(std::size(kRows));
    for (const Row& r : kRows) {
        // Declared inside the loop so that each pass starts with a fresh object; the previous one
        // has been moved from.
        SoundTemplate row;
        row.name = r.key;
        // Only the files are rewritten, from bare names to paths. The key and the blockers are
        // copied as written, so the keys in a blocker list keep the same spelling as the row
        // names.
        row.files = soundFiles(r.files);
        row.maxTime = r.maxTime;
        row.delay = r.delay;
        row.loop = r.loop;
        row.blockers = r.blockers;
        rows.push_back(std::move(row));
    }
    return rows;
}

// Lists each file of the table once, in the order of first use. "sound/Common_whistle.mp3" enters
// with "Common:whistle" and is passed over at "P001:sfx_03" and "P002:sfx_03". It works on the
// finished rows, so the paths are exactly those that tableRows gives out.
std::vector<std::string> SoundTemplate::tableFiles() {
    std::vector<std::string> files;
    // The set only answers whether a path has been seen; the vector keeps the order. Returning the
    // set's contents instead would sort the files by name and lose the table's order.
    std::set<std::string> seen;
    for (const SoundTemplate& row : tableRows()) {
        // New for each row, so no names from the row before are left in it. The strings are this
        // loop's own copies, which is why they can be moved out below.
        std::vector<std::string> rowFiles;
        // Splitting finished paths at ":" gives back the single files, because neither the folder
        // prefix nor the extension contains a colon. A bare name in the table must not contain one
        // either.
        hx::split(row.files, ":", rowFiles);
        for (std::string& file : rowFiles) {
            // insert copies the path into the set and its second value is true only for a new one;
            // the string is moved into the list after that. Moving it into the set first would
            // leave nothing reliable to add to the list. A repeated path is dropped with rowFiles.
            if (seen.insert(file).second) files.push_back(std::move(file));
        }
    }
    return files;
}

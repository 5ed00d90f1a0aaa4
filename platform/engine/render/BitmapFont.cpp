// BitmapFont: parsing the .fnt lines, the shared cache of fonts by file, and glyph and kerning look-ups.
#include "platform/engine/render/BitmapFont.h"

#include <charconv>
#include <cmath>

#include "platform/engine/base/Log.h"
#include "platform/engine/base/ResetRegistry.h"
#include "platform/engine/data/FileUtils.h"
#include "platform/engine/render/TextureCache.h"

namespace eng {
namespace {

// Turns the text of a .fnt description into glyph, kerning and page tables, then loads the page
// pictures and shares the finished font. get() resolves the path, looks in the shared map and, on
// a miss, runs parse() and loads the pages before storing the font, so a font that fails is not
// kept. The const look-ups read what get() filled in and answer null or 0 for what is absent. The
// limit here keeps page ids in 0..63, so a large id cannot blow up the page list.
constexpr int kMaxPages = 64;

// Order counts: the pair 65, 86 gives (65 << 32) | 86, while 86, 65 gives another key. Each code
// point fits in 32 bits, so two pairs never share a key.
uint64_t kerningKey(char32_t first, char32_t second) {
    return uint64_t(first) << 32 | uint64_t(second);
}

// The key=value pairs of one line after its tag; quoted values may hold spaces.
std::unordered_map<std::string_view, std::string_view> pairsOf(std::string_view line) {
    std::unordered_map<std::string_view, std::string_view> pairs;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t')
            ++i;
        std::string_view key = line.substr(keyStart, i - keyStart);
        // A word with no '=' right after it is dropped; the loop goes on at the blank that ended
        // it.
        if (i >= line.size() || line[i] != '=') continue;
        ++i;
        std::string_view value;
        if (i < line.size() && line[i] == '"') {
            size_t close = line.find('"', i + 1);
            // An unclosed quote takes the rest of the line; i then ends one past the size, which
            // the loop tests allow for.
            if (close == std::string_view::npos) close = line.size();
            value = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            size_t valueStart = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t')
                ++i;
            value = line.substr(valueStart, i - valueStart);
        }
        // emplace keeps the first value when a key is repeated. Both views point into the caller's
        // text, so the map must not outlive it.
        pairs.emplace(key, value);
    }
    return pairs;
}

// A missing key, text that does not start with a number and a non-finite value all give 0;
// trailing characters are ignored, so 12px reads as 12. A NaN let through here would pass
// parse()'s range tests and then be cast to an integer.
float number(const std::unordered_map<std::string_view, std::string_view>& pairs, std::string_view key) {
    auto it = pairs.find(key);
    if (it == pairs.end()) return 0;
    float v = 0;
    auto [end, ec] = std::from_chars(it->second.data(), it->second.data() + it->second.size(), v);
    return ec == std::errc() && std::isfinite(v) ? v : 0;
}

}  // namespace

std::optional<BitmapFont::Description> BitmapFont::parse(std::string_view text, std::string_view sourceName) {
    Description d;
    bool common = false;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // With Windows line ends the carriage return would otherwise become part of an unquoted
        // last value, such as a page file name.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        size_t space = line.find_first_of(" \t");
        std::string_view tag = line.substr(0, space);
        auto pairs = pairsOf(space == std::string_view::npos ? std::string_view() : line.substr(space));
        if (tag == "common") {
            common = true;
            d.lineHeight = std::max(0.0f, number(pairs, "lineHeight"));
            d.base = number(pairs, "base");
        } else if (tag == "page") {
            float id = number(pairs, "id");
            auto file = pairs.find("file");
            if (id < 0 || id >= kMaxPages || file == pairs.end()) continue;
            // Ids may come in any order: id 2 in an empty list makes three entries, with 0 and 1
            // left as empty names.
            if (d.pageFiles.size() <= size_t(id)) d.pageFiles.resize(size_t(id) + 1);
            d.pageFiles[size_t(id)] = std::string(file->second);
        } else if (tag == "char") {
            float id = number(pairs, "id");
            if (id < 0 || id > 0x10FFFF) continue;
            Glyph g;
            g.rect = {number(pairs, "x"), number(pairs, "y"), std::max(0.0f, number(pairs, "width")),
                      std::max(0.0f, number(pairs, "height"))};
            g.offset = {number(pairs, "xoffset"), number(pairs, "yoffset")};
            g.advance = number(pairs, "xadvance");
            float page = number(pairs, "page");
            g.page = page >= 0 && page < kMaxPages ? int(page) : -1;  // -1: on no page, so dropped below
            d.glyphs[char32_t(id)] = g;
        } else if (tag == "kerning") {
            float first = number(pairs, "first"), second = number(pairs, "second");
            if (first < 0 || second < 0 || first > 0x10FFFF || second > 0x10FFFF) continue;
            d.kerning[kerningKey(char32_t(first), char32_t(second))] = number(pairs, "amount");
        }
    }
    // Glyphs on pages the file never names cannot be drawn.
    std::erase_if(d.glyphs, [&](const auto& entry) {
        // Checked after the whole text is read, since a char line may come before its page line.
        int page = entry.second.page;
        return page < 0 || size_t(page) >= d.pageFiles.size() || d.pageFiles[size_t(page)].empty();
    });
    const char* problem = !common ? "no common line" : d.glyphs.empty() ? "no drawable glyphs" : nullptr;
    if (problem) {
        logFormat(LogLevel::Warn, kEngineTag, "BitmapFont: '%.*s' has %s", int(sourceName.size()),
                  sourceName.data(), problem);
        return std::nullopt;
    }
    return d;
}

namespace {

std::unordered_map<std::string, RefPtr<BitmapFont>>* loadedFonts() {
    static auto* fonts = new std::unordered_map<std::string, RefPtr<BitmapFont>>();
    return fonts;
}
const ResetHook kResetFonts("bitmap fonts", ResetStage::Engine, [] { loadedFonts()->clear(); });

}  // namespace

// The pointer is borrowed from the cache, so a caller that must keep the font past a reset needs
// its own reference.
BitmapFont* BitmapFont::get(const std::string& file) {
    auto* fonts = loadedFonts();
    FileUtils& files = FileUtils::getInstance();
    std::string full = files.fullPathForFilename(file);
    if (full.empty()) {
        logFormat(LogLevel::Warn, kEngineTag, "BitmapFont: no file '%s'", file.c_str());
        return nullptr;
    }
    if (auto it = fonts->find(full); it != fonts->end()) return it->second.get();

    std::optional<std::vector<uint8_t>> bytes = files.getDataFromFile(full);
    if (!bytes) return nullptr;
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    std::optional<Description> description = parse(text, full);
    if (!description) return nullptr;

    RefPtr<BitmapFont> font;
    {
        auto* created = new BitmapFont();
        font = created;
        created->release();  // the RefPtr holds the one reference
    }
    // For fonts/ui/a.fnt this is fonts/ui/; with no slash, npos + 1 wraps to 0 and the folder is
    // empty.
    std::string folder = full.substr(0, full.rfind('/') + 1);
    for (const std::string& pageFile : description->pageFiles) {
        Texture2D* texture =
            pageFile.empty() ? nullptr : TextureCache::getInstance().addImage(folder + pageFile);
        if (!pageFile.empty() && !texture) {
            logFormat(LogLevel::Warn, kEngineTag, "BitmapFont: '%s' cannot load its page '%s'", full.c_str(),
                      pageFile.c_str());
            return nullptr;
        }
        // An unnamed page still adds a null entry, so that an index in pages_ stays equal to the
        // page id.
        font->pages_.emplace_back(texture);
    }
    // Only now may the description be moved from, as the loop above reads its page names.
    font->description_ = std::move(*description);
    (*fonts)[full] = font;
    return font.get();
}

const BitmapFont::Glyph* BitmapFont::glyph(char32_t codePoint) const {
    auto it = description_.glyphs.find(codePoint);
    return it == description_.glyphs.end() ? nullptr : &it->second;
}

float BitmapFont::kerning(char32_t first, char32_t second) const {
    auto it = description_.kerning.find(kerningKey(first, second));
    return it == description_.kerning.end() ? 0 : it->second;
}

Texture2D* BitmapFont::page(int id) const {
    return id >= 0 && size_t(id) < pages_.size() ? pages_[size_t(id)].get() : nullptr;
}

}  // namespace eng

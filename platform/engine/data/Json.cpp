// The JSON reader: simdjson's DOM parser validates the whole text, then the tape is copied into our own tree.
//
// The copy is laid out in blocks taken a container at a time, so an array's elements (an object's members)
// sit side by side and nothing is allocated per value; key lists and repeated string values are shared (see
// JsonBuilder).
//
// The DOM parser is chosen over the on-demand one because it checks the entire document before we see any of
// it, so a malformed file never yields a half-built tree. The DOM parser does not say where an error is; only
// on that cold path the on-demand iterator walks the text again to find the byte where it gets stuck.
#include "platform/engine/data/Json.h"

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <deque>
#include <limits>
#include <type_traits>
#include <vector>

#include "platform/engine/base/Log.h"
#include "platform/engine/data/FileUtils.h"

namespace eng {
namespace {

const std::string kEmpty;

unsigned char foldCase(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

// Up to 8 bytes of `s` from `at` as one little-endian word, zeros past the end; fixed-size loads only (a
// variable-length copy becomes a library call).
uint64_t wordAt(std::string_view s, size_t at) {
    const char* p = s.data() + at;
    const size_t n = s.size() - at;
    uint64_t word = 0;
    if (n >= 8) {
        std::memcpy(&word, p, 8);
    } else if (n >= 4) {
        // Two loads that overlap in the middle; the shared bytes are equal, so OR joins them.
        uint32_t low, high;
        std::memcpy(&low, p, 4);
        std::memcpy(&high, p + n - 4, 4);
        word = low | (uint64_t(high) << ((n - 4) * 8));
    } else if (n > 0) {
        word = uint64_t(uint8_t(p[0])) | uint64_t(uint8_t(p[n / 2])) << (n / 2 * 8) |
               uint64_t(uint8_t(p[n - 1])) << ((n - 1) * 8);
    }
    return word;
}

// ASCII upper case to lower case in all eight bytes at once: a byte gets 0x20 added when it lies in 'A'..'Z'.
uint64_t foldWord(uint64_t word) {
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    uint64_t low7 = word & ~kHigh;
    uint64_t atLeastA = low7 + kOnes * (0x80 - 'A');
    uint64_t aboveZ = low7 + kOnes * (0x80 - 'Z' - 1);
    uint64_t upper = atLeastA & ~aboveZ & ~word & kHigh;
    return word | (upper >> 2);
}

// A hash of the case-folded text, eight bytes a step: equal for keys that match ignoring case.
uint32_t foldedHash(std::string_view s) {
    uint64_t h = 0x9E3779B97F4A7C15ull ^ s.size();
    for (size_t at = 0; at < s.size(); at += 8) {
        h = (h ^ foldWord(wordAt(s, at))) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 29;
    }
    return uint32_t(h ^ (h >> 32));
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (foldCase(a[i]) != foldCase(b[i])) return false;
    }
    return true;
}

// Truncation toward zero, clamped so that huge or tiny values give the nearest representable integer.
int64_t truncateToInt64(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    if (v <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return int64_t(v);
}

// Storage handed out n values at a time, each run contiguous; blocks are never moved, so pointers into them
// stay valid for the document's life. The memory is not initialised: the builder writes every field of
// every value it takes (the types are trivially copyable and destructible, so the raw storage holds them).
template <class T>
class Blocks {
public:
    explicit Blocks(size_t firstBlock) : nextBlock_(std::max<size_t>(firstBlock, 64)) {}
    T* take(size_t n) {
        if (n > left_) {
            size_t size = std::max(n, nextBlock_);
            blocks_.push_back(std::make_unique_for_overwrite<Raw[]>(size));
            next_ = reinterpret_cast<T*>(blocks_.back().get());
            left_ = size;
            nextBlock_ = size * 2;
        }
        T* run = next_;
        next_ += n;
        left_ -= n;
        return run;
    }

private:
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
    struct Raw {
        alignas(T) unsigned char bytes[sizeof(T)];
    };
    std::vector<std::unique_ptr<Raw[]>> blocks_;
    T* next_ = nullptr;
    size_t left_ = 0;
    size_t nextBlock_;
};

// Masks that keep the first n bytes (0 to 16) of two little-endian words, from a table so that no branch
// depends on a length that varies from string to string.
struct KeepFirst {
    uint64_t low, high;
};
constexpr auto kKeepFirst = [] {
    std::array<KeepFirst, 17> masks{};
    for (size_t n = 0; n <= 16; ++n) {
        masks[n].low = n >= 8 ? ~0ull : (1ull << (n * 8)) - 1;
        masks[n].high = n >= 16 ? ~0ull : n <= 8 ? 0 : (1ull << ((n - 8) * 8)) - 1;
    }
    return masks;
}();

// A text the document holds, with what recognises it again in the parser's string buffer (where a string is
// its 32-bit length, then its bytes): `head` is how the buffer starts it (the length, then up to 12 bytes,
// zeros past the end) and `keep` the mask of its valid bytes. So a repeat is found with one 16-byte compare
// and no pointer chase; only the bytes past the twelfth, if any, are compared through `text`.
struct HeldText {
    uint64_t head[2];
    KeepFirst keep;
    const std::string* text;

    // Reading 16 bytes from `raw` is safe whatever the length, since the parser's string buffer is padded
    // well past its last string.
    bool isAt(const uint8_t* raw) const {
        uint64_t word[2];
        std::memcpy(word, raw, sizeof word);
        if ((((word[0] ^ head[0]) & keep.low) | ((word[1] ^ head[1]) & keep.high)) != 0) return false;
        const uint32_t length = uint32_t(head[0]);
        if (length <= 12) return true;
        // The rest: up to 28 bytes, by comparing the last 16 (a longer std::string keeps at least its own
        // length on the heap, so its last 16 bytes are readable from length - 16).
        if (length < 16 || length > 28) return std::memcmp(raw + 16, text->data() + 12, length - 12) == 0;
        uint64_t tail[2], held[2];
        std::memcpy(tail, raw + 4 + length - 16, sizeof tail);
        std::memcpy(held, text->data() + length - 16, sizeof held);
        return ((tail[0] ^ held[0]) | (tail[1] ^ held[1])) == 0;
    }
};

// Offset of the first byte that does not continue a well-formed UTF-8 sequence.
size_t firstBadUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = s[i];
        size_t extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 4;
        if (extra == 4 || i + extra >= s.size()) return i;
        for (size_t k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return i;
        }
        i += extra + 1;
    }
    return s.size();
}

// The DOM parser's nesting limit; the on-demand walk stops there too, since the iterator only asserts its
// own.
constexpr size_t kMaxDepth = simdjson::DEFAULT_MAX_DEPTH;

simdjson::error_code walk(simdjson::ondemand::value v, size_t depth) {
    using simdjson::ondemand::json_type;
    if (depth >= kMaxDepth) return simdjson::DEPTH_ERROR;
    json_type t;
    if (auto e = v.type().get(t)) return e;
    switch (t) {
        case json_type::array: {
            simdjson::ondemand::array a;
            if (auto e = v.get_array().get(a)) return e;
            for (auto element : a) {
                simdjson::ondemand::value child;
                if (auto e = element.get(child)) return e;
                if (auto e = walk(child, depth + 1)) return e;
            }
            return simdjson::SUCCESS;
        }
        case json_type::object: {
            simdjson::ondemand::object o;
            if (auto e = v.get_object().get(o)) return e;
            for (auto field : o) {
                std::string_view key;
                if (auto e = field.unescaped_key().get(key)) return e;
                simdjson::ondemand::value child;
                if (auto e = field.value().get(child)) return e;
                if (auto e = walk(child, depth + 1)) return e;
            }
            return simdjson::SUCCESS;
        }
        case json_type::number:
            return v.get_double().error();
        case json_type::string:
            return v.get_string().error();
        case json_type::boolean:
            return v.get_bool().error();
        case json_type::null:
            return v.is_null().error();
    }
    return simdjson::SUCCESS;
}

// Where the text stops being JSON, for the error message. Errors found before any structure is read (bad
// UTF-8, an unclosed string, no content) have no iterator position, so they get the bad byte or the end of
// the text.
size_t errorOffset(simdjson::padded_string_view json, simdjson::error_code code) {
    std::string_view text(json.data(), json.length());
    if (code == simdjson::UTF8_ERROR) return firstBadUtf8(text);
    simdjson::ondemand::parser parser;
    simdjson::ondemand::document doc;
    if (parser.allocate(json.length(), kMaxDepth + 2) || parser.iterate(json).get(doc)) return text.size();
    simdjson::ondemand::value root;
    if (!doc.get_value().get(root)) (void)walk(root, 0);
    const char* at = nullptr;
    if (doc.current_location().get(at) || at < text.data() || at > text.data() + text.size())
        return text.size();
    return size_t(at - text.data());
}

}  // namespace

struct JsonValue::Key : HeldText {
    uint32_t foldedHash;
};

struct JsonDocument::Storage {
    // Key lists are mostly shared by the objects of one shape, so they start in a far smaller block.
    explicit Storage(size_t textSize) : values(textSize / 8), keys(textSize / 256) {}
    Blocks<JsonValue> values;
    Blocks<JsonValue::Key> keys;
    std::deque<std::string> strings;
};

// The tree is copied straight from the parser's tape (simdjson's documented layout: one 64-bit word per
// value, the type in the top byte; containers carry their element count and the index past their end;
// strings an offset into the string buffer, where a 32-bit length precedes the bytes; numbers take the next
// word too). Reading it directly costs far less than walking the DOM's element objects.
//
// Files repeat themselves: the objects of one kind have the same keys in the same order, and a key often has
// the same value as last time ("classname": "ImageView"). So an object's key list is checked against the last
// list seen for its member count and first key, and shared when it matches (no hashing, no new strings); a
// string value is checked against the last value of the same key. Only what differs is made anew.
struct JsonBuilder {
    JsonBuilder(JsonDocument::Storage& into, const simdjson::dom::document& parsed)
        : storage(into), tape(parsed.tape.get()), strings(parsed.string_buf.get()) {}

    JsonDocument::Storage& storage;
    const uint64_t* tape;
    const uint8_t* strings;

    struct Shape {
        const JsonValue::Key* keys = nullptr;
        size_t count = 0;
    };
    struct LastValue {
        const std::string* key = nullptr;
        HeldText value{};  // no text until a value is seen
    };
    static constexpr size_t kSlots = 256;
    Shape shapes[kSlots];
    LastValue lastValues[kSlots];

    static constexpr uint64_t kPayload = 0x00FFFFFFFFFFFFFFull;
    static char typeOf(uint64_t word) { return char(word >> 56); }
    // A string on the tape as the string buffer holds it: its 32-bit length, then its bytes.
    const uint8_t* rawString(uint64_t word) const { return strings + (word & kPayload); }
    static std::string_view text(const uint8_t* raw) {
        uint32_t length;
        std::memcpy(&length, raw, sizeof length);
        return {reinterpret_cast<const char*>(raw + sizeof length), length};
    }
    std::string_view text(uint64_t word) const { return text(rawString(word)); }

    // A new string of the document, from the string buffer at `raw`.
    HeldText hold(const uint8_t* raw) {
        const std::string_view value = text(raw);
        HeldText held;
        held.keep = kKeepFirst[4 + std::min<size_t>(value.size(), 12)];
        std::memcpy(held.head, raw, sizeof held.head);
        held.head[0] &= held.keep.low;
        held.head[1] &= held.keep.high;
        held.text = &storage.strings.emplace_back(value);
        return held;
    }
    [[gnu::noinline]] JsonValue::Key newKey(const uint8_t* raw) {
        JsonValue::Key made;
        static_cast<HeldText&>(made) = hold(raw);
        made.foldedHash = foldedHash(*made.text);
        return made;
    }
    // Index of the word after the value at `at`.
    size_t after(size_t at) const {
        char type = typeOf(tape[at]);
        if (type == '[' || type == '{') return uint32_t(tape[at]);
        return type == 'l' || type == 'u' || type == 'd' ? at + 2 : at + 1;
    }
    // The element count of the container at `at` (pairs for an object); counted when the tape saturates.
    size_t countOf(size_t at) const {
        size_t count = (tape[at] >> 32) & 0xFFFFFF;
        if (count < 0xFFFFFF) return count;
        count = 0;
        for (size_t j = at + 1, end = uint32_t(tape[at]) - 1; j < end; j = after(j))
            ++count;
        return typeOf(tape[at]) == '{' ? count / 2 : count;
    }

    // What differs from last time is made out of line, so the hot loops keep their state in registers.
    const std::string* stringValue(const uint8_t* raw, const std::string* key) {
        LastValue& last = lastValues[(reinterpret_cast<uintptr_t>(key) >> 5) % kSlots];
        if (last.key == key && last.value.text && last.value.isAt(raw)) [[likely]]
            return last.value.text;
        return newValue(last, raw, key);
    }
    [[gnu::noinline]] const std::string* newValue(LastValue& last, const uint8_t* raw,
                                                  const std::string* key) {
        last = {key, hold(raw)};
        return last.value.text;
    }

    // The value at `at` into `out`; answers the index after it. `key` is the member's key, for objects.
    // Scalars are handled in line, so only containers cost a call.
    size_t value(size_t at, JsonValue& out, const std::string* key) {
        const uint64_t word = tape[at];
        const char type = typeOf(word);
        out.count_ = 0;
        // Numbers first, the commonest kind; an integer and a real both keep the tape's 64 bits as they are.
        if (type == 'l' || type == 'd') {
            out.type_ = JsonValue::Type::Number;
            out.integral_ = type == 'l';
            std::memcpy(&out.u_, &tape[at + 1], sizeof(uint64_t));
            return at + 2;
        }
        out.integral_ = false;
        if (type == '"') {
            out.type_ = JsonValue::Type::String;
            out.u_.string = stringValue(rawString(word), key);
            return at + 1;
        }
        if (type == 't' || type == 'f') {
            out.type_ = JsonValue::Type::Bool;
            out.u_.boolean = type == 't';
            return at + 1;
        }
        if (type == '[' || type == '{') {
            // Empty ones (a widget without children) are common enough to be worth skipping the call.
            if ((word >> 32 & 0xFFFFFF) == 0) {
                out.type_ = type == '[' ? JsonValue::Type::Array : JsonValue::Type::Object;
                out.u_.children = nullptr;
                return uint32_t(word);  // past the closing word
            }
            return type == '[' ? array(at, out) : object(at, out);
        }
        if (type == 'u') {  // past the range of int64: kept as a real, as a double keeps it
            out.type_ = JsonValue::Type::Number;
            out.u_.real = double(tape[at + 1]);
            return at + 2;
        }
        out.type_ = JsonValue::Type::Null;
        return at + 1;
    }

    // Makes `out` a container of the one at `at`, with room for its children (and, for a non-empty object,
    // the slot before them that holds its key list).
    JsonValue* open(size_t at, JsonValue& out, JsonValue::Type type) {
        const size_t n = countOf(at);
        const size_t header = type == JsonValue::Type::Object && n > 0;
        JsonValue* children = storage.values.take(n + header) + header;
        out.type_ = type;
        out.count_ = uint32_t(n);
        out.u_.children = children;
        return children;
    }

    [[gnu::noinline]] size_t array(size_t at, JsonValue& out) {
        JsonValue* children = open(at, out, JsonValue::Type::Array);
        const size_t n = out.count_;
        ++at;
        for (size_t i = 0; i < n; ++i)
            at = value(at, children[i], nullptr);
        return at + 1;  // past the closing word
    }

    [[gnu::noinline]] size_t object(size_t at, JsonValue& out) {
        JsonValue* children = open(at, out, JsonValue::Type::Object);
        const size_t n = out.count_;
        ++at;
        if (n == 0) return at + 1;
        std::string_view firstKey = text(tape[at]);
        unsigned char first = firstKey.empty() ? 0 : firstKey[0];
        Shape& shape = shapes[(n * 31 + firstKey.size() * 7 + first) % kSlots];
        const JsonValue::Key* keys = shape.count == n ? shape.keys : nullptr;
        size_t i = 0;
        if (keys) {
            // The key list of the last object of this shape, for as long as it repeats.
            for (; i < n && keys[i].isAt(rawString(tape[at])); ++i)
                at = value(at + 1, children[i], keys[i].text);
        }
        if (i < n) {
            // This object's own list, from the first key that differs.
            JsonValue::Key* made = storage.keys.take(n);
            if (i > 0) std::copy_n(keys, i, made);
            for (; i < n; ++i) {
                made[i] = newKey(rawString(tape[at]));
                at = value(at + 1, children[i], made[i].text);
            }
            shape = {made, n};
            keys = made;
        }
        children[-1].u_.keys = keys;
        return at + 1;  // past the closing word
    }

    void build(JsonValue& root) { value(1, root, nullptr); }
};

JsonDocument::JsonDocument() = default;
JsonDocument::~JsonDocument() = default;

bool JsonValue::asBool(bool fallback) const {
    return type_ == Type::Bool ? u_.boolean : fallback;
}
double JsonValue::asDouble(double fallback) const {
    if (type_ != Type::Number) return fallback;
    return integral_ ? double(u_.integer) : u_.real;
}
int64_t JsonValue::asInt64(int64_t fallback) const {
    if (type_ != Type::Number) return fallback;
    return integral_ ? u_.integer : truncateToInt64(u_.real);
}

int JsonValue::asInt(int fallback) const {
    if (type_ != Type::Number) return fallback;
    return int(
        std::clamp<int64_t>(asInt64(), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

const std::string& JsonValue::asString() const {
    return type_ == Type::String ? *u_.string : kEmpty;
}

std::string JsonValue::asString(std::string_view fallback) const {
    return type_ == Type::String ? *u_.string : std::string(fallback);
}

const std::string& JsonValue::keyAt(size_t i) const {
    return type_ == Type::Object && i < count_ ? *keys()[i].text : kEmpty;
}

const JsonValue* JsonValue::find(std::string_view key) const {
    if (type_ != Type::Object || count_ == 0) return nullptr;
    const uint32_t hash = foldedHash(key);
    const Key* keys = this->keys();
    for (uint32_t i = 0; i < count_; ++i) {
        if (keys[i].foldedHash == hash && equalsIgnoreCase(*keys[i].text, key)) return &u_.children[i];
    }
    return nullptr;
}

bool JsonValue::getBool(std::string_view key, bool fallback) const {
    const JsonValue* v = find(key);
    if (!v) return fallback;
    return v->type_ == Type::Bool && v->u_.boolean;
}

float JsonValue::getFloat(std::string_view key, float fallback) const {
    const JsonValue* v = find(key);
    return v ? v->asFloat(fallback) : fallback;
}

double JsonValue::getDouble(std::string_view key, double fallback) const {
    const JsonValue* v = find(key);
    return v ? v->asDouble(fallback) : fallback;
}

int JsonValue::getInt(std::string_view key, int fallback) const {
    const JsonValue* v = find(key);
    return v ? v->asInt(fallback) : fallback;
}

std::string JsonValue::getString(std::string_view key, std::string_view fallback) const {
    const JsonValue* v = find(key);
    return v ? v->asString(fallback) : std::string(fallback);
}

const JsonValue* JsonValue::getObject(std::string_view key) const {
    const JsonValue* v = find(key);
    return v && (v->isObject() || v->isArray()) ? v : nullptr;
}

const JsonValue* JsonValue::getArray(std::string_view key) const {
    const JsonValue* v = find(key);
    return v && v->isArray() ? v : nullptr;
}

std::unique_ptr<JsonDocument> JsonDocument::parse(std::string_view text, std::string_view sourceName,
                                                  std::string* error) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    size_t skipped = text.starts_with(kBom) ? kBom.size() : 0;
    text.remove_prefix(skipped);
    // A copy with simdjson's padding, because the caller's buffer need not have readable bytes past its end.
    // It and the parser live per thread and keep their memory between documents (the preloader parses on two
    // workers at once); allocating a large buffer for every file costs more than parsing it.
    thread_local std::vector<char> padded;
    thread_local simdjson::dom::parser parser;
    if (padded.size() < text.size() + simdjson::SIMDJSON_PADDING)
        padded.resize(text.size() + simdjson::SIMDJSON_PADDING);
    std::copy(text.begin(), text.end(), padded.begin());
    std::fill_n(padded.begin() + text.size(), simdjson::SIMDJSON_PADDING, '\0');
    simdjson::padded_string_view json(padded.data(), text.size(), padded.size());
    simdjson::dom::element root;
    simdjson::error_code code = parser.parse(json).get(root);
    if (!code) {
        std::unique_ptr<JsonDocument> doc(new JsonDocument());
        doc->storage_ = std::make_unique<Storage>(text.size());
        JsonBuilder(*doc->storage_, parser.doc).build(doc->root_);
        return doc;
    }

    size_t at = skipped + errorOffset(json, code);
    std::string message = std::string(sourceName) + ": JSON error at byte " + std::to_string(at) + ": " +
                          simdjson::error_message(code);
    logWrite(LogLevel::Warn, kEngineTag, message);
    if (error) *error = std::move(message);
    return nullptr;
}

std::unique_ptr<JsonDocument> JsonDocument::parseFile(std::string_view name, std::string* error) {
    auto bytes = FileUtils::getInstance().getDataFromFile(name);
    if (!bytes) {
        if (error) *error = std::string(name) + ": cannot read";
        return nullptr;
    }
    return parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), name, error);
}

}  // namespace eng

// Costs of the data readers: the JSON reader (parse and free) against a bare simdjson parse on a layout-sized
// document (the ratio is the figure that matters, since layout loading is budgeted at twice the bare parse),
// a 1,000-frame sprite sheet, and a 1024x1024 PNG.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <chrono>
#include <string>

#include "platform/engine/data/Image.h"
#include "platform/engine/data/Json.h"
#include "platform/engine/data/Plist.h"

namespace {

// A layout-like tree: panels of widgets, each with an options object of mixed members, about 200 KB in all.
std::string layoutDocument() {
    // Each panel holds 16 widgets, 640 in all. Commas are written before every element but the
    // first, which keeps the arrays valid JSON.
    std::string s = R"({"ID":"layout","Version":"1.6.0.0","designWidth":1136,"designHeight":640,)"
                    R"("textures":[],"widgetTree":{"classname":"Panel","name":"root","children":[)";
    for (int panel = 0; panel < 40; ++panel) {
        if (panel) s += ',';
        s += R"({"classname":"Panel","options":{"name":"panel)" + std::to_string(panel) +
             R"(","x":12.5,"y":-3.25,"visible":true},"children":[)";
        for (int w = 0; w < 16; ++w) {
            if (w) s += ',';
            // Numbering runs on across panels, so names stay unique: widget 3 of panel 2 is
            // item35. std::to_string writes doubles with six decimals, so its x is 113.250000 and
            // the readers have long fractions to convert.
            s += R"({"classname":"ImageView","options":{"name":"item)" + std::to_string(panel * 16 + w) +
                 R"(","tag":)" + std::to_string(1000 + w) + R"(,"x":)" + std::to_string(w * 37.75) +
                 R"(,"y":)" + std::to_string(panel * 11.5) +
                 R"(,"scaleX":1.0,"scaleY":1.0,"rotation":0,"opacity":255,"visible":true,"touchAble":false,)"
                 R"("anchorPointX":0.5,"anchorPointY":0.5,"colorR":255,"colorG":255,"colorB":255,)"
                 R"("fileNameData":{"path":"game/common/item.png","plistFile":"","resourceType":0}},)"
                 R"("children":[]})";
        }
        s += "]}";
    }
    return s + "]}}";
}

void JsonReaderVersusBareSimdjson(benchmark::State& state) {
    const std::string text = layoutDocument();
    const simdjson::padded_string padded(text);
    simdjson::dom::parser bare;
    using Clock = std::chrono::steady_clock;
    Clock::duration bareTotal{}, oursTotal{}, freeTotal{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        simdjson::dom::element root;
        if (bare.parse(padded).get(root)) state.SkipWithError("bare parse failed");
        benchmark::DoNotOptimize(root);
        auto t1 = Clock::now();
        auto doc = eng::JsonDocument::parse(text, "bench");
        benchmark::DoNotOptimize(doc);
        auto t2 = Clock::now();
        doc.reset();
        auto t3 = Clock::now();
        bareTotal += t1 - t0;
        oursTotal += t3 - t1;
        freeTotal += t3 - t2;
        state.SetIterationTime(std::chrono::duration<double>(t3 - t1).count());
    }
    auto us = [&](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() / state.iterations();
    };
    state.counters["KB"] = double(text.size()) / 1024;
    state.counters["bare_us"] = us(bareTotal);
    state.counters["ours_us"] = us(oursTotal);
    state.counters["free_us"] = us(freeTotal);
    state.counters["ratio"] = us(oursTotal) / us(bareTotal);
}
BENCHMARK(JsonReaderVersusBareSimdjson)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Writes an XML property list of frames laid out on a grid of 64-pixel cells, 32 to a row.
std::string spriteSheet(int frames) {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
        "<key>frames</key>\n<dict>\n";
    for (int i = 0; i < frames; ++i) {
        // Frame 37 is in column 5 of row 1, so x is 320 and y is 64.
        int x = (i % 32) * 64, y = (i / 32) * 64;
        s += "<key>frame_" + std::to_string(i) + ".png</key>\n<dict>\n";
        s += "<key>frame</key><string>{{" + std::to_string(x) + "," + std::to_string(y) +
             "},{60,60}}</string>\n";
        s += "<key>offset</key><string>{0,0}</string>\n";
        // Every fifth frame, starting with frame 0, is marked rotated: 200 of 1,000.
        s += i % 5 ? "<key>rotated</key><false/>\n" : "<key>rotated</key><true/>\n";
        // The 60-pixel picture sits 2 pixels in from each side of its 64-pixel source, which is
        // centred and so agrees with the zero offset above.
        s += "<key>sourceColorRect</key><string>{{2,2},{60,60}}</string>\n";
        s += "<key>sourceSize</key><string>{64,64}</string>\n</dict>\n";
    }
    s += "</dict>\n<key>metadata</key>\n<dict><key>format</key><integer>2</integer>"
         "<key>textureFileName</key><string>sheet.png</string></dict>\n</dict>\n</plist>\n";
    return s;
}

// The loop is timed as a whole, so freeing each parsed list counts here, unlike in the JSON case.
void PlistSpriteSheet1000Frames(benchmark::State& state) {
    const std::string text = spriteSheet(1000);
    for (auto _ : state) {
        auto plist = eng::PlistValue::parse(text, "bench");
        benchmark::DoNotOptimize(plist);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.counters["KB"] = double(text.size()) / 1024;
}
BENCHMARK(PlistSpriteSheet1000Frames)->Unit(benchmark::kMicrosecond);

// Flat shapes with soft edges and (for art) a little noise, so the file compresses like real art or a
// rendered screen rather than a test pattern.
eng::Image artImage(int width, int height, bool noise) {
    std::vector<uint8_t> px(size_t(width) * height * 4);
    uint32_t seed = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            uint8_t* p = &px[(size_t(y) * width + x) * 4];
            bool inside = ((x / 128) + (y / 128)) % 3 == 0;
            p[0] = uint8_t(inside ? 200 : x / 4);
            p[1] = uint8_t(inside ? 80 : y / 4);
            p[2] = uint8_t(120 + (noise ? seed >> 29 : 0));
            p[3] = uint8_t(inside ? 255 : (x + y) / 8);
        }
    }
    eng::Image image;
    image.initWithRgba(std::move(px), width, height);
    return image;
}

std::vector<uint8_t> artPng(int size) {
    return *artImage(size, size, true).encodePng(true);
}

// The file is encoded before the loop, so only decoding into a fresh image is timed.
void PngDecode1024(benchmark::State& state) {
    const std::vector<uint8_t> png = artPng(1024);
    for (auto _ : state) {
        eng::Image image;
        if (!image.initWithData(png.data(), png.size())) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(image.pixels().data());
    }
    state.counters["file_KB"] = double(png.size()) / 1024;
}
BENCHMARK(PngDecode1024)->Unit(benchmark::kMillisecond);

// A capture saved as the game saves the player's pictures (no alpha), against the one-frame budget of
// 16.7 ms: the screen at the design size (1136 x 640) and at a 1080p frame size; the picture is flat shapes
// and gradients, as the game draws. ms_per_MP compares sizes. Compression 0 is the default one, 1 the fast
// one that captures use.
void PngSaveCapture(benchmark::State& state) {
    const int width = int(state.range(0)), height = int(state.range(1));
    const eng::Image capture = artImage(width, height, false);
    const auto compression = state.range(2) ? eng::PngCompression::Fast : eng::PngCompression::Small;
    size_t bytes = 0;
    using Clock = std::chrono::steady_clock;
    Clock::duration total{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        auto png = capture.encodePng(false, compression);
        total += Clock::now() - t0;
        if (!png) state.SkipWithError("encode failed");
        bytes = png ? png->size() : 0;
        benchmark::DoNotOptimize(png);
    }
    double ms = std::chrono::duration<double, std::milli>(total).count() / double(state.iterations());
    state.counters["file_KB"] = double(bytes) / 1024;
    state.counters["ms_per_MP"] = ms / (double(width) * height / 1e6);
}
BENCHMARK(PngSaveCapture)
    ->ArgsProduct({{1136}, {640}, {0, 1}})
    ->Args({1920, 1080, 0})
    ->Args({1920, 1080, 1})
    ->ArgNames({"w", "h", "fast"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

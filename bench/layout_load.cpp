// The cost of loading a 300-node version-1 layout (read, parse, build the tree and registry, read the
// animations), reported as a ratio to the bare JSON parse of the same file measured in the same iterations,
// since layout loading is budgeted at twice the bare parse. Pictures and the font are loaded once before
// timing, as a scene's preload would have them cached. The load is split into reading (the file through the
// file layer and our JSON reader, parse and free) and building (the rest: nodes, registry, animations),
// measured as the load less the reading of the same iteration.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/TQLayerJson1x.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/data/FileUtils.h"
#include "platform/engine/data/Image.h"
#include "platform/engine/data/Json.h"
#include "platform/host/HeadlessHost.h"

namespace {

// 15 panels of 20 nodes make the 300 that the benchmark checks for, so a change to any of these
// counts needs a change there. The root panel is not among the 300.
constexpr int kPanels = 15;
constexpr int kImagesPerPanel = 12, kButtonsPerPanel = 4, kLabelsPerPanel = 3;  // with the panel: 20 nodes
// The sample pack's font, copied into the pack as the game ships its fonts.
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Serves both as the copy's place under the pack's root and as the font name written into the
// labels.
constexpr const char* kFont = "fonts/DejaVuSans.ttf";

// Returns the shared members without braces, so each caller can add its own members to the same
// object. The remainders scatter the nodes within fixed bounds: index 45 gives x 10 + 15 = 25 and
// y 5 + 185 = 190.
std::string options(const std::string& name, int index) {
    return R"("name":")" + name + R"(","x":)" + std::to_string(10 + index * 7 % 300) + R"(,"y":)" +
           std::to_string(5 + index * 13 % 200) +
           R"(,"ZOrder":1,"tag":0,"scaleX":1,"scaleY":1,"rotation":0,"visible":true,"anchorPointX":0.5,)"
           R"("anchorPointY":0.5,"ignoreSize":true,"colorR":255,"colorG":255,"colorB":255,"opacity":255)";
}

// Panels of pictures, buttons and labels, as the editor writes them, with one animation over 45 nodes.
std::string layoutDocument() {
    std::string s = R"({"textures":[],"texturesPng":[],"widgetTree":{"classname":"Panel","options":{"name":)"
                    R"("root","width":1363,"height":768,"anchorPointX":0,"anchorPointY":0},"children":[)";
    // Collected while the tree is written, since the animation follows the whole tree in the
    // document but needs the names of nodes inside it.
    std::string animated;
    int node = 0;
    for (int p = 0; p < kPanels; ++p) {
        if (p) s += ',';
        // The panel takes a node number too, so the children of panel 1, which is node 20, are
        // node21 to node39.
        s += R"({"classname":"Panel","options":{)" + options("panel" + std::to_string(p), node++) +
             R"(,"width":400,"height":300,"anchorPointX":0,"anchorPointY":0,"clipAble":false},"children":[)";
        for (int c = 0; c < kImagesPerPanel + kButtonsPerPanel + kLabelsPerPanel; ++c) {
            std::string name = "node" + std::to_string(node);
            if (c) s += ',';
            if (c < kImagesPerPanel) {
                s += R"({"classname":"ImageView","options":{)" + options(name, node) +
                     R"(,"flipX":false,"flipY":false,"fileNameData":{"path":"pic/item.png"}},"children":[]})";
            } else if (c < kImagesPerPanel + kButtonsPerPanel) {
                s += R"({"classname":"Button","options":{)" + options(name, node) +
                     R"(,"normalData":{"path":"pic/button.png"},"pressedData":{"path":"pic/button_s.png"},)"
                     R"("disabledData":{"path":""}},"children":[]})";
            } else {
                s +=
                    R"({"classname":"Label","options":{)" + options(name, node) + R"(,"text":"Label )" +
                    std::to_string(node) + R"(","fontName":")" + kFont +
                    R"(","fontSize":24,"hAlignment":1,"vAlignment":1,"areaWidth":0,"areaHeight":0},"children":[]})";
            }
            // The first three children are pictures in every panel, which gives 15 x 3 = 45
            // animated nodes.
            if (c < 3) {
                if (!animated.empty()) animated += ',';
                animated += R"({"name":")" + name + R"(","ActionTag":)" + std::to_string(1000 + node) +
                            R"(,"actionframelist":[)";
                // Three keys at frames 0, 10 and 20 move the node to x 10, 30 and 50, with
                // tweenType 0, 1 and 2.
                for (int f = 0; f < 3; ++f) {
                    animated +=
                        std::string(f ? "," : "") + R"({"frameid":)" + std::to_string(f * 10) +
                        R"(,"positionx":)" + std::to_string(10 + f * 20) +
                        R"(,"positiony":20,"rotation":0,"scalex":1,"scaley":1,"opacity":255,"tweenType":)" +
                        std::to_string(f) + "}";
                }
                animated += "]}";
            }
            ++node;
        }
        s += "]}";
    }
    return s +
           R"(]},"animation":{"actionlist":[{"name":"ani","loop":true,"unittime":0.1,"actionnodelist":[)" +
           animated + "]}]}}";
}

struct Pack {
    std::filesystem::path root;
    std::string text;

    Pack() : root(std::filesystem::temp_directory_path() / "mivel-bench-layout") {
        std::filesystem::create_directories(root / "pic");
        std::filesystem::create_directories(root / "fonts");
        std::error_code noFont;  // without it the labels use the system font
        std::filesystem::copy_file(kSystemFont, root / kFont,
                                   std::filesystem::copy_options::overwrite_existing, noFont);
        for (const char* picture : {"pic/item.png", "pic/button.png", "pic/button_s.png"}) {
            eng::Image image;
            image.initWithRgba(std::vector<uint8_t>(64 * 48 * 4, 180), 64, 48);
            image.saveToFile((root / picture).string());
        }
        text = layoutDocument();
        std::ofstream(root / "layout.json", std::ios::binary) << text;
        eng::FileUtils::getInstance().setResourceRoot(root.string() + "/");
    }
    ~Pack() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
};

void LayoutLoadVersusBareParse(benchmark::State& state) {
    eng::setLogToStderr(false);
    eng::HeadlessHost host;
    host.launch(nullptr);
    Pack pack;
    eng::RefPtr<TQLayerJson1x> warm(TQLayerJson1x::create("layout.json"));  // pictures and glyphs cached
    if (!warm || warm->getSubNodeCount() != 300) {
        state.SkipWithError("the layout did not build 300 nodes");
        return;
    }
    using Clock = std::chrono::steady_clock;
    const simdjson::padded_string padded(pack.text);
    simdjson::dom::parser bare;
    Clock::duration bareTotal{}, parseTotal{}, freeTotal{}, readTotal{}, loadTotal{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        simdjson::dom::element root;
        if (bare.parse(padded).get(root)) state.SkipWithError("bare parse failed");
        benchmark::DoNotOptimize(root);
        auto t1 = Clock::now();
        auto document = eng::JsonDocument::parse(pack.text, "bench");
        benchmark::DoNotOptimize(document);
        auto t2 = Clock::now();
        document.reset();  // a load frees its document too, so that is measured apart
        auto t3 = Clock::now();
        auto read = eng::JsonDocument::parseFile("layout.json");
        benchmark::DoNotOptimize(read);
        read.reset();
        auto t4 = Clock::now();
        TQLayerJson1x* layout = TQLayerJson1x::create("layout.json");
        benchmark::DoNotOptimize(layout);
        auto t5 = Clock::now();
        eng::AutoreleasePool::getInstance().clear();
        bareTotal += t1 - t0;
        parseTotal += t2 - t1;
        freeTotal += t3 - t2;
        readTotal += t4 - t3;
        loadTotal += t5 - t4;
        state.SetIterationTime(std::chrono::duration<double>(t5 - t4).count());
    }
    auto us = [&](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() / double(state.iterations());
    };
    state.counters["bare_us"] = us(bareTotal);
    state.counters["parse_us"] = us(parseTotal);
    state.counters["free_us"] = us(freeTotal);
    state.counters["load_us"] = us(loadTotal);
    state.counters["read_us"] = us(readTotal);
    state.counters["build_us"] = us(loadTotal) - us(readTotal);
    state.counters["ratio_to_bare"] = us(loadTotal) / us(bareTotal);
    state.counters["ratio_to_parse_and_free"] = us(loadTotal) / (us(parseTotal) + us(freeTotal));
    state.counters["file_kb"] = double(pack.text.size()) / 1024;
    state.counters["nodes"] = warm->getSubNodeCount();
}

}  // namespace

// Manual time makes the benchmark use the load time set in the loop, leaving out the bare parse
// and the clearing of the pool.
BENCHMARK(LayoutLoadVersusBareParse)->UseManualTime()->Unit(benchmark::kMicrosecond);

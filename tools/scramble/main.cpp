// The asset scrambler: scrambles a file or a whole folder tree with the game's scrambling settings, or
// restores one, so that an asset pack can ship scrambled and still be inspected.
//
//   scramble [--decode] [--force] [--settings FILE] --in PATH --out PATH
//
// A folder is walked recursively and mirrored under --out (which may equal --in, but not lie inside it); a
// file goes to the file --out, or into it when --out is a folder. Settings load as in the game: built-in
// values, the settings file (--settings, or MIVEL_SCRAMBLE_SETTINGS), then the MIVEL_SCRAMBLE_* variables.
//
// Scrambling a file that already ends with the marker is refused unless --force: it is most likely scrambled
// already, and the game unscrambles only once. Restoring writes exactly what the game reads; a restored file
// that ends with the marker is reported, because shipped plain the game would unscramble it.
// Problems are printed as "path: problem" lines; the exit status is 0 when every file was done, 1 when some
// failed and 2 for bad arguments or settings.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/HXScrambleCodec.h"
#include "framework/HXScrambleSettings.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    bool decode = false;
    bool force = false;
    std::string settings;
    fs::path in;
    fs::path out;
};

constexpr const char* kUsage =
    "usage: scramble [--decode] [--force] [--settings FILE] --in PATH --out PATH\n";

std::optional<Options> parseArguments(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--decode") {
            options.decode = true;
        } else if (arg == "--force") {
            options.force = true;
        } else if (arg == "--settings" && hasValue) {
            options.settings = argv[++i];
        } else if (arg == "--in" && hasValue) {
            options.in = argv[++i];
        } else if (arg == "--out" && hasValue) {
            options.out = argv[++i];
        } else {
            std::fprintf(stderr, "scramble: unexpected argument %s\n", argv[i]);
            return std::nullopt;
        }
    }
    if (options.in.empty() || options.out.empty()) return std::nullopt;
    return options;
}

std::optional<std::vector<uint8_t>> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool writeBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    return !out.fail();
}

void problem(const fs::path& path, const char* text) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), text);
}

// True when the file was written.
bool convert(const HXScrambleCodec& codec, const Options& options, const fs::path& from, const fs::path& to) {
    std::optional<std::vector<uint8_t>> bytes = readBytes(from);
    if (!bytes) {
        problem(from, "cannot read");
        return false;
    }
    if (options.decode) {
        codec.decode(*bytes);
        if (codec.endsWithMarker(*bytes))
            problem(to, "warning: ends with the marker, so the game would unscramble it if shipped plain");
    } else {
        if (codec.endsWithMarker(*bytes) && !options.force) {
            problem(from, "already ends with the marker (scrambled already?); --force scrambles it again");
            return false;
        }
        codec.encode(*bytes);
    }
    if (!writeBytes(to, *bytes)) {
        problem(to, "cannot write");
        return false;
    }
    return true;
}

bool isInside(const fs::path& inner, const fs::path& outer) {
    auto [stop, unused] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return stop == outer.end();
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<Options> options = parseArguments(argc, argv);
    if (!options) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::string error;
    std::optional<HXScrambleSettings> settings = HXScrambleSettings::load(error, options->settings);
    std::shared_ptr<const HXScrambleCodec> codec =
        settings ? HXScrambleCodec::create(*settings, error) : nullptr;
    if (!codec) {
        std::fprintf(stderr, "scramble: settings: %s\n", error.c_str());
        return 2;
    }

    std::error_code ec;
    std::vector<std::pair<fs::path, fs::path>> jobs;
    if (fs::is_directory(options->in, ec)) {
        fs::path in = fs::weakly_canonical(options->in, ec), out = fs::weakly_canonical(options->out, ec);
        if (out != in && isInside(out, in)) {
            std::fputs("scramble: --out must not lie inside --in\n", stderr);
            return 2;
        }
        for (fs::recursive_directory_iterator it(in, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->is_regular_file()) jobs.emplace_back(it->path(), out / fs::relative(it->path(), in));
        }
        if (ec) {
            problem(options->in, ec.message().c_str());
            return 1;
        }
    } else if (fs::is_regular_file(options->in, ec)) {
        fs::path to =
            fs::is_directory(options->out, ec) ? options->out / options->in.filename() : options->out;
        jobs.emplace_back(options->in, to);
    } else {
        problem(options->in, "no such file or folder");
        return 2;
    }

    size_t failed = 0;
    for (const auto& [from, to] : jobs)
        failed += convert(*codec, *options, from, to) ? 0 : 1;
    if (failed) {
        std::fprintf(stderr, "scramble: %zu of %zu files failed\n", failed, jobs.size());
        return 1;
    }
    std::printf("scramble: %zu files %s into %s\n", jobs.size(), options->decode ? "restored" : "scrambled",
                options->out.c_str());
    return 0;
}

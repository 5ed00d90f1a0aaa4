// asset-check PACK: prints "file: problem" lines for everything wrong with an asset pack; exit 1 when there are.
#include <cstdio>
#include <cstdlib>

#include "framework/HXDecryptFileUtils.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Director.h"
#include "tools/asset-check/PackChecker.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: asset-check PACK_DIR\n");
        return 2;
    }
    eng::setLogToStderr(std::getenv("MIVEL_ASSET_CHECK_LOG") != nullptr);  // the readers' own log lines would repeat the problems
    HXDecryptFileUtils::install();  // a scrambled pack reads as the game reads it
    PackChecker checker(argv[1]);
    checker.checkEveryFile();
    checker.checkNeeds();
    eng::Director::getInstance().reset();  // the layouts built for the check go now, not at exit
    for (const std::string& line : checker.problems()) std::printf("%s\n", line.c_str());
    std::fprintf(stderr, "asset-check: %d files, %zu problems\n", checker.filesChecked(), checker.problems().size());
    return checker.problems().empty() ? 0 : 1;
}

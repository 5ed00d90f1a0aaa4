// Checks an asset pack: every file parses with the game's own readers, and every file, node, animation and
// skin the code names (its handles, the sound table and the keys it plays) is there with the kind the code
// asks for.
//
// Files are read through the file layer, so a scrambled pack is checked as the game would read it. Problems
// are kept as "file: problem" lines.
#pragma once

#include <string>
#include <vector>

struct TQNeedList;

class PackChecker {
public:
    explicit PackChecker(std::string root);

    // Parses every file of the pack by its kind.
    void checkEveryFile();
    // Looks up everything the code names.
    void checkNeeds();

    const std::vector<std::string>& problems() const { return problems_; }
    int filesChecked() const { return filesChecked_; }

private:
    void checkFile(const std::string& relative);
    void checkJson(const std::string& relative);
    void checkSkeleton(const std::string& relative, const std::string& atlas);
    void checkSoundKeys(const TQNeedList& needs);
    void checkLayoutNeeds(const TQNeedList& needs);
    void checkPhysicsBodies(const std::string& file);
    void problem(const std::string& file, const std::string& what);

    std::string root_;
    std::vector<std::string> problems_;
    int filesChecked_ = 0;
};

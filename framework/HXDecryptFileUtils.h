// Transparent unscrambling of asset files: once enabled, every byte read through the file layer that ends
// with the marker comes back restored and without it. Text reads are left alone and answer files as stored.
//
// The application object calls `install()` from its constructor, before anything is read. Each enable makes a
// new immutable codec and hands the file layer a hook that holds it, so reads on the preloader's workers need
// no lock, and a read in flight keeps the codec it started with.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "framework/HXScrambleCodec.h"
#include "framework/HXScrambleSettings.h"

namespace eng {
class FileUtils;
}

class HXDecryptFileUtils {
public:
    static HXDecryptFileUtils& getInstance();

    // Loads the settings (see HXScrambleSettings::load) and enables unscrambling with them. When they are
    // rejected, logs which value at error level and enables the built-in settings instead. Already enabled:
    // returns true and changes nothing.
    static bool install();

    // Replaces the file layer's data hook with one that unscrambles with these settings; false (logged,
    // nothing changed) when they break a bound.
    bool setDecryptEnabled(const HXScrambleSettings& settings);
    // Removes the hook; the file layer reads files as stored again.
    void setDecryptDisabled();
    bool isDecryptEnabled() const;

    // Unscrambles in place with the enabled settings; leaves the data alone when unscrambling is off.
    void decryptData(std::vector<uint8_t>& data) const;

    eng::FileUtils& getFileUtilsInstance() const;

private:
    HXDecryptFileUtils() = default;
    bool enableLocked(const HXScrambleSettings& settings, const char* caller);

    mutable std::mutex mutex_;
    std::shared_ptr<const HXScrambleCodec> codec_;
};

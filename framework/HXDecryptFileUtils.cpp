// The unscrambler's place in the file layer: settings in, a hook holding a codec out.
#include "framework/HXDecryptFileUtils.h"

#include <string>

#include "kit/TQLog.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/ResetRegistry.h"
#include "platform/engine/data/FileUtils.h"

// Keeps the stored codec and the file layer's data hook in step under one mutex. Both install()
// and setDecryptEnabled() take that mutex and end in enableLocked(), which builds a codec before
// touching either, so rejected settings leave the previous state working. setDecryptDisabled()
// clears the pair under the same lock.
HXDecryptFileUtils& HXDecryptFileUtils::getInstance() {
    static HXDecryptFileUtils instance;
    return instance;
}

namespace {
const eng::ResetHook kResetUnscrambler("unscrambler", eng::ResetStage::Game,
                                       [] { HXDecryptFileUtils::getInstance().setDecryptDisabled(); });
}  // namespace

bool HXDecryptFileUtils::install() {
    HXDecryptFileUtils& self = getInstance();
    std::lock_guard lock(self.mutex_);
    if (self.codec_) return true;
    std::string error;
    std::optional<HXScrambleSettings> settings = HXScrambleSettings::load(error);
    if (!settings) {
        // Reading assets as stored would make a scrambled pack unreadable on this machine. The message names
        // the rejected setting and never its value, which may be the key.
        eng::logFunction(eng::LogLevel::Error, tq::kLogTag, "HXDecryptFileUtils::install",
                         "scrambling settings rejected, the built-in ones are used: " + error);
        settings = HXScrambleSettings::builtIn();
    }
    return self.enableLocked(*settings, "HXDecryptFileUtils::install");
}

bool HXDecryptFileUtils::setDecryptEnabled(const HXScrambleSettings& settings) {
    std::lock_guard lock(mutex_);
    return enableLocked(settings, "HXDecryptFileUtils::setDecryptEnabled");
}

// The caller must already hold mutex_, which is not recursive: locking here again would deadlock.
// The caller string only labels the log lines.
bool HXDecryptFileUtils::enableLocked(const HXScrambleSettings& settings, const char* caller) {
    std::string error;
    std::shared_ptr<const HXScrambleCodec> codec = HXScrambleCodec::create(settings, error);
    if (!codec) {
        eng::logFunction(eng::LogLevel::Error, tq::kLogTag, caller, "scrambling settings rejected: " + error);
        return false;
    }
    codec_ = codec;
    // The lambda captures its own shared_ptr, so resetting codec_ cannot destroy a codec that a
    // hook still holds.
    getFileUtilsInstance().setDataHook(
        [codec](const std::string&, std::vector<uint8_t>& bytes) { codec->decode(bytes); });
    eng::logFunction(eng::LogLevel::Debug, tq::kLogTag, caller, "asset unscrambling on");
    return true;
}

void HXDecryptFileUtils::setDecryptDisabled() {
    std::lock_guard lock(mutex_);
    codec_.reset();
    getFileUtilsInstance().setDataHook(nullptr);
}

bool HXDecryptFileUtils::isDecryptEnabled() const {
    std::lock_guard lock(mutex_);
    return codec_ != nullptr;
}

void HXDecryptFileUtils::decryptData(std::vector<uint8_t>& data) const {
    // Only the pointer is copied under the lock. Decoding a large buffer therefore holds up no
    // other caller, and a concurrent disable cannot free the codec midway.
    std::shared_ptr<const HXScrambleCodec> codec;
    {
        std::lock_guard lock(mutex_);
        codec = codec_;
    }
    if (codec) codec->decode(data);
}

eng::FileUtils& HXDecryptFileUtils::getFileUtilsInstance() const {
    return eng::FileUtils::getInstance();
}

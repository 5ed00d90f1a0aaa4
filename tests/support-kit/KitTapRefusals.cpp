// Linked into the test binaries of the kit and the layers above it: the harness refuses to tap a kit node
// that is disabled, as a person's finger would do nothing to it.
#include "kit/TQBase.h"
#include "platform/engine/scene/Node.h"
#include "tests/support/Harness.h"

namespace {

const bool kRegistered = [] {
    mivel::test::Harness::addTapRefusal([](const eng::Node& node) -> std::string {
        const auto* kit = dynamic_cast<const TQBase*>(&node);
        return kit && !kit->isEnabled() ? "is disabled" : "";
    });
    return true;
}();

}  // namespace

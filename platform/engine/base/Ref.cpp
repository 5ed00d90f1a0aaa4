// Ref's counting and the autorelease pool's add and drain.
#include "platform/engine/base/Ref.h"

#include <algorithm>
#include <cassert>

namespace eng {

Ref::~Ref() = default;

void Ref::retain() {
    assert(getReferenceCount() > 0 && "retain of a freed object");
    refCount_.fetch_add(1, std::memory_order_relaxed);
}

void Ref::release() {
    assert(getReferenceCount() > 0 && "release of a freed object");
    if (refCount_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::getInstance() {
    // Never destroyed: objects still waiting at exit would otherwise be released during static destruction.
    static AutoreleasePool* pool = new AutoreleasePool();
    return *pool;
}

void AutoreleasePool::add(Ref* object) {
    objects_.push_back(object);
}

void AutoreleasePool::clear() {
    assert(!clearing_);
    clearing_ = true;
    // A release may free an object whose destructor autoreleases more; those wait for the next drain.
    std::vector<Ref*> draining;
    draining.swap(objects_);
    for (Ref* object : draining)
        object->release();
    clearing_ = false;
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace eng

// Intrusive reference counting for engine objects, with the per-frame autorelease pool.
//
// Objects start with one reference owned by whoever created them. `create()` functions hand that reference to
// the pool with `autorelease()`; the director drains the pool once per frame, so an object nobody retained by
// then is freed. Counts are atomic because preloader workers retain shared data off the main thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

namespace eng {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned getReferenceCount() const { return refCount_.load(std::memory_order_relaxed); }

protected:
    Ref() = default;

private:
    std::atomic<unsigned> refCount_{1};
};

// Collects autoreleased objects and releases them all at once; main thread only.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();
    void add(Ref* object);
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
    bool clearing_ = false;
};

// A strong pointer: retains on copy and assignment, releases on destruction.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) {  // NOLINT(google-explicit-constructor): mirrors a raw pointer
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~RefPtr() {
        if (p_) p_->release();
    }
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const T* o) const { return p_ == o; }
    void reset() { *this = RefPtr(); }

private:
    T* p_ = nullptr;
};

// The create() convention: allocate T, run one of its initialisers and hand it to the pool; when the
// initialiser fails the object is freed and the answer is null. createWith takes the initialiser as a
// function, for kinds with several (initWithFile, initWithTexture, ...); createInit runs init(args...).
template <class T, class Init>
T* createWith(Init init) {
    T* object = new T();
    if (!init(*object)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

template <class T, class... Args>
T* createInit(Args&&... args) {
    return createWith<T>([&](T& object) { return object.init(std::forward<Args>(args)...); });
}

// Hands an object that needs no initialiser, or was set up by hand, to the pool; null stays null.
template <class T>
T* autoreleased(T* object) {
    if (object) object->autorelease();
    return object;
}

}  // namespace eng

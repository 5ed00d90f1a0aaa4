// The create() convention for node kinds with several initialisers: allocate, run one initialiser, hand the
// object to the autorelease pool, or free it and answer null when the initialiser fails.
#pragma once

namespace eng {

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

}  // namespace eng

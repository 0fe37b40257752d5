// The create pattern of the kit's nodes whose initialisation result nobody looks at: construct, run
// init(args...), hand the object to the autorelease pool whatever init answered.
#pragma once

#include <new>
#include <utility>

template <class T, class... Args>
T* createUnchecked(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (!object) return nullptr;
    object->init(std::forward<Args>(args)...);
    object->autorelease();
    return object;
}

// The same for an initialiser of another name (called through its virtual slot when it has one).
template <class T, class Init, class... Args>
T* createUncheckedWith(Init init, Args&&... args) {
    T* object = new (std::nothrow) T();
    if (!object) return nullptr;
    (object->*init)(std::forward<Args>(args)...);
    object->autorelease();
    return object;
}

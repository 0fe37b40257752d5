// The VM: per-thread environments and the installed Java side.
#include "platform/JavaVM.h"

#include "platform/JNIEnv.h"

namespace {

// Each thread's environment goes with the thread, and with it the local references it still holds.
thread_local std::unique_ptr<JNIEnv> t_env;

}  // namespace

// Does not attach: on a detached thread it sets `*env` to null and returns JNI_EDETACHED.
jint JavaVM::GetEnv(void** env, jint) {
    if (!env) return JNI_ERR;
    *env = t_env.get();
    return t_env ? JNI_OK : JNI_EDETACHED;
}

// Repeated calls on one thread keep the first environment, so its local references stay valid.
// `env` may be null.
jint JavaVM::AttachCurrentThread(JNIEnv** env, void*) {
    if (!t_env) t_env = std::make_unique<JNIEnv>(this);
    if (env) *env = t_env.get();
    return JNI_OK;
}

// Destroys the thread's environment with its strings and character buffers, so pointers to them
// must not be used afterwards.
jint JavaVM::DetachCurrentThread() {
    t_env.reset();
    return JNI_OK;
}

void JavaVM::setJavaSide(std::shared_ptr<platform::JavaSide> side) {
    std::lock_guard lock(m_mutex);
    m_side = std::move(side);
}

// Returns a shared copy, so the caller can use the side without the lock even if setJavaSide()
// replaces it meanwhile.
std::shared_ptr<platform::JavaSide> JavaVM::getJavaSide() const {
    std::lock_guard lock(m_mutex);
    return m_side;
}

// One reference is made per name and then reused. The object is held through a pointer, so its
// address stays the same as more classes are added.
jclass JavaVM::classRef(const std::string& name) {
    std::lock_guard lock(m_mutex);
    auto& slot = m_classes[name];
    if (!slot) slot = std::make_unique<platform::JavaClass>(name);
    return slot.get();
}

// The signature is part of the key, which keeps overloads apart.
jmethodID JavaVM::methodRef(const std::string& className, const std::string& name, const std::string& signature) {
    std::lock_guard lock(m_mutex);
    auto& slot = m_methods[{className, name, signature}];
    if (!slot) slot = std::make_unique<platform::JavaMethodRef>(platform::JavaMethodRef{className, name, signature});
    return slot.get();
}

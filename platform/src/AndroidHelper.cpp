// The Java helper class's method table and the lookups both stand-ins share.
#include "platform/AndroidHelper.h"

#include <algorithm>
#include <array>

namespace platform {
namespace {

// Offers native code a fixed set of static void methods under one class name and passes accepted
// calls to the subclass. A lookup and a call go through the same check, so a method marked as
// lacking can be neither found nor called.
constexpr std::array<AndroidHelper::Method, 12> kMethods{{
    {"checkGameInfo", "()V"},
    {"evaluate", "()V"},
    {"handlerMsg", "(I)V"},
    {"setMultTouchEnabled", "(I)V"},
    {"event", "(I)V"},
    {"endEvent", "(I)V"},
    {"reportScore", "(I)V"},
    {"reportScore", "(II)V"},
    {"reportScore", "(Ljava/lang/String;I)V"},
    {"showappInStore", "(Ljava/lang/String;)V"},
    {"showGameInGoogleplay", "(Ljava/lang/String;)V"},
    {"share", "(Ljava/lang/String;Ljava/lang/String;)V"},
}};

}  // namespace

std::span<const AndroidHelper::Method> AndroidHelper::methods() { return kMethods; }

// Entries add up; an empty signature hides every overload. After lack("reportScore", "(II)V") the
// other two reportScore forms remain, while lack("reportScore", "") hides all three.
void AndroidHelper::lack(const std::string& method, const std::string& signature) {
    std::lock_guard lock(m_mutex);
    m_lacking.emplace_back(method, signature);
}

bool AndroidHelper::hasClass(const std::string& className) const { return className == kClassName; }

bool AndroidHelper::hasStaticMethod(const std::string& className, const std::string& method,
                                    const std::string& signature) const {
    if (!hasClass(className)) return false;
    bool offered = std::any_of(kMethods.begin(), kMethods.end(), [&](const Method& m) {
        return m.name == method && m.signature == signature;
    });
    if (!offered) return false;
    // The table is constant and needs no lock; the mutex guards only m_lacking.
    std::lock_guard lock(m_mutex);
    return std::none_of(m_lacking.begin(), m_lacking.end(), [&](const auto& lacking) {
        return lacking.first == method && (lacking.second.empty() || lacking.second == signature);
    });
}

void AndroidHelper::callStaticVoid(const std::string& className, const std::string& method,
                                   const std::string& signature, const std::vector<JavaValue>& args) {
    // An unknown or lacking method is dropped silently.
    if (!hasStaticMethod(className, method, signature)) return;
    JavaCall call{className, method, signature, {}};
    for (const JavaValue& value : args) call.args.push_back(javaValueText(value));
    // No lock is held here, so the handler may call back into this object. It gets the arguments
    // both as text and typed.
    handle(call, args);
}

}  // namespace platform

// The Java helper class "com/tarvolo/utils/AndroidHelper": its table of static methods, and what both of its
// stand-ins share (lookups against the table, methods made to be missing, calls handed on as records).
#pragma once

#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/JavaSide.h"

namespace platform {

class AndroidHelper : public JavaSide {
public:
    static constexpr std::string_view kClassName = "com/tarvolo/utils/AndroidHelper";

    struct Method {
        std::string_view name;
        std::string_view signature;
    };
    // Every static void method the class offers; "reportScore" has three overloads.
    static std::span<const Method> methods();

    // Makes the method missing: its lookups fail from now on. An empty signature removes every overload.
    void lack(const std::string& method, const std::string& signature = {});

    bool hasClass(const std::string& className) const override;
    bool hasStaticMethod(const std::string& className, const std::string& method,
                         const std::string& signature) const override;
    void callStaticVoid(const std::string& className, const std::string& method, const std::string& signature,
                        const std::vector<JavaValue>& args) final;

protected:
    // One call of a method of the table, on the calling thread.
    virtual void handle(const JavaCall& call, const std::vector<JavaValue>& args) = 0;

private:
    mutable std::mutex m_mutex;
    std::vector<std::pair<std::string, std::string>> m_lacking;  // method, signature ("" for all)
};

}  // namespace platform

// The calls out to the app's Java side: static void methods of its helper class, looked up by class, name
// and signature, one call form for each signature.
#pragma once

class ContactWithAndroid {
public:
    // The Java helper class every call goes to.
    static constexpr const char* kAndroidHelperClass = "com/tarvolo/utils/AndroidHelper";

    // The Java methods, each with the signature it is called with.
    static constexpr const char* kCheckGameInfo = "checkGameInfo";              // ()V
    static constexpr const char* kEvaluate = "evaluate";                        // ()V
    static constexpr const char* kHandlerMsg = "handlerMsg";                    // (I)V request code
    static constexpr const char* kSetMultTouchEnabled = "setMultTouchEnabled";  // (I)V 1 on, 0 off
    static constexpr const char* kEvent = "event";                              // (I)V event code
    static constexpr const char* kEndEvent = "endEvent";                        // (I)V event code
    // (I)V score; (II)V score, game index; (Ljava/lang/String;I)V time text, game index.
    static constexpr const char* kReportScore = "reportScore";
    static constexpr const char* kShowAppInStore = "showappInStore";              // (Ljava/lang/String;)V
    static constexpr const char* kShowGameInGoogleplay = "showGameInGoogleplay";  // (Ljava/lang/String;)V
    static constexpr const char* kShare = "share";  // (Ljava/lang/String;Ljava/lang/String;)V text, picture path

    static ContactWithAndroid* getInstance();

    // Each looks the method up and calls it with the arguments in order; a method the Java side lacks is
    // skipped. Texts go over as Java strings made from their UTF-8 bytes; unsigned values as Java ints.
    void jniCommonVoidCall(const char* method, const char* className);
    void jniCommonVoidCallI(const char* method, const char* className, unsigned a);
    void jniCommonVoidCallII(const char* method, const char* className, unsigned a, unsigned b);
    void jniCommonVoidCallStr(const char* method, const char* className, const char* s);
    void jniCommonVoidCallStrStr(const char* method, const char* className, const char* s1, const char* s2);
    void jniCommonVoidCallStrI(const char* method, const char* className, const char* s, unsigned a);
    void jniCommonVoidCallStrL(const char* method, const char* className, const char* s, long a);

private:
    ContactWithAndroid() = default;
};

// The community SDK's entry class, as the SDK publishes it.
#pragma once

// Called by the SDK, on a thread of its own, when the community's activity changes (true: something new).
typedef void (*KTActivityStatusChangedCallback)(bool hasNewActivity);

class KTPlayC {
public:
    static void setActivityStatusChangedCallback(KTActivityStatusChangedCallback callback);
    // True when the community window can be shown.
    static bool isEnabled();
    // Opens the community window.
    static void show();
};

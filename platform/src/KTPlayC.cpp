// The community SDK's entry class, answered by the stand-in.
#include "platform/KTPlayC.h"

#include "platform/CommunitySdk.h"

void KTPlayC::setActivityStatusChangedCallback(KTActivityStatusChangedCallback callback) {
    platform::CommunitySdk::getInstance().onSetActivityCallback(callback);
}

bool KTPlayC::isEnabled() { return platform::CommunitySdk::getInstance().isEnabled(); }

void KTPlayC::show() { platform::CommunitySdk::getInstance().onShow(); }

// Fuzz target: a remote configuration record, read from its ini form and applied to the game.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "UserData.h"
#include "helper/GameController.h"
#include "helper/LogicUtil.h"
#include "platform/GameInfoRecord.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    fuzz::quietLog();
    fuzz::useTemporaryWritableFolder("qv-fuzz-remote-config");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const platform::GameInfoRecord record = platform::GameInfoRecord::fromIni(text);
    GameController* config = GameController::getInstance();
    config->resetGameInfos(record.adShowTurn, record.adDelayMs, record.commentTurn, record.bannerWeights,
                           record.cpWeights, record.ignored, record.notice, record.adpushForce);

    // Whatever came in, the draws have four usable weights and the notice fits the ticker.
    for (const auto* weights : {&config->getBannerPrecent(), &config->getCpPercent()}) {
        FUZZ_CHECK(weights->size() == 4);
        const int index = LogicUtil::getInstance()->getIndexFromWeights(*weights);
        FUZZ_CHECK(index >= 0 && index < 4);
    }
    const std::string notice = UserData::getInstance()->getStringValue(USERDATA_NOTICE_TEXT);
    FUZZ_CHECK(notice.size() <= 4 * GameController::kMaxNoticeCharacters);
    return 0;
}

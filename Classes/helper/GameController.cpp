// The remote configuration and the confirmation of ratings and shares (the part the scene flow uses).
#include "helper/GameController.h"

GameController* GameController::getInstance() {
    // Reference counted but never released: it lives for the whole process.
    static GameController* const instance = new GameController();
    return instance;
}

GameController::GameController() { clearCountDatas(); }

void GameController::clearCountDatas() {
    m_readyComentCount = 0;
    m_readyShareCount = 0;
}

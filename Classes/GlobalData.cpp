// The run state.
#include "GlobalData.h"

GlobalData* GlobalData::getInstance() {
    // Created on first use and kept for the life of the process.
    static GlobalData* const instance = new GlobalData();
    return instance;
}

// Text cutting and the weighted choice.
#include "helper/LogicUtil.h"

#include <cstdint>

#include "Util.h"
#include "engine/Log.h"

LogicUtil* LogicUtil::getInstance() {
    // Created on first use and kept for the life of the process.
    static LogicUtil* const instance = new LogicUtil();
    return instance;
}

void LogicUtil::cutStringToIntVector(const std::string& text, std::vector<int>* out, const char* separators) const {
    Util::getInstance()->cutStringToVector(text, out, separators);
}

// Unlike the integer version, this one keeps empty pieces: "a,,b" cut at ',' gives "a", "" and
// "b", and an empty text gives one empty piece. Entries already in out stay in front.
void LogicUtil::cutStringToStringVector(const std::string& text, std::vector<std::string>* out, char separator) const {
    if (!out) return;
    std::string::size_type start = 0;
    for (;;) {
        std::string::size_type end = text.find(separator, start);
        if (end == std::string::npos) {
            out->push_back(text.substr(start));
            return;
        }
        out->push_back(text.substr(start, end - start));
        // After a separator at the very end, start equals the text length; the next round finds
        // nothing and appends an empty last piece.
        start = end + 1;
    }
}

// Builds running sums and takes the first one above a random number. Weights {2, 0, 3} give sums
// {2, 2, 5}: 0 and 1 pick index 0, 2 to 4 pick index 2, and the zero weight is never drawn.
int LogicUtil::getIndexFromWeights(const std::vector<int>& weights) const {
    // 64-bit sums: four weights near the int limit still add up.
    std::vector<int64_t> sums;
    sums.reserve(weights.size());
    int64_t total = 0;
    for (int weight : weights) {
        if (weight < 0) {
            engine::log("LogicUtil::getIndexFromWeights: negative weight %d, index 0 taken", weight);
            return 0;
        }
        total += weight;
        sums.push_back(total);
    }
    // Also catches the empty list, and keeps the remainder below from dividing by zero.
    if (total <= 0) {
        engine::log("LogicUtil::getIndexFromWeights: no weight to draw from, index 0 taken");
        return 0;
    }
    // r stays below total, which is also the last sum, so the loop finds an index.
    const int64_t r = static_cast<int64_t>(Util::getInstance()->getRand()) % total;
    for (std::size_t i = 0; i < sums.size(); ++i) {
        if (sums[i] > r) return static_cast<int>(i);
    }
    return 0;
}

// Text cutting and the weighted choice that the remote configuration and the ad choice use.
#pragma once

#include <string>
#include <vector>

class LogicUtil {
public:
    static LogicUtil* getInstance();

    // Appends the integer value of every piece of text between separator characters: runs of separators
    // count as one, empty pieces are skipped, each piece is read the way atoi reads it. Any length of text.
    void cutStringToIntVector(const std::string& text, std::vector<int>* out, const char* separators) const;
    // Appends the pieces between separators, the last one included; a text without a separator is the one
    // piece.
    void cutStringToStringVector(const std::string& text, std::vector<std::string>* out, char separator) const;
    // A random index, each drawn with a probability proportional to its weight. Weights that give no usable
    // total (an empty list, a negative weight, a sum of 0) give 0, with a log line.
    int getIndexFromWeights(const std::vector<int>& weights) const;

private:
    LogicUtil() = default;
};

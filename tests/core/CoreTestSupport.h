// Helpers shared by the core tests: captured log lines and recorded audio calls as comparable texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Stage.h"
#include "engine/Log.h"

namespace coretest {

// Stage options for a window size and a device language.
inline testkit::Stage::Options stageOptions(bool chinese, int width = 1080, int height = 1920) {
    testkit::Stage::Options options;
    options.width = width;
    options.height = height;
    options.chinese = chinese;
    return options;
}

// Collects the engine's log lines while it lives.
class LogCapture {
public:
    LogCapture() {
        m_previous = engine::setLogSink([this](std::string_view line) { m_lines.emplace_back(line); });
    }
    ~LogCapture() { engine::setLogSink(m_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The lines that start with `prefix`, in order.
    std::vector<std::string> linesStartingWith(std::string_view prefix) const {
        std::vector<std::string> out;
        for (const std::string& line : m_lines) {
            if (line.starts_with(prefix)) out.push_back(line);
        }
        return out;
    }
    bool contains(std::string_view text) const {
        for (const std::string& line : m_lines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
    void clear() { m_lines.clear(); }

private:
    std::vector<std::string> m_lines;
    engine::LogSink m_previous;
};

// "op file" (and " loop" when looping) per recorded audio call, from call `from` on.
inline std::vector<std::string> audioCalls(const testkit::Stage& stage, std::size_t from = 0) {
    std::vector<std::string> out;
    const auto& calls = stage.audio();
    for (std::size_t i = from; i < calls.size(); ++i) {
        std::string text = calls[i].op;
        if (!calls[i].file.empty()) text += " " + calls[i].file;
        if (calls[i].loop) text += " loop";
        out.push_back(text);
    }
    return out;
}

}  // namespace coretest

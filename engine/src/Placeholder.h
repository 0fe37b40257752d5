// Generated pictures for missing files: a tinted frame with the name written small inside, sized from
// resources/placeholders.tsv (name, width, height) and 64 x 64 otherwise; one log line per missing name.
#pragma once

#include <SDL.h>

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <utility>

#include "engine/Math.h"

namespace engine::detail {

class Placeholder {
public:
    static Placeholder& getInstance();

    // The size listed for the name (or its file name without folders), else 64 x 64.
    Size sizeFor(const std::string& name);
    // Logs the missing name once and draws its placeholder (an RGBA surface the caller owns).
    SDL_Surface* create(const std::string& name);
    SDL_Surface* create(const std::string& name, const Size& size);
    // The names drawn so far, each once.
    const std::unordered_set<std::string>& reported() const { return m_reported; }
    // True the first time it is asked after the start (or a forget): the summary is then due.
    bool takeSummary() { return !std::exchange(m_summaryTaken, true); }
    // The names drawn so far are forgotten and the summary is due again.
    void forget() {
        m_reported.clear();
        m_summaryTaken = false;
    }

private:
    Placeholder() = default;
    void loadTable();

    std::string m_tablePath;  // the table read last, so that a new search path is noticed
    bool m_tableRead = false;
    std::unordered_map<std::string, Size> m_sizes;
    std::unordered_set<std::string> m_reported;
    bool m_summaryTaken = false;
};

}  // namespace engine::detail

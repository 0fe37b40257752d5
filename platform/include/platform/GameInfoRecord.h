// The configuration record the cloud back end sends once a day, and its desktop form: a small ini file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace platform {

struct GameInfoRecord {
    int adShowTurn = 10;
    int adDelayMs = 10;
    int commentTurn = 50;
    std::string bannerWeights = "0,0,100,0";
    std::string cpWeights = "0,100,0,0";
    bool ignored = false;  // sent by the back end, not used by the game
    std::string notice;
    bool adpushForce = false;

    // Lines "key = value" with the keys ad_turn, ad_delay_ms, rating_turn, banner_weights,
    // interstitial_weights, notice and force_ads; '#' and ';' start comments. A missing key keeps its
    // default; a bad line or value is logged and keeps it too.
    static GameInfoRecord fromIni(const std::string& text);
    // The largest file read as a record: far above any real one (a few hundred bytes).
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;

    // Null (logged) when the file cannot be read, is not a regular file (a folder, a FIFO) or is larger than
    // kMaxFileBytes.
    static std::optional<GameInfoRecord> fromIniFile(const std::string& path);
};

}  // namespace platform

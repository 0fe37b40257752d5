// Small shared operations.
#include "Util.h"

#include <climits>
#include <cstdlib>
#include <ctime>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"

namespace {

constexpr long kMillisPerHour = 3'600'000;
constexpr long kMaxHours = 99;
// Grouped digits longer than this are cut, as the original fixed-size buffer did.
constexpr std::size_t kMaxGroupedLength = 29;

std::string formatDate(const std::tm& date) {
    return engine::formatString("%04d-%02d-%02d", date.tm_year + 1900, date.tm_mon + 1, date.tm_mday);
}

// The C library's atoi without its undefined behaviour on overflow: leading blanks and a sign, digits up
// to the first other character, no digits give 0; values beyond int are clamped.
int readInteger(const std::string& piece) {
    long value = std::strtol(piece.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

Util* Util::getInstance() {
    // Created on first use and kept for the life of the process.
    static Util* const instance = new Util();
    return instance;
}

int32_t Util::getMicroSecond() const {
    // Unsigned arithmetic gives the 32-bit wrap-around without signed overflow.
    auto millis = static_cast<uint64_t>(engine::Clock::get().nowMillis());
    return static_cast<int32_t>(static_cast<uint32_t>(millis));
}

int32_t Util::getRand() const {
    auto product = static_cast<uint32_t>(getMicroSecond()) * static_cast<uint32_t>(engine::random::lrand48());
    auto wrapped = static_cast<int32_t>(product);
    // -2^31 has no positive counterpart; the nearest one stands in for it.
    if (wrapped == INT32_MIN) return INT32_MAX;
    return wrapped < 0 ? -wrapped : wrapped;
}

std::string Util::turnToTimeFormat(long ms, bool withHundredths) const {
    int hundredths = static_cast<int>((ms % 1000) / 10);
    int seconds = static_cast<int>((ms / 1000) % 60);
    int minutes = static_cast<int>((ms / 60000) % 60);
    long hours = ms / kMillisPerHour;
    if (hours > kMaxHours) hours = kMaxHours;
    int h = static_cast<int>(hours);
    if (withHundredths) {
        if (h < 1) return engine::formatString("%02d:%02d:%02d", minutes, seconds, hundredths);
        return engine::formatString("%02d:%02d:%02d:%02d", h, minutes, seconds, hundredths);
    }
    if (h < 1) return engine::formatString("%02d:%02d", minutes, seconds);
    return engine::formatString("%02d:%02d:%02d", h, minutes, seconds);
}

float Util::turnToTimeFloat(long ms) const { return static_cast<float>(ms) / 1000.0f; }

std::string Util::getCurrentDay() const {
    getYesterdayInfo();
    std::string today = formatDate(engine::Clock::get().localTime());
    engine::log(":timeinfo:%s", today.c_str());
    return today;
}

std::string Util::getYesterdayInfo() const {
    // One day back in calendar arithmetic; timegm only normalises the fields, no zone is involved.
    std::tm date = engine::Clock::get().localTime();
    date.tm_mday -= 1;
    date.tm_isdst = 0;
    std::time_t normalised = ::timegm(&date);
    std::tm yesterday{};
    ::gmtime_r(&normalised, &yesterday);
    std::string text = formatDate(yesterday);
    engine::log(":yesterday:%s", text.c_str());
    return text;
}

void Util::cutStringToVector(const std::string& text, std::vector<int>* list, const char* separators) const {
    if (!list || !separators) return;
    // Works on the text up to its first zero byte, as the C tokeniser would, and on any length.
    const std::string source = text.c_str();
    std::string::size_type start = source.find_first_not_of(separators);
    while (start != std::string::npos) {
        std::string::size_type end = source.find_first_of(separators, start);
        list->push_back(readInteger(source.substr(start, end == std::string::npos ? end : end - start)));
        start = end == std::string::npos ? end : source.find_first_not_of(separators, end);
    }
}

engine::SpriteFrame* Util::getFrame(const char* name) const {
    if (!name) return nullptr;
    if (engine::SpriteFrame* cached = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
        return cached;
    }
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(name);
    if (!texture) {
        engine::log("Util::getFrame: no frame or picture named %s", name);
        return nullptr;
    }
    engine::Size size = texture->getContentSize();
    return engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, size.width, size.height));
}

std::string Util::addSpaceToString(const std::string& text) const {
    std::string grouped;
    const std::size_t length = text.size();
    for (std::size_t i = 0; i < length; ++i) {
        if (i > 0 && (length - i) % 3 == 0) grouped += ',';
        grouped += text[i];
    }
    if (grouped.size() > kMaxGroupedLength) grouped.resize(kMaxGroupedLength);
    return grouped;
}

void Util::changeAnchorPoint(engine::Node* node, const engine::Vec2& anchor) const {
    if (!node) return;
    const engine::Vec2 old = node->getAnchorPoint();
    const engine::Size& size = node->getContentSize();
    node->setAnchorPoint(anchor);
    engine::Vec2 position = node->getPosition();
    node->setPosition(engine::Vec2(position.x + size.width * (anchor.x - old.x),
                                   position.y + size.height * (anchor.y - old.y)));
}

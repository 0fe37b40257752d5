// Sprite frames and the sprite-frame cache with its .plist atlas reader.
#include "engine/SpriteFrame.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "Placeholder.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Value.h"

namespace engine {
namespace {

// Atlas coordinates and sizes beyond this are damage, not pictures: they are refused before anything
// converts them to whole pixels.
constexpr float kMaxAtlasNumber = 65536.0f;

// The bound is inclusive and holds for both signs, so 65536 and -65536 pass while 65537, infinity
// and nan do not.
bool isAtlasNumber(float v) { return std::isfinite(v) && std::fabs(v) <= kMaxAtlasNumber; }

// The numbers of a text like "{{1,2},{3,4}}" or "{1,2}", in order; false when the count is not `count`.
bool parseNumbers(const std::string& text, std::size_t count, float* out) {
    // Only the numbers count: braces, commas and blanks are stepped over without checking how they
    // nest, so "{{1,2},{3,4}}" gives 1, 2, 3, 4.
    std::vector<float> numbers;
    const char* p = text.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            float v = std::strtof(p, &end);
            // strtof leaves end at p when it finds no number, as for a lone "-"; without this test
            // the loop would never move on. It also takes exponents, so "1e9" is read whole and
            // then refused by the range check.
            if (end == p || !isAtlasNumber(v)) return false;
            numbers.push_back(v);
            p = end;
        } else if (*p == '{' || *p == '}' || *p == ',' || *p == ' ' || *p == '\t') {
            ++p;
        } else {
            return false;
        }
    }
    // Copying starts only after the count is right, so a false answer leaves out untouched.
    if (numbers.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i) out[i] = numbers[i];
    return true;
}

// The order of keys decides, not that of the map: the first key present wins, whatever type its
// value has. The pointer leads into the map and is good only while that entry lives.
const Value* findKey(const ValueMap& map, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        auto it = map.find(key);
        if (it != map.end()) return &it->second;
    }
    return nullptr;
}

// What readFrame() fills in for one frame. It must start fresh for each entry, since absent
// optional keys leave their fields as they were.
struct FrameSpec {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size sourceSize;
    std::vector<std::string> aliases;
};

// Reads one frame entry of any format (0: separate numbers; 1, 2: frame/offset/sourceSize/rotated;
// 3: textureRect/spriteOffset/spriteSourceSize/textureRotated). Empty text when it is usable.
std::string readFrame(const ValueMap& entry, int format, FrameSpec& spec) {
    // Formats 1 to 3 share the other branch, which looks for both spellings of each key and so
    // never needs to tell the three apart.
    if (format == 0) {
        bool readable = true;
        // A missing key counts as 0, while a bad number also gives 0 but clears readable, so one
        // test after the eight reads is enough.
        auto num = [&](const char* key) {
            auto it = entry.find(key);
            if (it == entry.end()) return 0.0f;
            // The range is tested while the number is still a double, because a value such as
            // 1e300 does not fit the float it is about to become.
            const double v = it->second.asDouble();
            if (!std::isfinite(v) || std::fabs(v) > kMaxAtlasNumber) {
                readable = false;
                return 0.0f;
            }
            return static_cast<float>(v);
        };
        spec.rect = Rect(num("x"), num("y"), num("width"), num("height"));
        spec.offset = Vec2(num("offsetX"), num("offsetY"));
        spec.sourceSize = Size(num("originalWidth"), num("originalHeight"));
        if (!readable) return "a number that is not finite or beyond 65536";
    } else {
        // Shared scratch space: the rectangle fills all four numbers, the offset and the source
        // size only the first two. Those two may be absent, but one that is present and unreadable
        // refuses the whole frame.
        float r[4];
        const Value* frame = findKey(entry, {"frame", "textureRect"});
        if (!frame || !parseNumbers(frame->asString(), 4, r)) return "no readable frame rectangle";
        spec.rect = Rect(r[0], r[1], r[2], r[3]);
        if (const Value* offset = findKey(entry, {"offset", "spriteOffset"})) {
            if (!parseNumbers(offset->asString(), 2, r)) return "unreadable offset";
            spec.offset = Vec2(r[0], r[1]);
        }
        if (const Value* source = findKey(entry, {"sourceSize", "spriteSourceSize"})) {
            if (!parseNumbers(source->asString(), 2, r)) return "unreadable source size";
            spec.sourceSize = Size(r[0], r[1]);
        }
        if (const Value* rotated = findKey(entry, {"rotated", "textureRotated"})) spec.rotated = rotated->asBool();
        if (const Value* aliases = findKey(entry, {"aliases"})) {
            // Aliases of any other type are ignored rather than costing the frame.
            if (aliases->getType() == Value::Type::VECTOR) {
                for (const Value& alias : aliases->asValueVector()) spec.aliases.push_back(alias.asString());
            }
        }
    }
    // Checked for all formats together; a format 0 entry without a width arrives here with 0 and
    // is refused.
    if (spec.rect.size.width <= 0 || spec.rect.size.height <= 0) return "empty frame rectangle";
    // One bad side replaces both: a 30x20 rectangle with a source size of 0x40 ends up with the
    // source size 30x20.
    if (spec.sourceSize.width <= 0 || spec.sourceSize.height <= 0) spec.sourceSize = spec.rect.size;
    return {};
}

}  // namespace

// --- SpriteFrame ---

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    SpriteFrame* frame = createWithTexture(texture, rect);
    // The file name stays the frame's own name even if the frame is later added to the cache under
    // another one, since addSpriteFrame() names only nameless frames.
    if (frame) frame->setName(filename);
    return frame;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    // Stands for an untrimmed picture: upright, not shifted, and originally as large as its
    // rectangle.
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize) {
    if (!texture) {
        ENGINE_CHECK(texture, "sprite frame without a texture");
        return nullptr;
    }
    auto* frame = new SpriteFrame();
    frame->m_texture = texture;
    frame->m_rect = rect;
    frame->m_rotated = rotated;
    frame->m_offset = offset;
    frame->m_originalSize = originalSize;
    // The caller gets no ownership, so whoever keeps the frame must hold a reference to it, as the
    // cache does.
    frame->autorelease();
    return frame;
}

// --- SpriteFrameCache ---

SpriteFrameCache* SpriteFrameCache::getInstance() {
    // Never deleted, so the cached frames are not torn down among the other statics when the
    // process ends.
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return cache;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    auto* files = FileUtils::getInstance();
    std::string fullPlist = files->fullPathForFilename(plist);
    if (fullPlist.empty()) {
        log("atlas %s not found: no frames added", plist.c_str());
        return;
    }
    ValueMap root = files->getValueMapFromFile(fullPlist);
    auto framesIt = root.find("frames");
    if (framesIt == root.end() || framesIt->second.getType() != Value::Type::MAP) {
        log("atlas %s is malformed (no frames dictionary): no frames added", plist.c_str());
        return;
    }
    // An atlas without metadata, or whose metadata names no format, is read as format 0.
    int format = 0;
    std::string textureName;
    auto metaIt = root.find("metadata");
    if (metaIt != root.end() && metaIt->second.getType() == Value::Type::MAP) {
        const ValueMap& meta = metaIt->second.asValueMap();
        if (const Value* f = findKey(meta, {"format"})) {
            // Checked as a number before it becomes an int: a format of 3e9 or nan is simply unknown.
            const double number = f->asDouble();
            // 2.0 passes and becomes 2; 2.5 fails the floor test and 7 the range test, and both
            // end as -1.
            format = std::isfinite(number) && number >= 0 && number <= 3 && number == std::floor(number)
                         ? static_cast<int>(number)
                         : -1;
            if (format < 0) {
                log("atlas %s has the unknown format \"%s\": no frames added", plist.c_str(), f->asString().c_str());
                return;
            }
        }
        if (const Value* t = findKey(meta, {"textureFileName", "realTextureFileName"})) textureName = t->asString();
    }
    if (format < 0 || format > 3) {
        log("atlas %s has the unknown format %d: no frames added", plist.c_str(), format);
        return;
    }
    namespace fs = std::filesystem;
    // With no name given, the picture takes the atlas's own: "ui/menu.plist" leads to "menu.png".
    // The folder is dropped because the next step adds that of the resolved atlas.
    if (textureName.empty()) textureName = fs::path(plist).replace_extension(".png").filename().string();
    // The picture sits beside its atlas; otherwise it is looked up along the search paths.
    std::string besideAtlas = (fs::path(fullPlist).parent_path() / textureName).string();
    std::error_code ec;
    std::string textureFile = fs::is_regular_file(besideAtlas, ec) ? besideAtlas : textureName;
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    // addImage() answers a missing or undecodable file with a placeholder texture rather than
    // null, so both cases have to be tested.
    bool missingPicture = !texture || texture->isPlaceholder();

    // From here on trouble stays with the single frame: a bad entry is logged and skipped, and the
    // others are still added.
    for (const auto& [name, entry] : framesIt->second.asValueMap()) {
        if (entry.getType() != Value::Type::MAP) {
            log("atlas %s: frame %s is not a dictionary, skipped", plist.c_str(), name.c_str());
            continue;
        }
        FrameSpec spec;
        std::string problem = readFrame(entry.asValueMap(), format, spec);
        if (!problem.empty()) {
            log("atlas %s: frame %s has %s, skipped", plist.c_str(), name.c_str(), problem.c_str());
            continue;
        }
        SpriteFrame* frame = nullptr;
        if (missingPicture) {
            // Without its picture, every frame becomes its own placeholder of the frame's full size.
            SDL_Surface* surface = detail::Placeholder::getInstance().create(name, spec.sourceSize);
            Texture2D* own = Texture2D::createWithNativeSurface(surface, name, true);
            // The atlas rectangle, rotation and offset would make no sense in this separate
            // picture, so the frame covers all of it.
            if (own) frame = SpriteFrame::createWithTexture(own, Rect(Vec2::ZERO, own->getContentSize()));
        } else {
            frame = SpriteFrame::createWithTexture(texture, spec.rect, spec.rotated, spec.offset, spec.sourceSize);
        }
        if (!frame) continue;
        addSpriteFrame(frame, name);
        // Aliases share the one frame object, which already carries its main name. They are
        // written straight into the map and replace whatever stood under that name.
        for (const std::string& alias : spec.aliases) {
            if (!alias.empty()) m_frames[alias] = frame;
        }
    }
    // Reached even when single frames were skipped, but not after the early returns above. The
    // name is stored as the caller spelled it, so isSpriteFramesWithFileLoaded() must be asked
    // with the same spelling.
    m_loadedFiles.insert(plist);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return m_loadedFiles.count(plist) > 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    if (frame->getName().empty()) frame->setName(name);
    // An entry already under this name is replaced, so the latest atlas to define a name wins.
    m_frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = m_frames.find(name);
    // The pointer is borrowed from the cache; a caller who needs it beyond the entry's removal
    // must hold a reference.
    return it != m_frames.end() ? it->second.get() : nullptr;
}

// Only this one name goes: aliases of the same frame are entries of their own and keep it
// reachable.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { m_frames.erase(name); }

void SpriteFrameCache::removeSpriteFrames() {
    m_frames.clear();
    // Cleared along with the frames, so that no atlas is reported as loaded once its frames are
    // gone.
    m_loadedFiles.clear();
}

}  // namespace engine

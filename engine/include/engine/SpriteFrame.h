// Sprite frames (a rectangle of a texture, maybe rotated and trimmed) and the sprite-frame cache.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Texture2D.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(const std::string& filename, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    // rect: the frame in the texture, unrotated size; offset: of the trimmed centre from the original centre.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                          const Size& originalSize);

    Texture2D* getTexture() const { return m_texture.get(); }
    const Rect& getRect() const { return m_rect; }
    bool isRotated() const { return m_rotated; }
    const Vec2& getOffset() const { return m_offset; }
    const Size& getOriginalSize() const { return m_originalSize; }
    // The name it is known by in the cache (empty when it has none).
    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }

private:
    SpriteFrame() = default;
    RefPtr<Texture2D> m_texture;
    Rect m_rect;
    bool m_rotated = false;
    Vec2 m_offset;
    Size m_originalSize;
    std::string m_name;
};

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    // Reads a .plist atlas and its picture; a malformed or missing atlas is logged and adds nothing.
    void addSpriteFramesWithFile(const std::string& plist);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when absent.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();

private:
    SpriteFrameCache() = default;
    std::unordered_map<std::string, RefPtr<SpriteFrame>> m_frames;
    std::unordered_set<std::string> m_loadedFiles;
};

}  // namespace engine

// A parent for sprites that share one texture. It draws its children like any node; the capacity given
// at creation is only a hint and never limits the number of children.
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Texture2D.h"

namespace engine {

class SpriteBatchNode : public Node {
public:
    static constexpr unsigned kDefaultCapacity = 29;

    static SpriteBatchNode* create(const std::string& filename, unsigned capacity = kDefaultCapacity);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, unsigned capacity = kDefaultCapacity);
    bool initWithTexture(Texture2D* texture, unsigned capacity);

    Texture2D* getTexture() const { return m_texture.get(); }
    unsigned getCapacity() const { return m_capacity; }

private:
    RefPtr<Texture2D> m_texture;
    unsigned m_capacity = kDefaultCapacity;
};

}  // namespace engine

// Sprite batch nodes.
#include "engine/SpriteBatchNode.h"

namespace engine {

// Creates autoreleased batch nodes that record a texture and a capacity; the file variant gets its
// texture from the shared cache, and a null texture is accepted because initWithTexture stores its
// arguments and reports success.
SpriteBatchNode* SpriteBatchNode::create(const std::string& filename, unsigned capacity) {
    return createWithTexture(TextureCache::getInstance()->addImage(filename), capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned capacity) {
    auto* batch = new SpriteBatchNode();
    if (batch->initWithTexture(texture, capacity)) {
        batch->autorelease();
        return batch;
    }
    delete batch;
    return nullptr;
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, unsigned capacity) {
    m_texture = texture;
    m_capacity = capacity;
    return true;
}

}  // namespace engine

// The loading screen's pictures, decoded ahead on worker threads while the screen shows.
#include "scene/LoadingPictures.h"

#include <algorithm>
#include <utility>

#include "engine/FileUtils.h"
#include "engine/Texture2D.h"

namespace {

constexpr std::size_t kMaxWorkers = 4;

}  // namespace

LoadingPictures::LoadingPictures(const std::vector<std::string>& names) {
    auto* files = engine::FileUtils::getInstance();
    auto* textures = engine::TextureCache::getInstance();
    for (const std::string& name : names) {
        std::string full = files->fullPathForFilename(name);
        if (full.empty() || textures->getTextureForKey(full)) continue;
        auto bytes = files->getDataFromFile(full);
        if (!bytes) continue;
        m_pictures.push_back(Picture{name, std::move(full), std::move(*bytes), {}, false});
    }
    // A few workers: one alone can fall behind the steps when the frames come faster than 60 a second.
    // They take the pictures in the order of the steps.
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    const std::size_t workers = std::min<std::size_t>({kMaxWorkers, cores - 1, m_pictures.size()});
    for (std::size_t i = 0; i < workers; ++i) m_workers.emplace_back(&LoadingPictures::decodeAll, this);
}

LoadingPictures::~LoadingPictures() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    for (std::thread& worker : m_workers) worker.join();
}

void LoadingPictures::decodeAll() {
    // Only the worker that took a picture touches its bytes and image until it is marked decoded.
    for (;;) {
        Picture* taken = nullptr;
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping || m_next == m_pictures.size()) break;
            taken = &m_pictures[m_next++];
        }
        Picture& picture = *taken;
        engine::Image image = engine::Image::decode(picture.bytes.data(), picture.bytes.size());
        std::vector<unsigned char>().swap(picture.bytes);
        std::lock_guard lock(m_mutex);
        picture.image = std::move(image);
        picture.decoded = true;
        m_decoded.notify_all();
    }
    engine::Image::releaseThreadState();
}

bool LoadingPictures::addToCache(const std::string& name) {
    auto it = std::find_if(m_pictures.begin(), m_pictures.end(), [&](const Picture& p) { return p.name == name; });
    if (it == m_pictures.end()) return false;
    engine::Image image;
    {
        std::unique_lock lock(m_mutex);
        m_decoded.wait(lock, [&] { return it->decoded; });
        image = std::move(it->image);
    }
    auto* textures = engine::TextureCache::getInstance();
    if (image.empty() || textures->getTextureForKey(it->key)) return false;
    return textures->addImage(std::move(image), it->key) != nullptr;
}

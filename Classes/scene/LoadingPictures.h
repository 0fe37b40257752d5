// The loading screen's pictures, decoded ahead on worker threads while the screen shows.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Image.h"

// A full-screen picture takes longer to decode than a frame lasts, so a loading step that decoded its
// pictures itself would hold its frame for tens of milliseconds. The files are read on the main thread
// when this is made and decoded in their order on a few worker threads; a step then only makes the textures.
class LoadingPictures {
public:
    // `names` as the texture cache takes them; those that are not found are left to the cache's own loading.
    explicit LoadingPictures(const std::vector<std::string>& names);
    // Stops after the picture being decoded.
    ~LoadingPictures();
    LoadingPictures(const LoadingPictures&) = delete;
    LoadingPictures& operator=(const LoadingPictures&) = delete;

    // Puts the texture of `name` into the texture cache from the decoded pixels (waiting for them when they
    // are not ready yet), under the key the cache's own loading gives it; the texture pixel format of the
    // moment applies. False, with nothing added, when `name` was not read ahead, could not be decoded or is
    // in the cache already: the cache's own loading then does what it always does.
    bool addToCache(const std::string& name);

private:
    struct Picture {
        std::string name;
        std::string key;  // the full path
        std::vector<unsigned char> bytes;
        engine::Image image;
        bool decoded = false;
    };

    void decodeAll();

    std::vector<Picture> m_pictures;
    std::mutex m_mutex;
    std::condition_variable m_decoded;
    std::size_t m_next = 0;  // the first picture no worker has taken
    bool m_stopping = false;
    std::vector<std::thread> m_workers;
};

// The full-screen ad picture the back end can push: downloaded into the writable folder, then shown over a
// dark veil with a close button and an open button that leads to the store page of its target. Modal: it
// takes every touch while it is on the scene.
#pragma once

#include <memory>
#include <string>

#include "engine/Layer.h"
#include "engine/Math.h"

namespace engine {
class Event;
class HttpClient;
class HttpResponse;
class Touch;
}  // namespace engine

class ADLayer : public engine::Layer {
public:
    // Pictures of this size or more are not taken.
    static constexpr std::size_t kMaxPictureBytes = 5u * 1024u * 1024u;

    // The layer, not yet on a scene; it starts the download at once unless url or storeTarget is empty or
    // imageName is not a plain file name (then it stays empty).
    static ADLayer* createWithUrl(const std::string& url, const std::string& imageName, const std::string& storeTarget,
                                  bool tapOpens);
    ADLayer();
    ~ADLayer() override;

    bool initWithUrl(const std::string& url, const std::string& imageName, const std::string& storeTarget,
                     bool tapOpens);
    // Sends the download; its completion runs on the main thread, and only while this layer still exists.
    void requestImage();
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    void showADImage();
    // Event 403, the store page of the target, then the layer goes.
    void open();
    void close();

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    const std::string& getAdUrl() const { return m_adurl; }
    const std::string& getImagePath() const { return m_imagePath; }
    const engine::Size& getImageSize() const { return m_imageSize; }

    // Letters, digits, '.', '_' and '-', no leading dot, 1 to 64 characters: a name that stays inside the
    // writable folder and cannot stand for a hidden or special file.
    static bool isPlainFileName(const std::string& name);

private:
    // Logs why, and the layer removes itself.
    void fail(const char* reason);

    std::string m_adurl;
    std::string m_imagePath;
    std::string m_storeTarget;
    bool m_tapOpens = false;
    engine::Size m_imageSize;
    // Points at this layer while it exists; the pending download holds a copy and finds null once it is gone.
    std::shared_ptr<ADLayer*> m_liveHandle;
};

// The full-screen ad picture the back end can push: downloaded into the writable folder, then shown over a
// dark veil with a close button and an open button that leads to the store page of its target. Modal: it
// takes every touch while it is on the scene.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/Math.h"

namespace engine {
class Event;
class Image;
class HttpClient;
class HttpResponse;
class Touch;
}  // namespace engine

class ADLayer : public engine::Layer {
public:
    // Pictures of this size or more are not taken.
    static constexpr std::size_t kMaxPictureBytes = 5u * 1024u * 1024u;
    // A picture not decoded within this time is given up like a failed download.
    static constexpr std::chrono::milliseconds kDecodeDeadline{10000};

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
    // Checks the answer and the picture's header, then has the picture decoded on a worker thread.
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    // Back on the main thread with the decoded picture (empty when it failed, with the reason).
    void onPictureDecoded(const std::vector<char>& body, engine::Image picture, const std::string& problem);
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

    // What the completion accepts as the picture: a body under kMaxPictureBytes holding a PNG or JPEG
    // picture of at most 4096 x 4096 pixels. Refused bodies are never decoded; the reason goes to `problem`.
    static bool isAcceptablePicture(const std::vector<char>& body, std::string* problem);
    // The picture of an acceptable body, decoded once; safe on any thread. Empty when refused or broken.
    static engine::Image decodePicture(const std::vector<char>& body, std::string* problem);
    // Replaces kDecodeDeadline (tests use it to give up at once).
    static void setDecodeDeadline(std::chrono::milliseconds deadline);

private:
    // Logs why, and the layer removes itself.
    void fail(const std::string& reason);
    // Gives up a decode that has passed its deadline.
    void checkDecodeDeadline();
    bool decodeIsLate() const;

    std::string m_adurl;
    std::string m_imagePath;
    std::string m_storeTarget;
    bool m_tapOpens = false;
    engine::Size m_imageSize;
    bool m_decoding = false;
    std::chrono::steady_clock::time_point m_decodeStart;
    // Points at this layer while it exists; the pending download holds a copy and finds null once it is gone.
    std::shared_ptr<ADLayer*> m_liveHandle;
};

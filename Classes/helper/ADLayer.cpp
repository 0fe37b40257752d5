// The ad picture layer.
#include "helper/ADLayer.h"

#include <cstdio>
#include <filesystem>
#include <new>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Scheduler.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "helper/BridgeSettings.h"
#include "helper/PlatformUtil.h"

namespace {

// A name of exactly 64 characters still passes isPlainFileName; downloadPath adds six more, so the
// longest file name written is 70 characters.
constexpr std::size_t kMaxNameLength = 64;
constexpr long kHttpOk = 200;
constexpr const char* kRequestTag = "GET test1";

constexpr int kEventAdShown = 402;
constexpr int kEventAdOpened = 403;

// An alpha of 180 out of 255 makes the veil about 71 percent opaque, so the screen behind it stays
// faintly visible.
constexpr engine::Color4B kVeilColor(0, 0, 0, 180);
// The picture fills this share of the window's height.
constexpr float kPictureHeightShare = 0.75f;
constexpr float kButtonScale = 2.0f;
// The buttons sit this far in from the picture's lower corners.
constexpr float kButtonInset = 100.0f;

constexpr const char* kDeadlineKey = "ad_picture_decode_deadline";

// Steady time, not the engine clock: the deadline bounds real work on a worker thread, which the game's
// frame clock knows nothing about.
std::chrono::milliseconds g_decodeDeadline = ADLayer::kDecodeDeadline;

// Where the download is written before it is put in place: a hidden name beside the final file, which no
// plain picture name can take.
std::string downloadPath(const std::string& imagePath) {
    // For a picture "a.png" the result is ".a.png.part" in the same directory. Staying in that
    // directory lets the later rename replace the final file in one step instead of copying
    // between file systems.
    const std::filesystem::path path(imagePath);
    std::string hidden = path.filename().string();
    hidden.insert(hidden.begin(), '.');
    hidden.append(".part");
    return (path.parent_path() / hidden).string();
}

bool writeFile(const std::string& path, const std::vector<char>& data) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(data.data(), 1, data.size(), file) == data.size();
    // The close comes first in the condition so that the file is closed even after a short write.
    // Its result counts too, because buffered bytes may reach the disk only here and fail there. A
    // false result can leave a partial file, which the caller removes.
    return std::fclose(file) == 0 && written;
}

// The outcome of a decode, handed from the worker thread to the main thread.
struct Decoded {
    engine::Image picture;
    // Stays empty unless decodePicture refuses the body or the decoder fails.
    std::string problem;
};

}  // namespace

// Null comes back only when the allocation fails, so a layer in hand does not mean that a download
// is under way. The layer is autoreleased: the caller has to add it to a parent or retain it to
// keep it.
ADLayer* ADLayer::createWithUrl(const std::string& url, const std::string& imageName, const std::string& storeTarget,
                                bool tapOpens) {
    auto* layer = new (std::nothrow) ADLayer();
    if (!layer) return nullptr;
    // A push that cannot be downloaded still gives its (empty) layer.
    layer->initWithUrl(url, imageName, storeTarget, tapOpens);
    layer->autorelease();
    return layer;
}

// The handle is a shared cell that holds the plain layer pointer. Callbacks copy the shared
// pointer, so the cell outlives the layer, and the destructor sets its content to null. A late
// callback therefore finds null instead of a dangling pointer, and nobody has to keep the layer
// alive for it.
ADLayer::ADLayer() : m_liveHandle(std::make_shared<ADLayer*>(this)) {}

ADLayer::~ADLayer() { *m_liveHandle = nullptr; }

bool ADLayer::isPlainFileName(const std::string& name) {
    // The name is appended to the writable path, so it must not change the directory: slashes fail
    // the character test below, and the ban on a leading dot rules out ".." as well as the hidden
    // names that downloadPath makes.
    if (name.empty() || name.size() > kMaxNameLength || name.front() == '.') return false;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '_' || c == '-';
        if (!plain) return false;
    }
    return true;
}

bool ADLayer::initWithUrl(const std::string& url, const std::string& imageName, const std::string& storeTarget,
                          bool tapOpens) {
    if (!Layer::init()) return false;
    const bool plainName = isPlainFileName(imageName);
    m_adurl = url;
    // An empty path marks a refused name; the method returns before any request in that case, so
    // the empty path is never written to.
    m_imagePath = plainName ? engine::FileUtils::getInstance()->getWritablePath() + imageName : std::string();
    engine::log(":imagepath:%s imageName:%s", m_imagePath.c_str(), imageName.c_str());
    m_storeTarget = storeTarget;
    m_tapOpens = tapOpens;
    if (url.empty() || storeTarget.empty()) return false;
    if (!plainName) {
        engine::log("ADLayer: the picture name \"%s\" is not a plain file name, nothing is downloaded",
                    imageName.c_str());
        return false;
    }

    engine::log(":m_adurl:%s", m_adurl.c_str());
    // A picture name alone is a file on the back end's file server.
    if (m_adurl.compare(0, 4, "http") != 0) m_adurl = bridgesettings::kFileServerBase + m_adurl;
    engine::log(":then m_adurl:%s", m_adurl.c_str());
    engine::log(":本地不存在。。。");
    // The client is asynchronous already: the request goes out from here, and no other thread sees the layer.
    requestImage();
    engine::log(":主线程");
    return true;
}

void ADLayer::requestImage() {
    auto* request = new engine::HttpRequest();
    request->setUrl(m_adurl);
    request->setRequestType(engine::HttpRequest::Type::GET);
    request->setTag(kRequestTag);
    // isAcceptablePicture refuses a body of kMaxPictureBytes or more, so the largest useful body
    // is one byte smaller and both limits agree.
    request->setMaxBodySize(kMaxPictureBytes - 1);
    // The callback captures the handle, not this, because the layer can be removed while the
    // request is still running.
    request->setResponseCallback([handle = m_liveHandle](engine::HttpClient* client, engine::HttpResponse* response) {
        if (ADLayer* layer = *handle) {
            layer->onHttpRequestCompleted(client, response);
        } else {
            engine::log("ADLayer: the picture arrived after its layer was gone, it is dropped");
        }
    });
    engine::HttpClient::getInstance()->send(request);
    request->release();
}

bool ADLayer::isAcceptablePicture(const std::vector<char>& body, std::string* problem) {
    auto refuse = [problem](std::string why) {
        if (problem) *problem = std::move(why);
        return false;
    };
    if (body.empty() || body.size() >= kMaxPictureBytes) return refuse("the download is empty or too large");
    // Only the header is read here, which is cheap enough for the main thread and turns away
    // oversized dimensions before any pixels are decoded.
    const std::optional<engine::Image::Header> header = engine::Image::readHeader(body.data(), body.size());
    if (!header) return refuse("the download is not a PNG or JPEG picture");
    if (header->width > engine::Image::kMaxSide || header->height > engine::Image::kMaxSide) {
        return refuse(engine::formatString("the picture declares %d x %d pixels, more than %d x %d", header->width,
                                           header->height, engine::Image::kMaxSide, engine::Image::kMaxSide));
    }
    return true;
}

engine::Image ADLayer::decodePicture(const std::vector<char>& body, std::string* problem) {
    // The check is repeated so that a direct caller gets the same limits as a download. Nothing in
    // this method uses a layer, which is what allows it to run on the worker thread. Failure gives
    // an empty picture, with the reason in problem if the caller passed one.
    if (!isAcceptablePicture(body, problem)) return {};
    std::string why;
    engine::Image picture = engine::Image::decode(body.data(), body.size(), &why);
    if (picture.empty() && problem) *problem = "the picture cannot be decoded: " + why;
    return picture;
}

// The value is shared by all layers and read at each check, so a change also applies to a decode
// already in progress.
void ADLayer::setDecodeDeadline(std::chrono::milliseconds deadline) { g_decodeDeadline = deadline; }

void ADLayer::onHttpRequestCompleted(engine::HttpClient* /*client*/, engine::HttpResponse* response) {
    engine::log(":onHttpRequestCompleted filename:%s", m_imagePath.c_str());
    if (!response || !response->isSucceed() || response->getResponseCode() != kHttpOk) {
        fail("the download did not answer 200 with a picture");
        return;
    }
    // The bytes are copied out of the response because the worker can outlive this callback. Both
    // threads then share this one copy, which is const and so needs no lock.
    auto body = std::make_shared<const std::vector<char>>(*response->getResponseData());
    std::string problem;
    if (!isAcceptablePicture(*body, &problem)) {
        fail(problem);
        return;
    }
    // Decoding a large or hostile picture takes long: it happens on a worker thread, and the main thread only
    // watches the deadline. A decode given up keeps running to its end and its result is dropped.
    m_decoding = true;
    m_decodeStart = std::chrono::steady_clock::now();
    schedule([this](float) { checkDecodeDeadline(); }, kDeadlineKey);
    // The thread is detached, so removing the layer never waits for a decode. It only carries the
    // handle along and does not look through it; that happens in the function queued for the main
    // thread, where the result is used.
    std::thread([handle = m_liveHandle, body] {
        auto decoded = std::make_shared<Decoded>();
        decoded->picture = decodePicture(*body, &decoded->problem);
        engine::Image::releaseThreadState();
        engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([handle, body, decoded] {
            if (ADLayer* layer = *handle) {
                layer->onPictureDecoded(*body, std::move(decoded->picture), decoded->problem);
            } else {
                engine::log("ADLayer: the picture was decoded after its layer was gone, it is dropped");
            }
        });
    }).detach();
}

bool ADLayer::decodeIsLate() const { return std::chrono::steady_clock::now() - m_decodeStart > g_decodeDeadline; }

void ADLayer::checkDecodeDeadline() {
    if (!m_decoding || !decodeIsLate()) return;
    // Clearing the flag is what makes onPictureDecoded drop the result if the worker finishes
    // later.
    m_decoding = false;
    unschedule(kDeadlineKey);
    fail(engine::formatString("the picture was not decoded within %lld ms, it is given up",
                              static_cast<long long>(g_decodeDeadline.count())));
}

void ADLayer::onPictureDecoded(const std::vector<char>& body, engine::Image picture, const std::string& problem) {
    if (!m_decoding) return;  // given up at its deadline already
    // The result can arrive before the scheduled check has noticed the deadline. Checking here as
    // well makes a late picture fail in either order.
    checkDecodeDeadline();
    if (!m_decoding) return;
    m_decoding = false;
    unschedule(kDeadlineKey);
    if (picture.empty()) {
        fail(problem.empty() ? std::string("the picture cannot be decoded") : problem);
        return;
    }
    // The downloaded bytes go to the hidden file first and are renamed only when complete, so a
    // failed write leaves any earlier picture under the final name untouched.
    const std::string partPath = downloadPath(m_imagePath);
    std::error_code ignored;
    if (!writeFile(partPath, body)) {
        // The error of this cleanup is ignored on purpose: the failed write is what gets reported,
        // whether or not a partial file remains.
        std::filesystem::remove(partPath, ignored);
        fail("the picture could not be written");
        return;
    }
    std::error_code renamed;
    std::filesystem::rename(partPath, m_imagePath, renamed);
    if (renamed) {
        std::filesystem::remove(partPath, ignored);
        fail("the picture could not be put in place");
        return;
    }
    // Kept under its path in place of any earlier picture of the same name, so the sprite uses these pixels.
    engine::TextureCache::getInstance()->addImage(std::move(picture), m_imagePath);
    showADImage();
}

void ADLayer::fail(const std::string& reason) {
    engine::log("ADLayer: %s", reason.c_str());
    engine::log(":抛出异常啦。。。。");
    removeFromParent();
}

void ADLayer::showADImage() {
    // The picture decoded for this layer is in the texture cache under its path.
    engine::Texture2D* decoded = engine::TextureCache::getInstance()->getTextureForKey(m_imagePath);
    engine::Sprite* picture =
        decoded ? engine::Sprite::createWithTexture(decoded) : engine::Sprite::create(m_imagePath);
    // A height of zero has to be refused here, since the scale below divides by it.
    if (!picture || !picture->getTexture() || picture->getTexture()->isPlaceholder() ||
        picture->getContentSize().height <= 0) {
        fail("the picture cannot be loaded");
        return;
    }
    PlatformUtil::getInstance()->event(kEventAdShown);
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const float w = window.width;
    const float h = window.height;
    // Children are added from back to front: the veil, then the picture, then the buttons.
    addChild(engine::LayerColor::create(kVeilColor, w, h));

    const engine::Size pictureSize = picture->getContentSize();
    // In a window 1080 x 1920 the picture becomes 1440 high; one of 500 x 720 gets scale 2 and
    // m_imageSize 1000 x 1440. The buttons and the tap test both rely on this scaled size.
    const float scale = kPictureHeightShare * h / pictureSize.height;
    picture->setScale(scale);
    m_imageSize = engine::Size(pictureSize.width * scale, pictureSize.height * scale);
    picture->setPosition(w / 2, h / 2);
    addChild(picture);

    engine::MenuItemImage* closeItem =
        engine::MenuItemImage::create("ad_close.png", "ad_close.png", [this](engine::Ref*) { close(); });
    closeItem->setScale(kButtonScale);
    // With that 1000 x 1440 picture the lower left corner is at (40, 240), which puts the close
    // button at (140, 340) and the other one at (940, 340).
    closeItem->setPosition(w / 2 - m_imageSize.width / 2 + kButtonInset, h / 2 - m_imageSize.height / 2 + kButtonInset);
    engine::MenuItemImage* openItem =
        engine::MenuItemImage::create("ad_validate.png", "ad_validate.png", [this](engine::Ref*) { open(); });
    openItem->setScale(kButtonScale);
    openItem->setPosition(w / 2 + m_imageSize.width / 2 - kButtonInset, h / 2 - m_imageSize.height / 2 + kButtonInset);
    engine::Menu* menu = engine::Menu::create(closeItem, openItem);
    // The item positions above are measured from the window's corner, so the menu itself has to
    // sit at the origin.
    menu->setPosition(0, 0);
    addChild(menu);
}

// Reached from the right-hand button and, when m_tapOpens is set, from a tap on the picture. The
// removal comes last because the layer may have no owner afterwards.
void ADLayer::open() {
    PlatformUtil* platform = PlatformUtil::getInstance();
    platform->event(kEventAdOpened);
    platform->showapp(m_storeTarget);
    removeFromParent();
}

void ADLayer::close() { removeFromParent(); }

void ADLayer::onEnter() {
    Layer::onEnter();
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // Keeps a second listener from being added, which would handle each touch twice. onExit
    // removes the listener, so entering again registers a new one.
    if (dispatcher->hasListenersFor(this)) return;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
}

void ADLayer::onExit() {
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    Layer::onExit();
}

bool ADLayer::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/) {
    if (m_tapOpens) {
        const engine::Size window = engine::Director::getInstance()->getWinSize();
        const engine::Rect picture(window.width / 2 - m_imageSize.width / 2, window.height / 2 - m_imageSize.height / 2,
                                   m_imageSize.width, m_imageSize.height);
        // m_imageSize stays zero until showADImage has run, so a tap during the download opens
        // nothing. After open() no member is used, as the layer has just been removed.
        if (m_imageSize.width > 0 && m_imageSize.height > 0 && picture.containsPoint(touch->getLocation())) open();
    }
    // Touches outside the picture are claimed too; together with swallowing, this keeps them from
    // the screen underneath.
    return true;
}

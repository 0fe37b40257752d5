// The ad picture: downloaded from a loopback server into the writable folder and shown over its veil with
// its two buttons; error answers, oversized bodies, non-pictures and unsafe names show nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "HelperTestSupport.h"
#include "LoopbackHttpServer.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/HttpTransport.h"
#include "engine/Menu.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "helper/ADLayer.h"
#include "helper/PlatformUtil.h"

using helpertest::event;
using helpertest::javaCall;
using platform::JavaCall;
using Calls = std::vector<JavaCall>;

namespace {

// The store target push hands to showadLayer; the tests expect it back unchanged as the argument
// of showappInStore.
constexpr const char* kTarget = "com.tarvolo.other";

// Each test scripts the server's answer, pushes a layer, waits for it with settled, and then
// checks three things: the layer's children, the files in the writable folder, and the calls
// recorded on the Java side.
class AdPicture : public ::testing::Test {
protected:
    AdPicture() {
        // showadLayer takes no parent, so a scene is already running before a layer is pushed and
        // looked up on the stage.
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        stage.step();
    }

    testkit::Stage stage;
    helpertest::LoopbackHttpServer server;

    // No separator is added, so the writable path has to end in one.
    static std::string writable(const std::string& name) {
        return engine::FileUtils::getInstance()->getWritablePath() + name;
    }

    // The bytes of a PNG (or JPEG) picture of one colour.
    static std::string png(int width, int height, bool jpeg = false) {
        // The engine itself draws and encodes the picture. The source names differ from the names
        // the tests download under, so making a picture cannot overwrite a downloaded one.
        const std::string name = jpeg ? "source-picture.jpg" : "source-picture.png";
        engine::RenderTexture* picture = engine::RenderTexture::create(width, height);
        picture->beginWithClear(0.9f, 0.3f, 0.1f, 1.0f);
        picture->end();
        picture->saveToFile(name, jpeg ? engine::RenderTexture::Format::JPEG : engine::RenderTexture::Format::PNG);
        // Read back right after saveToFile, so the file has to be complete when that call returns.
        std::ifstream in(writable(name), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Removed so that the folder checks see only what the layer wrote.
        std::filesystem::remove(writable(name));
        return bytes;
    }

    // Returns whichever ADLayer the stage finds, or null. A test that pushes twice first has the
    // earlier layer closed or gone, or it could get that one back.
    ADLayer* push(const std::string& path, const std::string& name, bool tapOpens = true) {
        PlatformUtil::getInstance()->showadLayer(server.url(path), name, kTarget, tapOpens);
        return stage.find<ADLayer>();
    }
    // Waits until the layer shows its picture or has removed itself; true when it shows.
    bool settled(ADLayer* layer) {
        // A failing layer takes itself off its parent, which may drop the last reference; this one
        // keeps it alive for the reads of getParent below.
        engine::RefPtr<ADLayer> kept(layer);
        // Children appear only with the picture, so either condition ends the wait. If neither
        // comes in time the expectation fails, yet the function still returns true for a layer
        // that is attached.
        EXPECT_TRUE(helpertest::stepUntil(stage, [&] { return !layer->getParent() || layer->getChildrenCount() > 0; }));
        return layer->getParent() != nullptr;
    }
    // The veil is an engine::LayerColor and the buttons sit inside the menu, so the first direct
    // child that is a Sprite is the picture.
    static engine::Sprite* picture(ADLayer* layer) {
        for (engine::Node* child : layer->getChildren()) {
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) return sprite;
        }
        return nullptr;
    }
    // Names of the unfinished downloads, the ".part" files, still in the writable folder; none may
    // remain after a success or a failure.
    std::vector<std::string> leftovers() const {
        std::vector<std::string> names;
        for (const auto& entry :
             std::filesystem::directory_iterator(engine::FileUtils::getInstance()->getWritablePath())) {
            const std::string name = entry.path().filename().string();
            if (name.ends_with(".part")) names.push_back(name);
        }
        return names;
    }
};

}  // namespace

TEST_F(AdPicture, GoodPictureIsShownScaledWithItsButtons) {
    server.answer("/ad.png", 200, png(200, 400));
    ADLayer* layer = push("/ad.png", "ad_1.png");
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(settled(layer));
    EXPECT_TRUE(std::filesystem::exists(writable("ad_1.png")));
    EXPECT_TRUE(leftovers().empty());
    EXPECT_EQ(layer->getImagePath(), writable("ad_1.png"));
    // Exactly one event goes out once the picture shows; the tests of refused pictures expect
    // none.
    EXPECT_EQ(stage.javaCalls(), Calls{event(402)});

    // The order is the drawing order: the veil lies under the picture, and the menu comes last so
    // that its buttons are on top.
    ASSERT_EQ(layer->getChildrenCount(), 3u);
    auto* veil = dynamic_cast<engine::LayerColor*>(layer->getChildren()[0]);
    ASSERT_NE(veil, nullptr);
    EXPECT_EQ(veil->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_EQ(veil->getOpacity(), 180);
    engine::Sprite* shown = picture(layer);
    ASSERT_NE(shown, nullptr);
    // Three quarters of the 1920 high window.
    EXPECT_FLOAT_EQ(shown->getScale(), 0.75f * 1920 / 400);
    EXPECT_EQ(shown->getPosition(), engine::Vec2(540, 960));
    // The scale is 1440 / 400 = 3.6, so the 200 x 400 picture becomes 720 x 1440.
    EXPECT_FLOAT_EQ(layer->getImageSize().width, 720);
    EXPECT_FLOAT_EQ(layer->getImageSize().height, 1440);
    auto* menu = dynamic_cast<engine::Menu*>(layer->getChildren()[2]);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->getChildrenCount(), 2u);
    // Centred at (540, 960), the picture spans 180 to 900 across and 240 to 1680 up. Each button
    // is therefore 100 in from a side and 100 above the bottom: 180 + 100 = 280, 900 - 100 = 800,
    // 240 + 100 = 340.
    EXPECT_EQ(menu->getChildren()[0]->getPosition(), engine::Vec2(280, 340));
    EXPECT_EQ(menu->getChildren()[1]->getPosition(), engine::Vec2(800, 340));
    EXPECT_EQ(menu->getChildren()[0]->getScale(), 2.0f);

    // A tap on the picture opens the target.
    stage.javaSide().clear();
    // Inside the picture but far above both buttons, so the picture itself takes the tap.
    stage.tap(540, 1200);
    EXPECT_EQ(stage.javaCalls(), (Calls{event(403), javaCall("showappInStore", "(Ljava/lang/String;)V", {kTarget})}));
    EXPECT_EQ(stage.find<ADLayer>(), nullptr);
}

TEST_F(AdPicture, WithoutTapToOpenOnlyTheOpenButtonOpens) {
    server.answer("/ad.png", 200, png(200, 400));
    ADLayer* layer = push("/ad.png", "ad.png", false);
    ASSERT_TRUE(settled(layer));
    // Forgets the event sent when the picture appeared, so the empty check below speaks only of
    // the taps.
    stage.javaSide().clear();
    stage.tap(540, 1200);
    stage.tap(30, 30);  // outside the picture: taken, nothing happens
    EXPECT_TRUE(stage.javaCalls().empty());
    EXPECT_EQ(stage.find<ADLayer>(), layer);
    // The right button opens the target even when the picture does not, with the same two calls in
    // the same order.
    stage.tap(800, 340);
    EXPECT_EQ(stage.javaCalls(), (Calls{event(403), javaCall("showappInStore", "(Ljava/lang/String;)V", {kTarget})}));
    EXPECT_EQ(stage.find<ADLayer>(), nullptr);
}

TEST_F(AdPicture, CloseButtonSendsNothing) {
    server.answer("/ad.png", 200, png(200, 400));
    ADLayer* layer = push("/ad.png", "ad.png");
    ASSERT_TRUE(settled(layer));
    stage.javaSide().clear();
    // The left button closes. With the calls cleared above, an empty list shows that neither an
    // event nor a store request went out.
    stage.tap(280, 340);
    EXPECT_TRUE(stage.javaCalls().empty());
    EXPECT_EQ(stage.find<ADLayer>(), nullptr);
}

TEST_F(AdPicture, AnswersThatAreNotAPictureShowNothing) {
    const std::string good = png(20, 40);
    struct Case {
        const char* label;
        int status;
        std::string body;
    };
    // The 404 carries a valid picture, so only its status can refuse it. The 5 MiB body is also a
    // valid picture, padded with zeros to exactly kMaxPictureBytes, which shows that the limit
    // itself is already too much.
    const Case cases[] = {
        {"404", 404, good},
        {"error page with 200", 200, "<html><body>Service unavailable</body></html>"},
        {"empty body", 200, ""},
        {"exactly 5 MiB", 200, good + std::string(ADLayer::kMaxPictureBytes - good.size(), '\0')},
        {"500", 500, "oops"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new capture for each case, so a message logged by an earlier one cannot satisfy the
        // check.
        coretest::LogCapture log;
        server.answer("/bad", c.status, c.body);
        stage.javaSide().clear();
        ADLayer* layer = push("/bad", "bad.png");
        ASSERT_NE(layer, nullptr);
        EXPECT_FALSE(settled(layer));
        EXPECT_TRUE(log.contains(":抛出异常啦。。。。"));
        EXPECT_FALSE(std::filesystem::exists(writable("bad.png")));
        EXPECT_TRUE(leftovers().empty());
        EXPECT_TRUE(stage.javaCalls().empty());
        EXPECT_EQ(stage.find<ADLayer>(), nullptr);
    }
}

// The 74-byte PNG that declares 30000 x 30000 pixels, and its kin: refused from the header, before any pixel
// is decoded or any memory is taken for one.
TEST_F(AdPicture, HostileOrForeignPicturesAreRefusedBeforeDecoding) {
    auto pngHeader = [](unsigned width, unsigned height) {
        // The lengths are given explicitly because the literals contain zero bytes, where a plain
        // C string would end.
        std::string bytes("\x89PNG\r\n\x1a\n", 8);
        bytes += std::string("\0\0\0\x0dIHDR", 8);
        for (unsigned v : {width, height}) {
            // PNG stores its numbers with the high byte first: 30000 is 0x7530 and becomes 00 00
            // 75 30.
            for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xFF);
        }
        bytes += std::string("\x08\x06\0\0\0\0\0\0\0", 9);
        // An IDAT chunk of 17 bytes of compressed data, then IEND (checksums are not looked at).
        bytes += std::string("\0\0\0\x11IDAT", 8) + std::string(17, '\x78') + std::string(4, '\0');
        bytes += std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12);
        return bytes;
    };
    const std::string gif = "GIF89a" + std::string(20, '\1');
    struct Case {
        const char* label;
        std::string body;
        const char* logged;
    };
    // 4097 x 16 is few pixels in all, so its refusal shows that the limit holds for each side and
    // not for the area. A width of 0 counts as no picture at all rather than as a size out of
    // range.
    const Case cases[] = {
        {"30000 x 30000 PNG", pngHeader(30000, 30000), "declares 30000 x 30000 pixels, more than 4096 x 4096"},
        {"4097 wide PNG", pngHeader(4097, 16), "declares 4097 x 16 pixels"},
        {"PNG of width 0", pngHeader(0, 16), "not a PNG or JPEG picture"},
        {"GIF", gif, "not a PNG or JPEG picture"},
        {"BMP", std::string("BM") + std::string(60, '\0'), "not a PNG or JPEG picture"},
        {"JPEG cut before its frame", std::string("\xff\xd8\xff\xe0\0\x10JFIF", 10), "not a PNG or JPEG picture"},
    };
    // 8 for the signature, 8 + 8 + 9 for the header chunk, 8 + 17 + 4 for the data chunk and 12
    // for the end make 74.
    EXPECT_EQ(pngHeader(30000, 30000).size(), 74u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        coretest::LogCapture log;
        server.answer("/hostile", 200, c.body);
        // The name ends in .png for every body, so the format has to be told from the bytes.
        ADLayer* layer = push("/hostile", "hostile.png");
        ASSERT_NE(layer, nullptr);
        EXPECT_FALSE(settled(layer));
        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_TRUE(log.contains(":抛出异常啦。。。。"));
        EXPECT_FALSE(std::filesystem::exists(writable("hostile.png")));
        EXPECT_TRUE(stage.javaCalls().empty());
    }
}

TEST_F(AdPicture, JpegPictureIsShownAndBrokenPixelsAreNot) {
    server.answer("/ad.jpg", 200, png(120, 60, true));
    ADLayer* layer = push("/ad.jpg", "ad.jpg");
    ASSERT_TRUE(settled(layer));
    EXPECT_EQ(picture(layer)->getContentSize(), engine::Size(120, 60));
    // Closed so that the next push finds its own layer.
    layer->close();

    // A good header over pixels cut short is decoded off the main thread and fails there.
    const std::string whole = png(200, 400);
    coretest::LogCapture log;
    // Half of the bytes keep the header with its valid size whole, so the header check passes and
    // only the decoding can fail.
    server.answer("/cut.png", 200, whole.substr(0, whole.size() / 2));
    EXPECT_FALSE(settled(push("/cut.png", "cut.png")));
    EXPECT_TRUE(log.contains("the picture cannot be decoded"));
    EXPECT_FALSE(std::filesystem::exists(writable("cut.png")));
}

TEST_F(AdPicture, DecodePastItsDeadlineIsGivenUp) {
    coretest::LogCapture log;
    // A negative deadline has passed before decoding starts, so the outcome does not depend on the
    // machine's speed.
    ADLayer::setDecodeDeadline(std::chrono::milliseconds(-1));
    server.answer("/ad.png", 200, png(200, 400));
    ADLayer* layer = push("/ad.png", "slow.png");
    EXPECT_FALSE(settled(layer));
    // The deadline is static and would carry over into later tests; it is put back only after the
    // layer has settled.
    ADLayer::setDecodeDeadline(ADLayer::kDecodeDeadline);
    EXPECT_TRUE(log.contains("the picture was not decoded within -1 ms, it is given up"));
    EXPECT_FALSE(std::filesystem::exists(writable("slow.png")));
    EXPECT_TRUE(stage.javaCalls().empty());
}

TEST_F(AdPicture, PictureJustUnderFiveMebibytesIsShown) {
    const std::string good = png(20, 40);
    // One byte below the refused size. The zeros follow the end of the PNG data and do not keep it
    // from being decoded.
    server.answer("/big.png", 200, good + std::string(ADLayer::kMaxPictureBytes - 1 - good.size(), '\0'));
    ADLayer* layer = push("/big.png", "big.png");
    EXPECT_TRUE(settled(layer));
    // The file is stored as received, padding included.
    EXPECT_EQ(std::filesystem::file_size(writable("big.png")), ADLayer::kMaxPictureBytes - 1);
}

TEST_F(AdPicture, NamesThatAreNotPlainDownloadNothing) {
    server.answer("/ad.png", 200, png(20, 40));
    // Parent and sub folders, an absolute path, a leading dot, an empty name, a space, a
    // backslash, one character too many and letters outside ASCII.
    const std::string names[] = {"../escape.png", "sub/ad.png", "/tmp/ad.png",        ".hidden.png", "",
                                 "ad png",        "ad\\x.png",  std::string(65, 'a'), "广告.png"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ADLayer* layer = push("/ad.png", name);
        ASSERT_NE(layer, nullptr);
        // A refused name leaves the layer attached and empty, so settled would run into its time
        // limit; a fixed number of frames gives a download the chance to start instead.
        stage.step(20);
        EXPECT_EQ(layer->getChildrenCount(), 0u);
        // The layer does not go by itself here, and the next push has to find its own.
        layer->removeFromParent();
    }
    EXPECT_TRUE(server.requestedPaths().empty());
    // For a writable path /a/b/ the first parent_path gives /a/b and the second /a, which is where
    // "../escape.png" would land.
    EXPECT_FALSE(std::filesystem::exists(
        std::filesystem::path(engine::FileUtils::getInstance()->getWritablePath()).parent_path().parent_path() /
        "escape.png"));
    // 64 characters are the longest name accepted; the 65 in the list above are refused.
    EXPECT_TRUE(ADLayer::isPlainFileName(std::string(64, 'a')));
    EXPECT_TRUE(ADLayer::isPlainFileName("ad-2_b.v1.jpg"));
}

TEST_F(AdPicture, NewDownloadUnderTheSameNameReplacesTheOldPicture) {
    server.answer("/first.png", 200, png(200, 400));
    server.answer("/second.png", 200, png(300, 300));
    ADLayer* first = push("/first.png", "ad.png");
    ASSERT_TRUE(settled(first));
    first->close();
    // A broken answer under the same name keeps the picture that is there.
    server.answer("/broken.png", 200, "not a picture");
    EXPECT_FALSE(settled(push("/broken.png", "ad.png")));
    // Read from the disk: the refused body did not touch the file of the first download.
    EXPECT_EQ(engine::Sprite::create(writable("ad.png"))->getContentSize(), engine::Size(200, 400));

    ADLayer* second = push("/second.png", "ad.png");
    ASSERT_TRUE(settled(second));
    // The new size shows that nothing kept from the first picture under the same path is used.
    EXPECT_EQ(picture(second)->getContentSize(), engine::Size(300, 300));
    // The scale follows the height alone: 1440 / 300 = 4.8, so the picture is 1440 wide, more than
    // the 1080 of the window.
    EXPECT_FLOAT_EQ(second->getImageSize().width, 1440);
}

TEST_F(AdPicture, CompletionAfterTheLayerIsGoneIsDropped) {
    coretest::LogCapture log;
    server.answer("/ad.png", 200, png(20, 40));
    ADLayer* layer = push("/ad.png", "late.png");
    // Removed before any frame is stepped, so the answer finds no layer; the pointer is not used
    // after this.
    layer->removeFromParent();
    EXPECT_TRUE(
        helpertest::stepUntil(stage, [&] { return log.contains("the picture arrived after its layer was gone"); }));
    EXPECT_FALSE(std::filesystem::exists(writable("late.png")));
    EXPECT_TRUE(stage.javaCalls().empty());
}

namespace {

// Answers every transfer with 404 and remembers the addresses asked for.
class RecordingTransport : public engine::HttpTransport {
public:
    Result perform(const Request& request, const std::atomic<bool>&) override {
        // Guards m_urls, which perform appends to and urls reads, should the client run transfers
        // on another thread.
        std::lock_guard lock(m_mutex);
        m_urls.push_back(request.url);
        Result result;
        // The transfer counts as carried out, so the layer fails on the status 404 and not on a
        // broken connection.
        result.completed = true;
        result.statusCode = 404;
        return result;
    }
    std::vector<std::string> urls() const {
        std::lock_guard lock(m_mutex);
        // A copy made under the lock, so the caller can compare it while further transfers are
        // recorded.
        return m_urls;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_urls;
};

}  // namespace

TEST_F(AdPicture, NameAloneIsFetchedFromTheFileServer) {
    auto transport = std::make_shared<RecordingTransport>();
    // Installed before the layer is made, so its request goes to the recorder and not to the
    // network.
    engine::HttpClient::getInstance()->setTransport(transport);
    PlatformUtil::getInstance()->showadLayer("pictures/ad_7.png", "ad_7.png", kTarget, true);
    ADLayer* layer = stage.find<ADLayer>();
    ASSERT_NE(layer, nullptr);
    // An address without a scheme is appended to the file server's root.
    EXPECT_EQ(layer->getAdUrl(), "http://file.bmob.cn/pictures/ad_7.png");
    EXPECT_FALSE(settled(layer));
    EXPECT_EQ(transport->urls(), std::vector<std::string>{"http://file.bmob.cn/pictures/ad_7.png"});
    // The client is a singleton and would otherwise keep the recorder for later tests.
    engine::HttpClient::getInstance()->setTransport(nullptr);
}

TEST_F(AdPicture, EmptyStoreTargetDownloadsNothing) {
    server.answer("/ad.png", 200, png(20, 40));
    // Called directly because push always passes kTarget.
    PlatformUtil::getInstance()->showadLayer(server.url("/ad.png"), "ad.png", "", true);
    stage.step(20);
    ADLayer* layer = stage.find<ADLayer>();
    ASSERT_NE(layer, nullptr);
    // The layer is put on the stage all the same, but stays empty and asks the server for nothing.
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_TRUE(server.requestedPaths().empty());
}

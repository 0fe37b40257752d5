// Golden-image comparison through the engine's own picture loading.
#include "PixelCheck.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/Texture2D.h"

namespace pixelcheck {
namespace {

// A bare name is one of the engine's goldens; a name with folders is relative to tests/.
std::string goldenPath(const std::string& name) {
    // For example, "inverted_clip" becomes engine/expected/inverted_clip.png under the data
    // folder, while "a/b" becomes a/b.png there.
    const std::string folder = name.find('/') == std::string::npos ? "/engine/expected/" : "/";
    return std::string(QV_TEST_DATA_DIR) + folder + name + ".png";
}

bool updating() {
    const char* v = std::getenv("QV_UPDATE_GOLDEN");
    // Unset, empty and "0" all mean no update. The null test comes first because the later ones
    // read the string.
    return v && *v && std::string(v) != "0";
}

engine::Texture2D* loadFresh(const std::string& path) {
    auto* cache = engine::TextureCache::getInstance();
    // The file may have been rewritten under the same path since it was last loaded; a cached
    // texture would give the old pixels.
    cache->removeTextureForKey(path);
    engine::Texture2D* t = cache->addImage(path);
    // A placeholder stands for a picture that could not be loaded, so callers get null instead of
    // comparing against it.
    return t && !t->isPlaceholder() ? t : nullptr;
}

template <class PixelAt>
::testing::AssertionResult compare(int w, int h, PixelAt pixelAt, const std::string& name, int tolerance) {
    engine::RefPtr<engine::Texture2D> golden = loadFresh(goldenPath(name));
    if (!golden) return ::testing::AssertionFailure() << "no golden image " << goldenPath(name);
    // Sizes are compared first because the loop reads the golden at every position of a w x h
    // picture.
    if (golden->getPixelsWide() != w || golden->getPixelsHigh() != h) {
        return ::testing::AssertionFailure() << "size " << w << "x" << h << " against the golden "
                                             << golden->getPixelsWide() << "x" << golden->getPixelsHigh();
    }
    int bad = 0;
    std::ostringstream first;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            engine::Color4B got = pixelAt(x, y), want = golden->getPixel(x, y);
            if (!near(got, want, tolerance)) {
                // Every differing pixel is counted, but only the first is described, which keeps
                // the failure message short.
                if (bad++ == 0) {
                    first << "first difference at (" << x << ", " << y << "): ";
                    engine::PrintTo(got, &first);
                    first << " against ";
                    engine::PrintTo(want, &first);
                }
            }
        }
    }
    engine::TextureCache::getInstance()->removeTexture(golden.get());
    if (bad == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << bad << " pixels differ from " << name << "; " << first.str();
}

}  // namespace

bool near(const engine::Color4B& a, const engine::Color4B& b, int t) {
    // Each channel is judged on its own, alpha included: with t = 1, (255, 0, 0, 128) is near
    // (254, 0, 0, 129) but not (253, 0, 0, 128). A t of 0 means equality.
    return std::abs(a.r - b.r) <= t && std::abs(a.g - b.g) <= t && std::abs(a.b - b.b) <= t &&
           std::abs(a.a - b.a) <= t;
}

::testing::AssertionResult matchesGolden(const engine::Renderer& renderer, const std::string& name, int tolerance) {
    // In update mode the frame becomes the new golden and the check succeeds without comparing
    // anything.
    if (updating()) {
        std::filesystem::create_directories(std::filesystem::path(goldenPath(name)).parent_path());
        renderer.saveFrame(goldenPath(name));
        return ::testing::AssertionSuccess() << "golden written";
    }
    return compare(
        renderer.width(), renderer.height(), [&](int x, int y) { return renderer.readPixel(x, y); }, name,
        tolerance);
}

::testing::AssertionResult fileMatchesGolden(const std::string& path, const std::string& name, int tolerance) {
    engine::RefPtr<engine::Texture2D> picture = loadFresh(path);
    // This comes before the update branch, so an unreadable picture is reported and never copied
    // over a golden.
    if (!picture) return ::testing::AssertionFailure() << "cannot read " << path;
    // The cache lets go of the picture at once, while the RefPtr keeps it alive for the pixel
    // reads below.
    engine::TextureCache::getInstance()->removeTexture(picture.get());
    if (updating()) {
        std::filesystem::copy_file(path, goldenPath(name), std::filesystem::copy_options::overwrite_existing);
        return ::testing::AssertionSuccess() << "golden written";
    }
    return compare(
        picture->getPixelsWide(), picture->getPixelsHigh(), [&](int x, int y) { return picture->getPixel(x, y); },
        name, tolerance);
}

}  // namespace pixelcheck

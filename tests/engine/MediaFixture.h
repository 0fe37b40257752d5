// Shared set-up of the media tests: a small stage with a software renderer, a captured log, and helpers
// that write picture files by drawing coloured rectangles.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PixelCheck.h"
#include "Stage.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

namespace mediatest {

// Collects the engine's log lines while alive.
class LogCapture {
public:
    LogCapture() {
        m_previous = engine::setLogSink([this](std::string_view line) { m_lines.emplace_back(line); });
    }
    ~LogCapture() { engine::setLogSink(std::move(m_previous)); }
    const std::vector<std::string>& lines() const { return m_lines; }
    int count(const std::string& part) const {
        int n = 0;
        for (const auto& l : m_lines) n += l.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

private:
    engine::LogSink m_previous;
    std::vector<std::string> m_lines;
};

struct ColourRect {
    engine::Rect rect;  // pixels, origin at the picture's top-left
    engine::Color4B color;
};

// Writes a PNG of the given size with the rectangles drawn on transparent black.
inline void writePicture(const std::string& path, int w, int h, const std::vector<ColourRect>& rects) {
    auto renderer = engine::Renderer::createSoftware(w, h);
    renderer->setOffscreenMapping();
    renderer->clear(engine::Color4B(0, 0, 0, 0));
    for (const ColourRect& r : rects) {
        engine::RefPtr<engine::LayerColor> layer = engine::LayerColor::create(r.color, r.rect.size.width,
                                                                              r.rect.size.height);
        layer->setPosition(r.rect.origin.x, static_cast<float>(h) - r.rect.origin.y - r.rect.size.height);
        renderer->visit(layer.get(), engine::AffineTransform::IDENTITY);
    }
    ASSERT_TRUE(renderer->saveFrame(path));
}

// A stage of w x h pixels (design units alike), a running scene and a software renderer attached.
class MediaTest : public ::testing::Test {
protected:
    void startStage(int w, int h) {
        testkit::Stage::Options options{.width = w, .height = h, .chinese = false, .writableFolder = {}};
        m_stage = std::make_unique<testkit::Stage>(options);
        m_renderer = engine::Renderer::createSoftware(w, h);
        engine::Director::getInstance()->setRenderer(m_renderer);
        m_scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(m_scene.get());
        m_stage->step(1);
    }
    void TearDown() override { engine::Director::getInstance()->setRenderer(nullptr); }
    std::string folder() const { return engine::FileUtils::getInstance()->getWritablePath(); }

    std::unique_ptr<testkit::Stage> m_stage;
    std::shared_ptr<engine::Renderer> m_renderer;
    engine::RefPtr<engine::Scene> m_scene;
};

}  // namespace mediatest

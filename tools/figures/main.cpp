// Draws the six figure atlases: `figure_generator <generated dir>` writes plist/1.plist to 6.plist and
// plist/1.png to 6.png there. Atlas n + 1 holds hero n's frames; atlas 6 the coloured figures, the fight
// effects and the dodge ball. The frames and their sizes come from the figure block of placeholders.tsv.
#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "AtlasWriter.h"
#include "FigurePainter.h"
#include "PictureTable.h"
#include "Poses.h"

namespace {

using namespace figures;

// The block of the picture table that holds the frames' sizes.
constexpr const char* kFrameSection = "# figure atlas frames";
using FrameSize = pictures::PictureRow;

constexpr int kAtlasCount = 6;
constexpr int kSharedAtlas = 6;
constexpr int kPageWidth = 1024;

// What a frame name asks to be drawn.
struct FrameJob {
    enum class What { Hero, ColourRun, ColourDead, Effect, Ball } what = What::Hero;
    int atlas = 0;
    int variant = 0;    // hero id or colour
    std::string kind;   // animation name, or the effect's direction
    int frame = 0;
    int frames = 0;     // frames of the animation
};

int framesOf(const std::vector<FrameSize>& table, const std::string& prefix) {
    int count = 0;
    const std::regex numbered(std::regex_replace(prefix, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") +
                              R"((\d+)\.png)");
    for (const FrameSize& row : table) {
        std::smatch m;
        if (std::regex_match(row.name, m, numbered)) count = std::max(count, std::stoi(m[1]));
    }
    return count;
}

bool parse(const std::string& name, const std::vector<FrameSize>& table, FrameJob& job) {
    static const std::regex hero(R"((\d+)_gl_([a-z_]+)_(\d+)\.png)");
    static const std::regex colourRun(R"(ni_(\d+)_(\d+)\.png)");
    static const std::regex colourDead(R"(aa_dead_(\d+)_(\d+)\.png)");
    static const std::regex effect(R"(fight_effect(up|down)?_(\d+)\.png)");
    std::smatch m;
    if (std::regex_match(name, m, hero)) {
        job.what = FrameJob::What::Hero;
        job.variant = std::stoi(m[1]);
        job.kind = m[2];
        job.frame = std::stoi(m[3]);
        job.frames = framesOf(table, m[1].str() + "_gl_" + job.kind + "_");
        job.atlas = job.variant + 1;
        FramePose probe;
        return isKnownHero(job.variant) && job.atlas < kSharedAtlas && posesFor(job.kind, 1, 1, probe);
    }
    if (std::regex_match(name, m, colourRun) || std::regex_match(name, m, colourDead)) {
        job.what = name.rfind("ni_", 0) == 0 ? FrameJob::What::ColourRun : FrameJob::What::ColourDead;
        job.variant = std::stoi(m[1]);
        job.frame = std::stoi(m[2]);
        job.atlas = kSharedAtlas;
        return isKnownColour(job.variant);
    }
    if (std::regex_match(name, m, effect)) {
        job.what = FrameJob::What::Effect;
        job.kind = m[1];
        job.frame = std::stoi(m[2]);
        job.atlas = kSharedAtlas;
        return job.frame >= 1 && job.frame <= 2;
    }
    if (name == "db_ball01.png") {
        job.what = FrameJob::What::Ball;
        job.atlas = kSharedAtlas;
        return true;
    }
    return false;
}

// The coloured figures run in eight frames; the ninth is the figure standing still.
constexpr int kColourRunFrames = 8;

void draw(cairo_t* cr, const PlacedFrame& f, const FrameJob& job) {
    FramePose pose;
    switch (job.what) {
        case FrameJob::What::Hero:
            posesFor(job.kind, job.frame, job.frames, pose);
            drawFigure(cr, f.x, f.y, f.width, f.height, pose, heroLook(job.variant));
            break;
        case FrameJob::What::ColourRun:
            if (job.frame <= kColourRunFrames) {
                posesFor("run", job.frame, kColourRunFrames, pose);
            } else {
                posesFor("stop", 1, 1, pose);
            }
            drawFigure(cr, f.x, f.y, f.width, f.height, pose, colourLook(job.variant));
            break;
        case FrameJob::What::ColourDead:
            posesFor("dead", job.frame, kColourRunFrames, pose);
            drawFigure(cr, f.x, f.y, f.width, f.height, pose, colourLook(job.variant));
            break;
        case FrameJob::What::Effect:
            drawFightEffect(cr, f.x, f.y, f.width, f.height, job.kind, job.frame);
            break;
        case FrameJob::What::Ball:
            drawBall(cr, f.x, f.y, f.width, f.height);
            break;
    }
}

// Draws a picture of the size given and writes it as PNG; false (on stderr) when it cannot be written.
template <class Draw>
bool writePicture(const std::filesystem::path& path, int width, int height, Draw drawOn) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    drawOn(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "figure_generator: cannot write %s: %s\n", path.c_str(), cairo_status_to_string(status));
        return false;
    }
    return true;
}

bool writeAtlas(const std::filesystem::path& folder, int atlas, const std::vector<PlacedFrame>& frames,
                const std::vector<FrameJob>& jobs) {
    const Page page = packFrames(frames, kPageWidth);
    const std::string picture = std::to_string(atlas) + ".png";
    const bool drawn = writePicture(folder / picture, page.width, page.height, [&](cairo_t* cr) {
        for (std::size_t i = 0; i < page.frames.size(); ++i) draw(cr, page.frames[i], jobs[i]);
    });
    if (!drawn) return false;
    std::ofstream plist(folder / (std::to_string(atlas) + ".plist"), std::ios::binary);
    plist << plistText(page, picture);
    if (!plist) {
        std::fprintf(stderr, "figure_generator: cannot write atlas %d\n", atlas);
        return false;
    }
    return true;
}

// The dodge ball is also loaded as a picture file of its own (the game makes its ball from the file; only its
// animation reads the atlas frame), so it is written beside the atlases as well.
bool writeLoosePicture(const std::filesystem::path& folder, const FrameSize& row, const FrameJob& job) {
    return writePicture(folder / row.name, row.width, row.height, [&](cairo_t* cr) {
        draw(cr, PlacedFrame{row.name, 0, 0, row.width, row.height}, job);
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <generated dir>\n", argv[0]);
        return 2;
    }
    bool ok = false;
    const std::vector<FrameSize> table = pictures::readPictureTable(QV_FIGURE_SIZES, &ok, kFrameSection);
    if (!ok) return 1;
    for (const FrameSize& row : table) {
        if (row.width > kPageWidth || row.height > kPageWidth) {
            std::fprintf(stderr, "figure_generator: the frame %s is wider or taller than an atlas page\n",
                         row.name.c_str());
            return 1;
        }
    }
    std::vector<PlacedFrame> frames[kAtlasCount + 1];
    std::vector<FrameJob> jobs[kAtlasCount + 1];
    for (const FrameSize& row : table) {
        FrameJob job;
        if (!parse(row.name, table, job)) {
            std::fprintf(stderr, "figure_generator: no drawing for the frame %s\n", row.name.c_str());
            return 1;
        }
        frames[job.atlas].push_back(PlacedFrame{row.name, 0, 0, row.width, row.height});
        jobs[job.atlas].push_back(job);
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "plist";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "figure_generator: cannot make %s: %s\n", folder.c_str(), ec.message().c_str());
        return 1;
    }
    for (int atlas = 1; atlas <= kAtlasCount; ++atlas) {
        if (!writeAtlas(folder, atlas, frames[atlas], jobs[atlas])) return 1;
    }
    for (const FrameSize& row : table) {
        FrameJob job;
        if (parse(row.name, table, job) && job.what == FrameJob::What::Ball &&
            !writeLoosePicture(folder, row, job)) {
            return 1;
        }
    }
    return 0;
}

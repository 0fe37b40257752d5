// Draws our own picture set: every styled row of the picture table, as a PNG under the given folder.
// Usage: qv_pictures <output folder> [table]
#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "PictureTable.h"
#include "Styles.h"

namespace {

// Draws one picture and writes it; a text given as "english|chinese" is drawn once per language folder.
bool drawPicture(const pictures::PictureRow& row, pictures::DrawStyle draw, const std::string& param,
                 const std::filesystem::path& folder) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, row.width, row.height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
    draw(cr, row, param);
    cairo_destroy(cr);
    std::filesystem::create_directories(folder);
    const std::string path = (folder / row.name).string();
    // PNG bytes whatever the name's extension: the engine reads a picture by its content.
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "pictures: cannot write %s: %s\n", path.c_str(), cairo_status_to_string(status));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder> [picture table]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::string tablePath = argc > 2 ? argv[2] : QV_PICTURE_TABLE;
    bool ok = true;
    const auto rows = pictures::readPictureTable(tablePath, &ok);
    int drawn = 0;
    for (const pictures::PictureRow& row : rows) {
        if (row.style.empty()) continue;  // a size only: drawn by another generator
        pictures::DrawStyle draw = pictures::findStyle(row.style);
        if (!draw) {
            // Another generator's row may carry columns of its own; a picture left undrawn shows in the tests.
            std::fprintf(stderr, "pictures: %s: no style \"%s\" here, not drawn\n", row.name.c_str(),
                         row.style.c_str());
            continue;
        }
        const std::string folder = row.folder.empty() ? "other" : row.folder;
        const auto bar = row.param.find('|');
        if (bar == std::string::npos) {
            ok = drawPicture(row, draw, row.param, out / folder) && ok;
        } else {
            ok = drawPicture(row, draw, row.param.substr(0, bar), out / folder / "en") && ok;
            ok = drawPicture(row, draw, row.param.substr(bar + 1), out / folder / "cn") && ok;
        }
        ++drawn;
    }
    std::printf("pictures: %d drawn into %s\n", drawn, out.string().c_str());
    return ok ? 0 : 1;
}

// Pictures from outside: header first, then a bounded decode.
#include "engine/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <utility>

#include "SdlSupport.h"
#include "engine/Log.h"

namespace engine {
namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

unsigned readBigEndian32(const unsigned char* p) {
    return (unsigned{p[0]} << 24) | (unsigned{p[1]} << 16) | (unsigned{p[2]} << 8) | unsigned{p[3]};
}

unsigned readBigEndian16(const unsigned char* p) { return (unsigned{p[0]} << 8) | unsigned{p[1]}; }

// The first chunk of a PNG file is its IHDR: the width and the height follow the chunk's length and name.
std::optional<Image::Header> readPngHeader(const unsigned char* p, std::size_t size) {
    constexpr std::size_t kHeaderEnd = 24;
    if (size < kHeaderEnd || std::memcmp(p, kPngSignature, sizeof kPngSignature) != 0) return std::nullopt;
    if (std::memcmp(p + 12, "IHDR", 4) != 0) return std::nullopt;
    const unsigned width = readBigEndian32(p + 16);
    const unsigned height = readBigEndian32(p + 20);
    // PNG sizes are at most 2^31 - 1; anything larger is refused by the size check as "too large" anyway.
    constexpr unsigned kLargest = 0x7FFFFFFFu;
    Image::Header header;
    header.format = Image::Format::PNG;
    header.width = static_cast<int>(width > kLargest ? kLargest : width);
    header.height = static_cast<int>(height > kLargest ? kLargest : height);
    return header;
}

// Walks the JPEG markers up to the first start-of-frame, which carries the size.
std::optional<Image::Header> readJpegHeader(const unsigned char* p, std::size_t size) {
    if (size < 4 || p[0] != 0xFF || p[1] != 0xD8) return std::nullopt;
    std::size_t at = 2;
    while (at + 4 <= size) {
        if (p[at] != 0xFF) return std::nullopt;
        const unsigned char marker = p[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        // Markers without a length: the restart markers and TEM.
        if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // end of image or scan before any frame
        const std::size_t length = readBigEndian16(p + at + 2);
        if (length < 2) return std::nullopt;
        const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // Length, precision, then the height and the width.
            if (length < 7 || at + 9 > size) return std::nullopt;
            Image::Header header;
            header.format = Image::Format::JPEG;
            header.height = static_cast<int>(readBigEndian16(p + at + 5));
            header.width = static_cast<int>(readBigEndian16(p + at + 7));
            return header;
        }
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Image::Header> Image::readHeader(const void* data, std::size_t size) {
    if (!data) return std::nullopt;
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::optional<Header> header = readPngHeader(bytes, size);
    if (!header) header = readJpegHeader(bytes, size);
    if (header && (header->width <= 0 || header->height <= 0)) return std::nullopt;
    return header;
}

Image Image::decode(const void* data, std::size_t size, std::string* problem) {
    auto refuse = [problem](std::string why) {
        if (problem) *problem = std::move(why);
        return Image();
    };
    const std::optional<Header> header = readHeader(data, size);
    if (!header) return refuse("it is not a PNG or JPEG picture");
    if (header->width > kMaxSide || header->height > kMaxSide) {
        return refuse(formatString("it declares %d x %d pixels, more than %d x %d", header->width, header->height,
                                   kMaxSide, kMaxSide));
    }
    if (size > static_cast<std::size_t>(INT32_MAX)) return refuse("it is too large to read");

    detail::ensureImageLibrary();
    SDL_RWops* source = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!source) return refuse(formatString("it cannot be read: %s", SDL_GetError()));
    // The decoder of the format the header shows, never one guessed from the content.
    SDL_Surface* decoded = header->format == Format::PNG ? IMG_LoadPNG_RW(source) : IMG_LoadJPG_RW(source);
    SDL_RWclose(source);
    if (!decoded) return refuse(formatString("it cannot be decoded: %s", IMG_GetError()));
    if (decoded->w != header->width || decoded->h != header->height) {
        SDL_FreeSurface(decoded);
        return refuse("its pixels do not match the size in its header");
    }
    SDL_Surface* rgba = detail::toRgba(decoded);
    if (!rgba) return refuse("it cannot be converted to RGBA");
    Image image;
    image.m_surface = rgba;
    image.m_width = rgba->w;
    image.m_height = rgba->h;
    return image;
}

void Image::releaseThreadState() { SDL_TLSCleanup(); }

Image::Image(Image&& other) noexcept
    : m_surface(std::exchange(other.m_surface, nullptr)),
      m_width(std::exchange(other.m_width, 0)),
      m_height(std::exchange(other.m_height, 0)) {}

Image& Image::operator=(Image&& other) noexcept {
    if (this != &other) {
        if (m_surface) SDL_FreeSurface(static_cast<SDL_Surface*>(m_surface));
        m_surface = std::exchange(other.m_surface, nullptr);
        m_width = std::exchange(other.m_width, 0);
        m_height = std::exchange(other.m_height, 0);
    }
    return *this;
}

Image::~Image() {
    if (m_surface) SDL_FreeSurface(static_cast<SDL_Surface*>(m_surface));
}

void* Image::releaseNativeSurface() {
    m_width = 0;
    m_height = 0;
    return std::exchange(m_surface, nullptr);
}

}  // namespace engine

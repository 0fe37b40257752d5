// Pictures decoded from bytes of outside origin: the header is read first, and only a PNG or JPEG picture of
// bounded size is decoded, on whichever thread asks.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

class Image {
public:
    enum class Format { PNG, JPEG };
    struct Header {
        Format format = Format::PNG;
        int width = 0;
        int height = 0;
    };

    // Pictures wider or higher than this are refused before any pixel is decoded: at this size the decoded
    // RGBA pixels take 64 MiB.
    static constexpr int kMaxSide = 4096;

    // The format and size a PNG or JPEG header declares; nothing for any other content, a header cut short,
    // or a size of 0.
    static std::optional<Header> readHeader(const void* data, std::size_t size);
    // Decodes a PNG or JPEG picture whose header declares at most kMaxSide x kMaxSide; safe on any thread.
    // When it is refused or cannot be decoded the result is empty and `problem` (when given) says why.
    static Image decode(const void* data, std::size_t size, std::string* problem = nullptr);

    // Frees what the decoders keep per thread (their error texts); a worker thread that decoded pictures
    // calls it before it ends.
    static void releaseThreadState();

    Image() = default;
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    ~Image();

    bool empty() const { return m_surface == nullptr; }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }

    // Hands the RGBA pixels (an SDL surface) to the caller, who frees them; the image is empty afterwards.
    void* releaseNativeSurface();

private:
    void* m_surface = nullptr;
    int m_width = 0;
    int m_height = 0;
};

}  // namespace engine

// Fuzz target: the ad picture's completion: the body checks, the header and the bounded decode.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "engine/Image.h"
#include "helper/ADLayer.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<char> body(data, data + size);
    std::string problem;
    const bool acceptable = ADLayer::isAcceptablePicture(body, &problem);
    engine::Image picture = ADLayer::decodePicture(body, &problem);
    if (!picture.empty()) {
        // Only what the header allowed is ever decoded, at the size it declared.
        FUZZ_CHECK(acceptable);
        const auto header = engine::Image::readHeader(body.data(), body.size());
        FUZZ_CHECK(header && header->width == picture.getWidth() && header->height == picture.getHeight());
        FUZZ_CHECK(picture.getWidth() <= engine::Image::kMaxSide && picture.getHeight() <= engine::Image::kMaxSide);
    } else {
        FUZZ_CHECK(!problem.empty());
    }
    return 0;
}

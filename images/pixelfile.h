#pragma once

#include <cstdint>

// A picture's pixels as the program's pixmap holds them, written at build time beside the
// picture's resource: the header, then `height` rows of `bytesPerLine` bytes.
namespace images {

struct PixelHeader
{
    std::int32_t width;
    std::int32_t height;
    std::int32_t bytesPerLine;
    std::int32_t format; // a QImage::Format
};

} // namespace images

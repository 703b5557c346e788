#pragma once

#include <cstdint>

// Pictures' pixels as the program's pixmaps hold them, written at build time: for each picture
// the header, then `height` rows of `bytesPerLine` bytes.
namespace images {

struct PixelHeader
{
    std::int32_t width;
    std::int32_t height;
    std::int32_t bytesPerLine;
    std::int32_t format; // a QImage::Format
};

} // namespace images

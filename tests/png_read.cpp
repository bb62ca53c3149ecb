// png_read.cpp -- a PNG read back through libpng's simplified interface
#include "png_read.h"

#include <png.h>        // png_image_*

// Reads the header first, then sizes the buffer and decodes into it, so the outputs may already
// have changed when false comes back.
bool ReadPng(const std::string& path, int& width, int& height, std::vector<unsigned char>& rgb)
{
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
        return false;
    // Must precede PNG_IMAGE_SIZE, which computes the buffer's size from it.
    image.format = PNG_FORMAT_RGB;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    rgb.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0;
}

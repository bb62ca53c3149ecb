// snapshot.cpp -- PNG output through libpng's simplified writer
#include "replay/snapshot.h"

#include <png.h>    // png_image_write_to_file

bool WriteSnapshotPng(const char* path, const unsigned char* bottomUpRgb, int width, int height)
{
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // A negative row stride tells libpng that the rows run bottom-up.
    const png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    const int written = png_image_write_to_file(&image, path, 0, bottomUpRgb, stride, nullptr);
    png_image_free(&image);
    return written != 0;
}

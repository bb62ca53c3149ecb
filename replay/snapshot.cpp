// snapshot.cpp -- PNG output through libpng's simplified writer
#include "replay/snapshot.h"

#include <png.h>        // png_image_write_to_memory

#include <vector>

#include "replay/output_path.h"

// The whole PNG in memory: libpng's own file writer removes the file when a
// write fails, and the errno of a failed write is lost inside it.
static bool EncodePng(const unsigned char* bottomUpRgb, int width, int height, std::vector<unsigned char>& png,
                      std::string& reason)
{
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    png.resize(size);
    // A negative row stride tells libpng that the rows run bottom-up.
    const png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    const int encoded = png_image_write_to_memory(&image, png.data(), &size, 0, bottomUpRgb, stride, nullptr);
    if (encoded == 0)
        reason = std::string("cannot make the PNG: ") + image.message;
    png_image_free(&image);
    png.resize(encoded != 0 ? size : 0);
    return encoded != 0;
}

bool WriteSnapshotPng(const std::string& path, const unsigned char* bottomUpRgb, int width, int height,
                      std::string& reason)
{
    std::vector<unsigned char> png;
    OutputFile file;
    if (!EncodePng(bottomUpRgb, width, height, png, reason) || !CreateOutputFile(path, file, reason))
        return false;
    WriteOutput(file, png.data(), png.size());
    return CommitOutputFile(file, reason);
}

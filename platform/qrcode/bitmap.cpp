/*
 * Implements the grey bitmap: construction, nearest-neighbour scaling, PNG encoding into a memory
 * string through stb_image_write, file output and a half-block text rendering. Both PNG savers
 * share Encode and WriteFile and differ only in bytes per pixel.
 */
#include "platform/qrcode/bitmap.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <utility>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace norvex {

Bitmap::Bitmap(int width, int height, std::uint8_t fill)
    : Width(width), Height(height),
      Pixels(static_cast<size_t>(width > 0 ? width : 0) * (height > 0 ? height : 0), fill) {}

Bitmap StretchBitmap(const Bitmap& source, int width, int height) {
  if (source.IsEmpty() || width <= 0 || height <= 0)
    throw std::invalid_argument("StretchBitmap: empty source or target size");
  Bitmap result(width, height);
  for (int y = 0; y < height; ++y) {
    // The product is taken in long long to avoid overflow. Example: stretching 3 columns to 6 maps
    // x 0 to 5 onto 0,0,1,1,2,2.
    const int sy = static_cast<int>(static_cast<long long>(y) * source.Height / height);
    for (int x = 0; x < width; ++x) {
      const int sx = static_cast<int>(static_cast<long long>(x) * source.Width / width);
      result.Set(x, y, source.At(sx, sy));
    }
  }
  return result;
}

namespace {
void AppendBytes(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
}

std::string Encode(int width, int height, int components, const std::uint8_t* data) {
  std::string png;
  // The row stride is width times components because the rows are packed with no padding.
  if (!stbi_write_png_to_func(AppendBytes, &png, width, height, components, data, width * components))
    throw std::runtime_error("EncodePng: encoder failed");
  return png;
}

void WriteFile(const std::string& png, const std::string& utf8Path) {
  // Building the path from a u8string keeps non-ASCII UTF-8 names intact.
  const std::filesystem::path path(std::u8string(utf8Path.begin(), utf8Path.end()));
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(png.data(), static_cast<std::streamsize>(png.size()));
  out.close();
  // The stream is checked after close, so a failure while flushing buffered bytes is also
  // reported.
  if (!out) throw std::runtime_error("Não foi possível gravar o arquivo " + utf8Path);
}

}  // namespace

std::string EncodePng(const Bitmap& bitmap) {
  if (bitmap.IsEmpty()) throw std::runtime_error("EncodePng: empty bitmap");
  return Encode(bitmap.Width, bitmap.Height, 1, bitmap.Pixels.data());
}

void SavePng(const Bitmap& bitmap, const std::string& utf8Path) { WriteFile(EncodePng(bitmap), utf8Path); }

void SaveRgbPng(int width, int height, const std::vector<std::uint8_t>& rgb, const std::string& utf8Path) {
  if (width <= 0 || height <= 0 || rgb.size() != static_cast<size_t>(width) * height * 3)
    throw std::runtime_error("SaveRgbPng: bad picture size");
  WriteFile(Encode(width, height, 3, rgb.data()), utf8Path);
}

std::vector<std::string> HalfBlockLines(const Bitmap& bitmap) {
  // A row past the last one counts as light, so an odd height ends with a line of upper halves
  // only.
  const auto dark = [&](int x, int y) { return y < bitmap.Height && bitmap.At(x, y) < 128; };
  std::vector<std::string> lines;
  for (int y = 0; y < bitmap.Height; y += 2) {
    std::string line;
    for (int x = 0; x < bitmap.Width; ++x) {
      const bool top = dark(x, y), bottom = dark(x, y + 1);
      line += top && bottom ? "\u2588" : top ? "\u2580" : bottom ? "\u2584" : " ";
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace norvex

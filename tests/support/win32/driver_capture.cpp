/*
 * Lets a callback draw on an off-screen 32-bit bitmap, then copies its pixels into an Image, top
 * row first.
 */
#include "capture.h"

namespace driver {

Image Capture(int width, int height, const std::function<void(HDC)>& draw) {
  Image image{width, height, {}};
  if (width <= 0 || height <= 0) return image;
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = width;
  format.bmiHeader.biHeight = -height;  // top row first
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const HDC screenDc = GetDC(nullptr);
  const HDC memoryDc = CreateCompatibleDC(screenDc);
  const HBITMAP bitmap = CreateDIBSection(screenDc, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
  // Without a bitmap, draw never runs and the image keeps its size but has no pixels.
  if (bitmap && bits) {
    const HGDIOBJ old = SelectObject(memoryDc, bitmap);
    draw(memoryDc);
    // GDI may batch drawing, so flush it before reading the bitmap's memory directly.
    GdiFlush();
    const auto* pixels = static_cast<const DWORD*>(bits);
    image.pixels.reserve(std::size_t(width) * height);
    for (int i = 0; i < width * height; ++i) {
      const DWORD bgr = pixels[i];
      // Blue is the lowest byte: 0x00FF8000 gives red 255, green 128, blue 0.
      image.pixels.push_back(platform::rgb((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF));
    }
    // The bitmap must leave the DC before it can be deleted.
    SelectObject(memoryDc, old);
  }
  if (bitmap) DeleteObject(bitmap);
  DeleteDC(memoryDc);
  ReleaseDC(nullptr, screenDc);
  return image;
}

}  // namespace driver

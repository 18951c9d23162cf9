// PNG files written in standard C++ for every backend: 8-bit RGB, rows
// unfiltered, the zlib stream made of stored (uncompressed) blocks. Larger
// than a compressed file, but any reader takes it and nothing is linked in.
#include <array>
#include <cstdlib>
#include <fstream>

#include "driver.h"

namespace driver {

namespace {

using Bytes = std::vector<std::uint8_t>;

// The value is inverted on entry and again on exit, so a finished result can be passed back as
// `crc` to continue over more data; 0 starts afresh.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> entries{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      // Eight steps, one per bit, lowest bit first. For n = 0x80 seven shifts leave 1, and the
      // eighth gives 0xEDB88320.
      for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      entries[n] = c;
    }
    return entries;
  }();
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

std::uint32_t Adler32(const Bytes& data) {
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (std::uint8_t byte : data) {
    // Reducing at each step keeps both sums below 65521, so each fits in its 16 bits of the
    // result. The single byte 97 gives a = 98, b = 98 and 0x00620062; empty data gives 1.
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

void PutBigEndian(Bytes& out, std::uint32_t value) {
  // Highest byte first: 1280 is written as 00 00 05 00.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(value >> shift));
}

// The type is four letters plus the terminator, which is not written. The length counts the data
// alone, but the CRC covers type and data, so `start` is taken after the length.
void PutChunk(Bytes& out, const char (&type)[5], const Bytes& data) {
  PutBigEndian(out, std::uint32_t(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutBigEndian(out, Crc32(out.data() + start, out.size() - start));
}

// The rows as zlib wants them: no compression, blocks of at most 65535 bytes.
Bytes StoredZlib(const Bytes& raw) {
  Bytes out{0x78, 0x01};
  std::size_t at = 0;
  // The body runs at least once, so empty input still gets its final block. 70000 bytes become a
  // block of 65535 and a last one of 4465.
  do {
    const std::size_t size = std::min<std::size_t>(raw.size() - at, 65535);
    const bool last = at + size == raw.size();
    out.push_back(last ? 1 : 0);
    // The length goes low byte first, followed by its complement: 300 (0x012C) is written as 2C 01
    // D3 FE.
    out.push_back(std::uint8_t(size));
    out.push_back(std::uint8_t(size >> 8));
    out.push_back(std::uint8_t(~size));
    out.push_back(std::uint8_t(~size >> 8));
    out.insert(out.end(), raw.begin() + at, raw.begin() + at + size);
    at += size;
  } while (at < raw.size());
  // The checksum is over the raw rows, without the block headers.
  PutBigEndian(out, Adler32(raw));
  return out;
}

}  // namespace

std::vector<std::uint8_t> PngOf(const Image& image) {
  Bytes raw;
  // Each row is a filter byte and three bytes per pixel, so 2 x 2 pixels take 14 bytes.
  raw.reserve(std::size_t(image.height) * (1 + 3 * std::size_t(image.width)));
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < image.width; ++x) {
      const platform::Color colour = image.at(x, y);
      raw.insert(raw.end(),
                 {platform::redOf(colour), platform::greenOf(colour), platform::blueOf(colour)});
    }
  }
  Bytes header;
  PutBigEndian(header, std::uint32_t(image.width));
  PutBigEndian(header, std::uint32_t(image.height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
  Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", StoredZlib(raw));
  PutChunk(png, "IEND", {});
  return png;
}

std::string SavePng(const Image& image, const std::string& name) {
  // An unset or empty variable means the current folder. The folder is not created: if the file
  // cannot be opened, the write does nothing and an empty string is returned.
  const char* folder = std::getenv("ZURUVAR_SCREENSHOTS");
  const std::string path = std::string(folder && *folder ? folder : ".") + "/" + name + ".png";
  const Bytes png = PngOf(image);
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  return file.good() ? path : std::string();
}

std::string SaveScreenshot(const platform::Form& form, const std::string& name) {
  return SavePng(Screenshot(form), name);
}

}  // namespace driver

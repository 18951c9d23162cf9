#include "platform/text/utf8.h"

#include "platform/text/advances.h"

namespace platform::text {

namespace {

// What a lead byte begins: how many bytes in all, its bits of the code point,
// and the range its first continuation byte must fall in (which keeps out
// overlong forms, surrogates and code points past U+10FFFF). Zero bytes: no
// sequence begins with it.
struct Lead {
  std::size_t length = 0;
  char32_t bits = 0;
  unsigned char lower = 0x80;
  unsigned char upper = 0xBF;
};

Lead LeadOf(unsigned char byte) {
  if (byte >= 0xC2 && byte <= 0xDF) return {2, byte & 0x1Fu};
  if (byte == 0xE0) return {3, byte & 0x0Fu, 0xA0};
  if (byte == 0xED) return {3, byte & 0x0Fu, 0x80, 0x9F};
  if (byte >= 0xE1 && byte <= 0xEF) return {3, byte & 0x0Fu};
  if (byte == 0xF0) return {4, byte & 0x07u, 0x90};
  if (byte >= 0xF1 && byte <= 0xF3) return {4, byte & 0x07u};
  if (byte == 0xF4) return {4, byte & 0x07u, 0x80, 0x8F};
  return {};
}

void Append(char32_t code, std::u16string& out) {
  if (code < 0x10000) {
    out += static_cast<char16_t>(code);
    return;
  }
  code -= 0x10000;
  out += static_cast<char16_t>(0xD800 + (code >> 10));
  out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
}

}  // namespace

std::u16string DecodeUtf8(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  std::size_t at = 0;
  while (at < bytes.size()) {
    const auto first = static_cast<unsigned char>(bytes[at]);
    if (first < 0x80) {
      out += static_cast<char16_t>(first);
      ++at;
      continue;
    }
    Lead lead = LeadOf(first);
    std::size_t taken = 1;
    while (taken < lead.length && at + taken < bytes.size()) {
      const auto next = static_cast<unsigned char>(bytes[at + taken]);
      if (next < lead.lower || next > lead.upper) break;
      lead.bits = (lead.bits << 6) | (next & 0x3Fu);
      lead.lower = 0x80;
      lead.upper = 0xBF;
      ++taken;
    }
    at += taken;
    if (lead.length == 0 || taken < lead.length) {
      out += kReplacement;
    } else {
      Append(lead.bits, out);
    }
  }
  return out;
}

}  // namespace platform::text

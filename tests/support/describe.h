// Code units as text for test messages, the same on every backend.
#pragma once

#include <string>
#include <string_view>

namespace driver {

// Printable ASCII as is, every other code unit as \uXXXX.
std::string Describe(std::u16string_view text);

}  // namespace driver

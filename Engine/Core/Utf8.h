#pragma once
// Small UTF-8 helpers: code points in and out, and byte offsets of character indices.
// Malformed bytes read as U+FFFD one byte at a time, so every string splits into characters.

#include <string>
#include <vector>

namespace Engine::Utf8 {

std::vector<char32_t> Decode(const std::string& text);
std::string Encode(const std::vector<char32_t>& codePoints);
void Append(std::string& out, char32_t c);

}  // namespace Engine::Utf8

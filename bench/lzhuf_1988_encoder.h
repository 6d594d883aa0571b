#pragma once
// The encoder of the 1988 LZHUF program, transcribed for measuring the
// product's coder against it side by side (not part of the product).

#include <string>

namespace dbv::bench {

// The program's Encode() over `text`: the coded bits without its length header.
std::string Lzhuf1988Encode(const std::string& text);

}  // namespace dbv::bench

#pragma once
// The one case mapping of the program: the Unicode simple lower-case mapping
// of a code point, built in, the same on every machine whatever its locale.
// Object names are looked up and compared through it (AnsiLower), and the
// side-by-side view ignores case through it.

namespace dbv {

char32_t SimpleLowerCase(char32_t c);

}  // namespace dbv

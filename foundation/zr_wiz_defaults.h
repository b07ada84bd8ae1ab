// Customer defaults read with a built-in value: a key the customer has not
// set, or one the host cannot read, gives the built-in value.
#pragma once

namespace tessun {

// A logical key, as 0 or 1 (the host hands it over as one byte).
int defaultLogical(const char* key, int builtIn);
int defaultInteger(const char* key, int builtIn);
int defaultColour(const char* key, int builtIn);
// A finite number (the host refuses a key that is not one).
double defaultReal(const char* key, double builtIn);

}  // namespace tessun

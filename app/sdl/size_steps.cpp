// Rounding raster sizes up to their step.
#include "app/sdl/size_steps.h"

#include <cmath>

namespace pk::sdl {

int size_step(float pixels, int mantissa_bits) {
    if (!(pixels > 0.5f)) return 0;  // also NaN
    const int smallest = 1 << mantissa_bits;
    // Far beyond any texture; the caller clamps to what the renderer can hold.
    const int needed = static_cast<int>(std::ceil(std::fmin(pixels, 1 << 20) - 1e-3f));
    if (needed <= smallest) return needed;
    // The step between values of this octave is 2^(k - bits), k the octave's highest bit.
    int k = 0;
    while ((1 << (k + 1)) <= needed) ++k;
    const int step = 1 << (k - mantissa_bits);
    return (needed + step - 1) / step * step;
}

}  // namespace pk::sdl

// Raster sizes in steps: a picture or a text drawn at a size that changes every frame (a
// scale tween) is rasterised once per step, not once per frame, and drawn scaled down a
// little from the step above.
#pragma once

namespace pk::sdl {

// Rounds `pixels` up to the next m·2^k whose mantissa m has `mantissa_bits` bits (2 bits:
// 4, 5, 6, 7, 8, 10, 12, 14, 16, 20 ...; 3 bits: 8, 9, ... 15, 16, 18 ...), so a step is
// at most 1/2^(bits-1) above the size asked for. 0 for sizes that draw nothing.
int size_step(float pixels, int mantissa_bits);

// Pictures: steps of at most 25 %.
inline int picture_step(float pixels) {
    return size_step(pixels, 2);
}
// Text: steps of at most 12.5 %, since glyphs soften sooner than shapes when scaled down.
inline int text_step(float pixels) {
    return size_step(pixels, 3);
}

}  // namespace pk::sdl

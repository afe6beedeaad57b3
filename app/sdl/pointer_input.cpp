// The mapping from SDL's mouse and finger events to press, move and release.
#include "app/sdl/pointer_input.h"

#include "engine/pointer.h"

namespace pk::sdl {

bool PointerInput::handle(const SDL_Event& e, const PixelMapping& mapping, Pointer& pointer) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return false;
            if (finger_down_ || mouse_down_) return false;
            mouse_down_ = true;
            pointer.press(
                mapping.to_pixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouse_down_) return false;
            pointer.move(
                mapping.to_pixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                !mouse_down_)
                return false;
            mouse_down_ = false;
            pointer.move(
                mapping.to_pixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            pointer.release();
            return true;
        case SDL_FINGERDOWN:
            if (finger_down_ || mouse_down_) return false;
            finger_down_ = true;
            touch_ = e.tfinger.touchId;
            finger_ = e.tfinger.fingerId;
            pointer.press(mapping.finger_to_pixels(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_FINGERMOTION:
            if (!finger_down_ || e.tfinger.touchId != touch_ || e.tfinger.fingerId != finger_)
                return false;
            pointer.move(mapping.finger_to_pixels(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_FINGERUP:
            if (!finger_down_ || e.tfinger.touchId != touch_ || e.tfinger.fingerId != finger_)
                return false;
            finger_down_ = false;
            pointer.move(mapping.finger_to_pixels(e.tfinger.x, e.tfinger.y));
            pointer.release();
            return true;
        default:
            return false;
    }
}

bool PointerInput::cancel(Pointer& pointer) {
    if (!down()) return false;
    finger_down_ = mouse_down_ = false;
    pointer.release();
    return true;
}

}  // namespace pk::sdl

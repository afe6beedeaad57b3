// The mapping from SDL's mouse and finger events to each finger's press, move and release.
#include "app/sdl/pointer_input.h"

#include <algorithm>

namespace pk::sdl {

// Matches device and finger id together, since a finger id alone may repeat on another device. The
// result points into touches_, so adding or erasing a touch can invalidate it.
const PointerInput::Touch* PointerInput::find(const SDL_TouchFingerEvent& e) const {
    for (const Touch& t : touches_)
        if (t.touch == e.touchId && t.finger == e.fingerId) return &t;
    return nullptr;
}

// True means the event reached `pointer`; a false return leaves both it and the state here
// unchanged.
bool PointerInput::handle(const SDL_Event& e, const PixelMapping& mapping, Pointer& pointer) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report a touch as a mouse event marked SDL_TOUCH_MOUSEID; taking it
            // would press twice for one finger, as the finger cases below handle it.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                mouse_down_)
                return false;
            mouse_down_ = true;
            pointer.press(
                mapping.to_pixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                Pointer::kFirst);
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouse_down_) return false;
            pointer.move(
                mapping.to_pixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                Pointer::kFirst);
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                !mouse_down_)
                return false;
            mouse_down_ = false;
            // The release carries no position, so the pointer is first moved to where the button
            // came up.
            pointer.move(
                mapping.to_pixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                Pointer::kFirst);
            pointer.release(Pointer::kFirst);
            return true;
        case SDL_FINGERDOWN: {
            if (find(e.tfinger)) return false;
            // The smallest number no finger down has, after the mouse's.
            Pointer::Finger id = Pointer::kFirst + 1;
            // Starts over after each clash, so the order of touches_ does not matter: with kFirst
            // + 1 and kFirst + 3 down, the new finger gets kFirst + 2.
            while (std::any_of(touches_.begin(), touches_.end(),
                               [id](const Touch& t) { return t.id == id; }))
                ++id;
            touches_.push_back({e.tfinger.touchId, e.tfinger.fingerId, id});
            pointer.press(mapping.finger_to_pixels(e.tfinger.x, e.tfinger.y), id);
            return true;
        }
        case SDL_FINGERMOTION: {
            const Touch* t = find(e.tfinger);
            if (!t) return false;
            pointer.move(mapping.finger_to_pixels(e.tfinger.x, e.tfinger.y), t->id);
            return true;
        }
        case SDL_FINGERUP: {
            // Lifted or cancelled (the browser's touchcancel arrives as this too): that finger
            // alone ends.
            const Touch* t = find(e.tfinger);
            if (!t) return false;
            // Copied out because the erase below invalidates `t`.
            const Pointer::Finger id = t->id;
            std::erase_if(touches_, [id](const Touch& o) { return o.id == id; });
            pointer.move(mapping.finger_to_pixels(e.tfinger.x, e.tfinger.y), id);
            pointer.release(id);
            return true;
        }
        default:
            return false;
    }
}

// Once the touches are forgotten, later motion or lift events of those fingers find no match and
// are ignored until a new press.
bool PointerInput::cancel(Pointer& pointer) {
    if (!down()) return false;
    mouse_down_ = false;
    touches_.clear();
    pointer.release_all();
    return true;
}

}  // namespace pk::sdl

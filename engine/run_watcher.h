// Game code that follows the whole run across scene loads, such as the play diary's record
// of visits: no scene object lives that long, so the engine tells it directly.
#pragma once

#include <string>

namespace pk {

class RunWatcher {
public:
    virtual ~RunWatcher() = default;
    // The scene `from` (empty before the first one) gives way to `to` (empty when the run
    // ends). The time since `from` was loaded can still be read.
    virtual void scene_changing(const std::string& from, const std::string& to) {
        (void)from;
        (void)to;
    }
    // Once a frame, after everything else in it and before a requested scene load.
    virtual void frame() {}
};

}  // namespace pk

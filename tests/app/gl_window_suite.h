// A test suite with a real window and its GL renderer on an Xvfb display of the suite's own,
// for tests that read back what the renderer drew. Cases are skipped where Xvfb is missing.
#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/sdl/window.h"
#include "app/xvfb_display.h"

namespace pk::testing {

class GlWindowSuite : public ::testing::Test {
protected:
    // One server for every suite of the program: SDL, once started on a display, stays
    // connected to it, and a second server for a later suite would leave it talking to none.
    static void SetUpTestSuite() {
        if (display_) return;
        const std::string xvfb = find_xvfb();
        if (xvfb.empty()) return;
        display_ = std::make_unique<XvfbDisplay>(xvfb);
        if (display_->number() < 0) return;
        ::setenv("DISPLAY", (":" + std::to_string(display_->number())).c_str(), 1);
        SDL_Init(SDL_INIT_VIDEO);
    }

    // Opens `window_` at width x height on a GL renderer. The caller's SetUp goes on only
    // when this neither skipped nor failed: `if (IsSkipped() || HasFatalFailure()) return;`.
    void open_gl_window(int width, int height) {
        if (!display_) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_GE(display_->number(), 0) << "no free display number for Xvfb";
        std::string error;
        window_ = pk::sdl::Window::open({width, height, false, false}, error);
        ASSERT_TRUE(window_) << error;
        ASSERT_EQ(window_->pixel_width(), width);
        const std::string name = window_->renderer_name();
        ASSERT_TRUE(name == "opengl" || name == "opengles2") << "not a GL renderer: " << name;
    }

    static inline std::unique_ptr<XvfbDisplay> display_;
    std::unique_ptr<pk::sdl::Window> window_;
};

}  // namespace pk::testing

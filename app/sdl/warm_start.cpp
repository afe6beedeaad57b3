// The warm start's thread. It makes nothing of the window's: textures are made from the
// rasterised pictures on the first frame, by the window's thread.
#include "app/sdl/warm_start.h"

#include "app/sdl/frame_plan.h"
#include "app/sdl/quit_watch.h"

namespace pk::sdl {

WarmStart::WarmStart(std::function<std::unique_ptr<EngineHost>()> make,
                     std::function<bool(EngineHost&)> start, int width, int height)
    : thread_([this, make = std::move(make), start = std::move(start), width, height] {
          engine = make();
          EngineHost* e = engine.get();
          const LogFn log = [e](const std::string& line) { e->log(line); };
          texts = std::make_unique<TextRenderer>(log);
          pictures = std::make_unique<PictureCache>(nullptr, engine->resources(), log);
          started = start(*engine);
          if (started) {
              FramePlanner(nullptr, *pictures, *texts)
                  .plan(engine->draw_list(), engine->language(), width, height);
          }
          done_ = true;
      }) {}

WarmStart::~WarmStart() {
    finish();
}

void WarmStart::finish() {
    if (!thread_.joinable()) return;
    wait_watching_quit([this] { return done_.load(); });
    thread_.join();
}

}  // namespace pk::sdl

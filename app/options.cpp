// Command-line parsing.
#include "app/options.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/json_scan.h"
#include "engine/local_time.h"

namespace pk::app {

// Turns the command line into Options, or throws std::invalid_argument with a message naming what
// was wrong. parse_options walks the arguments once from left to right; flags set a bool, while
// other options pull their value from the next argument, and a repeated option overwrites the
// earlier one. Rules that span several options wait until the walk is over. The usage text is a
// fixed string that the parser never reads, so a new option has to be added in both places.
const char* usage_text() {
    return "usage: pipkin-play [--fullscreen] [--size WxH] [--data-dir DIR] [--lang CODE] [--model "
           "NAME]\n"
           "                   [--scene NAME] [--seed N] [--trace FILE] [--screenshot FILE --at "
           "SECONDS]\n"
           "                   [--frame-cache auto|texture|off] [--clock YYYY-MM-DDTHH:MM]\n"
           "       pipkin-play --headless [--size WxH] [--seed N] [--data-dir DIR] [--lang CODE]\n"
           "                   [--model NAME] [--scene NAME] [--trace FILE]\n"
           "                   [--clock YYYY-MM-DDTHH:MM] --script FILE|-\n"
           "       pipkin-play --check   (checks every scene, template and animation under the "
           "assets)\n";
}

// Reading starts at index 0, so the caller must leave out the program's name, which would be
// refused as an unknown option.
Options parse_options(const std::vector<std::string>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves the loop's own index on, so it must be called just once per option. The next
        // argument is taken as it stands, even with leading dashes: "--scene --check" sets the
        // scene to "--check".
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
            return args[++i];
        };
        // A finite number, as a float holds it: the game time never reaches infinity, and
        // never equals NaN.
        auto number = [&](const std::string& v) {
            try {
                std::size_t used = 0;
                const double d = std::stod(v, &used);
                // stod stops at the first character it can't use, so "2s" leaves used at 1 against
                // a size of 2 and is refused. The comparison is negated because NaN fails every
                // comparison and would slip through a plain "greater than" test. The empty
                // exception is caught just below, where the full message is made.
                if (used != v.size() || !(std::fabs(d) <= FLT_MAX)) throw std::invalid_argument("");
                return d;
            } catch (const std::exception&) {
                throw std::invalid_argument(a + " needs a finite number, not \"" + excerpt(v) +
                                            "\"");
            }
        };
        // A whole number from `low` to `high`, or a clear refusal (never a wrapped value).
        auto whole = [&](const std::string& v, unsigned long long low, unsigned long long high,
                         const std::string& what) {
            const std::string range =
                what + " from " + std::to_string(low) + " to " + std::to_string(high);
            // stoull alone would accept a sign and wrap "-1" round to a huge number, and would
            // skip leading spaces, so only digits may reach it.
            if (v.empty() || v.find_first_not_of("0123456789") != std::string::npos)
                throw std::invalid_argument(a + " needs " + range + ", not \"" + v + "\"");
            unsigned long long n = 0;
            try {
                n = std::stoull(v);
            } catch (const std::out_of_range&) {
                // Digits alone can still be too many for 64 bits, and stoull then throws
                // out_of_range.
                throw std::invalid_argument(a + " needs " + range + ", not \"" + v + "\"");
            }
            if (n < low || n > high)
                throw std::invalid_argument(a + " needs " + range + ", not \"" + v + "\"");
            return n;
        };
        if (a == "--headless")
            o.headless = true;
        else if (a == "--fullscreen")
            o.fullscreen = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--check")
            o.check = true;
        else if (a == "--seed") {
            o.seed =
                whole(value(), 0, std::numeric_limits<unsigned long long>::max(), "a whole number");
        } else if (a == "--data-dir")
            o.data_dir = value();
        else if (a == "--lang")
            o.language = value();
        else if (a == "--model")
            o.model = value();
        else if (a == "--scene")
            o.scene = value();
        else if (a == "--clock") {
            o.clock = value();
            // Parsed here only to refuse a bad value early; the text is what is kept, and
            // make_game_engine parses it again.
            if (!parse_local_time(o.clock)) {
                throw std::invalid_argument("--clock needs a local time YYYY-MM-DDTHH:MM, not \"" +
                                            o.clock + "\"");
            }
        } else if (a == "--trace")
            o.trace = value();
        else if (a == "--script")
            o.script = value();
        else if (a == "--screenshot")
            o.screenshot = value();
        else if (a == "--at")
            o.screenshot_at = static_cast<float>(number(value()));
        else if (a == "--frame-cache") {
            const std::string& v = value();
            if (v == "auto")
                o.frame_cache = FrameCacheChoice::Auto;
            else if (v == "texture")
                o.frame_cache = FrameCacheChoice::Texture;
            else if (v == "off")
                o.frame_cache = FrameCacheChoice::Off;
            else
                throw std::invalid_argument("--frame-cache is auto, texture or off, not \"" + v +
                                            "\"");
        } else if (a == "--size") {
            const std::string& v = value();
            // Splits at the first x: "1280x800" gives "1280" and "800". "1280x800x2" leaves
            // "800x2" and "x800" leaves an empty width, both of which whole() refuses.
            const auto x = v.find('x');
            if (x == std::string::npos)
                throw std::invalid_argument("--size needs WxH, e.g. 1280x800");
            // whole() has already held the value between 64 and 16384, so the cast to int loses
            // nothing.
            o.width = static_cast<int>(
                whole(v.substr(0, x), kMinWindowSide, kMaxWindowSide, "a width and height"));
            o.height = static_cast<int>(
                whole(v.substr(x + 1), kMinWindowSide, kMaxWindowSide, "a width and height"));
        } else {
            throw std::invalid_argument("unknown option " + a);
        }
    }
    // Tested after the loop because --script may stand before or after --headless. With --check no
    // script is needed.
    if (o.headless && o.script.empty() && !o.check)
        throw std::invalid_argument("--headless needs --script FILE (or - for standard input)");
    return o;
}

}  // namespace pk::app

// Opening links from the parents' pages. Only the schemes those pages use are opened;
// anything else is refused and logged by the caller.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pk {

// True for mailto:, market:, amzn: and https: links (scheme compared case-insensitively)
// with something after the scheme, made only of printable ASCII: no spaces, no control
// characters, no raw non-ASCII bytes (links are percent-encoded).
bool url_allowed(const std::string& url);

// The platform's opener: the desktop's (app/sdl), the browser's (app/web), or the recorder.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Called only with allowed links. False, with the reason in `error`, when nothing could
    // be launched. True means only that something was launched: the link may still fail in
    // the program that took it.
    virtual bool open(const std::string& url, std::string& error) = 0;
};

// Keeps every link it was asked to open (headless runs and tests).
class RecordingUrlOpener : public UrlOpener {
public:
    bool open(const std::string& url, std::string& /*error*/) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

}  // namespace pk

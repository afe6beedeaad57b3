// The trace of observable events, one JSON line each with the game time: scene loads,
// settings writes ("setting_written", or "setting_write_failed" for a value kept in memory
// only), usage events, links, sounds started, log lines and faults. An interface outside
// tools rely on.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace pk {

using TraceValue = std::variant<bool, int, double, std::string, std::map<std::string, float>>;
using TraceFields = std::vector<std::pair<std::string, TraceValue>>;

class Trace {
public:
    Trace() = default;
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;
    ~Trace();
    bool open(const std::string& path);
    bool is_open() const { return file_ != nullptr; }
    void write(double time, const std::string& event, const TraceFields& fields);
    // Every line written since the start, also without a file (tests read it).
    const std::vector<std::string>& lines() const { return lines_; }
    // Hands over the lines kept so far and keeps none of them (a long run reads as it goes).
    std::vector<std::string> take_lines() { return std::exchange(lines_, {}); }
    void keep_lines(bool keep) { keep_lines_ = keep; }

private:
    std::FILE* file_ = nullptr;
    bool keep_lines_ = true;
    std::vector<std::string> lines_;
};

}  // namespace pk

// JSON lines of the observable events. Each line is flushed as it is written, so a trace
// survives the process being killed, and game time is rounded so runs compare exactly.
#include "engine/trace.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace pk {

Trace::~Trace() {
    if (file_) std::fclose(file_);
}

bool Trace::open(const std::string& path) {
    if (file_) std::fclose(file_);
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

void Trace::write(double time, const std::string& event, const TraceFields& fields) {
    if (!file_ && !keep_lines_) return;
    nlohmann::ordered_json line;
    // Game time rounded to the microsecond so that runs compare byte for byte.
    line["t"] = std::round(time * 1e6) / 1e6;
    line["event"] = event;
    for (const auto& field : fields) {
        std::visit([&](const auto& v) { line[field.first] = v; }, field.second);
    }
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (file_) {
        std::fputs(text.c_str(), file_);
        std::fputc('\n', file_);
        std::fflush(file_);
    }
    if (keep_lines_) lines_.push_back(std::move(text));
}

}  // namespace pk

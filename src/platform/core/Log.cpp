/*
 * Sends each diagnostic line to memory, when that is on, and then to the sinks in the order they
 * were added. Searches read only the lines in memory.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <memory>

namespace rp {

void Log::write(const std::string& line) {
    if (keepLines_) lines_.push_back(line);
    for (auto& sink : sinks_) sink(line);
}

void Log::addSink(Sink sink) {
    sinks_.push_back(std::move(sink));
}

void Log::toStderr() {
    if (writesToStderr()) return;
    toStderr_ = true;
    addSink([](const std::string& line) { std::cerr << line << '\n'; });
}

void Log::errorsToStderr() {
    // Whichever stderr mode is chosen first stays; a second sink would print error lines twice.
    if (writesToStderr()) return;
    errorsToStderr_ = true;
    addSink([](const std::string& line) {
        // Searching backwards from position 0 can match only at the start of the line.
        if (line.rfind(errorPrefix, 0) == 0) std::cerr << line << '\n';
    });
}

void Log::toFile(const std::string& path) {
    // The sink owns the stream; sharing it keeps the lambda copyable, as std::function requires.
    auto out = std::make_shared<std::ofstream>(path, std::ios::app);
    if (!*out) {
        write(std::string(errorPrefix) + "cannot open log file " + path);
        return;
    }
    // Flushing each line keeps earlier lines in the file if the program dies.
    addSink([out](const std::string& line) { *out << line << '\n' << std::flush; });
}

bool Log::contains(const std::string& line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

int Log::count(const std::string& line) const {
    return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
}

std::vector<std::string> Log::errors() const {
    std::vector<std::string> out;
    for (const auto& l : lines_)
        if (l.rfind(errorPrefix, 0) == 0) out.push_back(l);
    return out;
}

}  // namespace rp

#pragma once
#include <functional>
#include <string>
#include <vector>

namespace rp {

// Plain text diagnostic lines. Sinks receive every line; the memory sink keeps them
// so tests can assert on exact texts.
class Log {
public:
    using Sink = std::function<void(const std::string&)>;

    void write(const std::string& line);
    void addSink(Sink sink);
    void toStderr();
    // Only the error lines: what a player running without --log must still be told.
    // A log takes one or the other.
    void errorsToStderr();
    // Whether error lines reach stderr already (every line, or the errors alone).
    bool writesToStderr() const { return toStderr_ || errorsToStderr_; }
    void toFile(const std::string& path);

    void keepInMemory(bool keep) { keepLines_ = keep; }
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& line) const;
    int count(const std::string& line) const;
    // Lines that start with the error prefix the dispatcher writes.
    std::vector<std::string> errors() const;
    void clear() { lines_.clear(); }

    static constexpr const char* errorPrefix = "error: ";

private:
    std::vector<Sink> sinks_;
    std::vector<std::string> lines_;
    bool keepLines_ = true;
    bool toStderr_ = false;
    bool errorsToStderr_ = false;
};

}  // namespace rp

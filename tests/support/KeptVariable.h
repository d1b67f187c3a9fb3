#pragma once
#include <stdlib.h>

#include <optional>
#include <string>
#include <utility>

namespace testsupport {

// A variable of the process's environment as it was when the helper was made, put back
// (or unset again) when it goes, whatever the test set it to in between.
class KeptVariable {
public:
    explicit KeptVariable(std::string name) : name_(std::move(name)) {
        if (const char* v = getenv(name_.c_str())) was_ = v;
    }
    ~KeptVariable() {
        if (was_)
            setenv(name_.c_str(), was_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    KeptVariable(const KeptVariable&) = delete;
    KeptVariable& operator=(const KeptVariable&) = delete;

private:
    std::string name_;
    std::optional<std::string> was_;
};

}  // namespace testsupport

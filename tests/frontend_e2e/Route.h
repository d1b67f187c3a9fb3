#pragma once
#include <functional>
#include <string>
#include <vector>

namespace rp {
class World;
}

namespace e2e {

// A player's way through the game as steps, one frame at a time. A step's `frame` is
// called once per drawn frame with the frames it has had so far (0 on its first) and
// answers whether it is done; the next step begins on the following frame. A step that
// is not done within its budget fails the route, which ends there.
class Route {
public:
    struct Step {
        std::string name;
        int budgetFrames;
        std::function<bool(rp::World&, int frame)> frame;
    };

    void then(std::string name, int budgetFrames, std::function<bool(rp::World&, int)> frame);

    // One drawn frame; false once the route is over, walked to its end or failed.
    bool frame(rp::World& world);
    // Ends the route in the step playing now, which failed for `why`.
    void fail(const std::string& why);

    bool finished() const { return current_ >= steps_.size(); }
    // The step that failed or ran out of frames, with why; empty while none has.
    const std::string& failure() const { return failed_; }
    // The step playing now (empty when finished).
    std::string stepName() const { return finished() ? std::string() : steps_[current_].name; }
    // Frames each finished step took, in order.
    const std::vector<int>& framesTaken() const { return taken_; }

private:
    std::vector<Step> steps_;
    size_t current_ = 0;
    int inStep_ = 0;
    std::string failed_;
    std::vector<int> taken_;
};

}  // namespace e2e

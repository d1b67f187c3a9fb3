#pragma once

namespace rp {
class Transform;
}

namespace game {

struct Helpers {
    // Destroys the object of every direct child of t at the end of the frame.
    static void DestroyChildren(rp::Transform& t);
};

}  // namespace game

#pragma once
#include <string>

namespace rp {

class MeshRenderer;

struct FigureState {
    std::string state;
    float normalizedTime = 0;
};

// The animator state a figure is posed from: the animator on the figure's object or
// its nearest parent. Without one the state is empty and the time is the world's clock.
FigureState figureStateOf(const MeshRenderer& figure);

}  // namespace rp

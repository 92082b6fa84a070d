#pragma once
// Cloud: a cloud of the title screen's sky. From where it was authored it drifts right at 0.1
// scene units a second until x reaches 2.8, then starts again at x -2.8, at the same height and
// depth, for as long as its scene runs. With reduced motion (the setting in the progress it is
// made with, which outlives it) it stays where it is.
#include "platform/Component.h"
#include "platform/Math.h"

struct ProgressState;

class Cloud : public vl::ComponentOf<Cloud> {
public:
    explicit Cloud(const ProgressState& progress) : progress_(&progress) {}

    static constexpr float EDGE_X = 2.8f;
    static constexpr float SPEED = 0.1f;  // scene units per second

    vl::Vec3 targetPos{0, 0, 0};
    vl::Vec3 startPos{0, 0, 0};

    void Start() override;
    void Update() override;

private:
    const ProgressState* progress_;
};

/*
 * Assembles a row from the outside in: the row's node, three lane nodes with their HurdleLane,
 * then for each candidate a hurdle and its coin wave, both under the lane. Row, lanes, hurdles and
 * waves are linked to each other as they are built. The caller gets back the row and the hurdles'
 * objects, while the pick-ups go into the list it passed in.
 */
#include "content/prefabs/HurdleRow.h"

#include "content/prefabs/Collectables.h"
#include "content/prefabs/Kit.h"
#include "platform/core/World.h"
#include "track/Hurdle.h"
#include "track/HurdleLane.h"
#include "track/Hurdles.h"

namespace content {

using game::HurdleLane;
using Type = game::Hurdle::HurdleType;

namespace {

Type typeOf(HurdleKind k) {
    switch (k) {
        case HurdleKind::Drag:
            return Type::DRAG;
        case HurdleKind::Jump:
            return Type::JUMP;
        case HurdleKind::JumpDrag:
            return Type::JUMP_DRAG;
        case HurdleKind::Solid:
        case HurdleKind::Train:
        default:
            return Type::SOLID;
    }
}

// The lane beside `lane` that a runner leaves a blocked lane for: the centre from an
// outer lane, the left one from the centre. As an x offset from `lane`'s own.
float besideOffset(HurdleLane::Lane lane, float width) {
    switch (lane) {
        case HurdleLane::Lane::LEFT:
            return width;
        case HurdleLane::Lane::RIGHT:
        case HurdleLane::Lane::CENTER:
        default:
            return -width;
    }
}

std::vector<glm::vec3> wavePoints(HurdleKind kind, HurdleLane::Lane lane, const HurdleRowTunables& t) {
    std::vector<glm::vec3> points;
    const int n = t.coinsPerWave;
    // Centres the wave on the row: 7 coins 2 m apart give half = 6 and z from -6 to 6. The cases
    // below shift that span: a Drag line runs from 2 to 14, a Solid one from -8 to 4, a Train one
    // from 0 to 12 beside the carriage.
    const float half = t.coinSpacing * float(n - 1) / 2;
    for (int i = 0; i < n; ++i) {
        float z = -half + t.coinSpacing * float(i);
        switch (kind) {
            case HurdleKind::Jump:
            case HurdleKind::JumpDrag: {
                // Dividing by one spacing more than half keeps the end coins above the base line,
                // and the divisor above zero for a single coin. At the ends u = 6 / 8 and the
                // height is 1.6 * (1 - 0.5625) = 0.7; in the middle it is 1.6.
                float u = z / (half + t.coinSpacing);
                points.push_back({0, t.arcHeight * (1 - u * u), z});
                break;
            }
            case HurdleKind::Drag:
                // After the board: her body passes through nothing during the slide.
                points.push_back({0, 0, z + half + 2.0f});
                break;
            case HurdleKind::Solid:
                points.push_back({besideOffset(lane, t.laneWidth), 0, z - 2.0f});
                break;
            case HurdleKind::Train:
                points.push_back({besideOffset(lane, t.laneWidth), 0, z + half});
                break;
        }
    }
    return points;
}

}  // namespace

HurdleRowBuild buildHurdleRow(rp::World& w, rp::SceneObject& parent, const std::string& name, glm::vec3 at,
                              float yawDegrees, const RowLayout& layout, const EnvironmentTheme& look,
                              game::NavAIController& husband, bool diamond,
                              std::vector<rp::SceneObject*>& coins, const HurdleRowTunables& t) {
    HurdleRowBuild out;
    auto& rowObject = kit::node(w, name, &parent, at, yawDegrees);
    out.row = &rowObject.add<game::Hurdles>();
    // These three arrays and layout.lanes share one index, so a change of order has to be made in
    // all of them.
    const HurdleLane::Lane order[3] = {HurdleLane::Lane::LEFT, HurdleLane::Lane::RIGHT,
                                       HurdleLane::Lane::CENTER};
    const float offsets[3] = {-t.laneWidth, t.laneWidth, 0.0f};
    const char* names[3] = {" Left", " Right", " Centre"};
    // Spent on the first wave built, which belongs to the first candidate of the first lane that
    // has any.
    bool diamondLeft = diamond;
    for (int l = 0; l < 3; ++l) {
        auto& laneObject = kit::node(w, name + names[l], &rowObject, {offsets[l], 0, 0});
        auto& lane = laneObject.add<HurdleLane>();
        // Set before the lane's hurdles are built, because their builders copy this value into the
        // hurdle.
        lane.lane = order[l];
        lane.hurdleIntensity = layout.lanes[size_t(l)].intensity;
        out.row->hurdleLanes.push_back(&lane);
        const auto& candidates = layout.lanes[size_t(l)].candidates;
        for (size_t c = 0; c < candidates.size(); ++c) {
            const HurdleKind kind = candidates[c];
            const std::string hname = laneObject.name + " " + std::to_string(c);
            rp::SceneObject& h =
                kind == HurdleKind::Train
                    ? buildTrainHurdle(w, laneObject, hname, static_cast<game::Hurdle::Hurdle_Lan>(lane.lane),
                                       *out.row, lane, look, husband, t.train, t.decision)
                    : buildHurdle(w, laneObject, hname, typeOf(kind), *out.row, lane, look, husband, t.hurdle,
                                  t.decision);
            auto& hurdle = *h.get<game::Hurdle>();
            hurdle.coinsWaves.push_back(&buildCoinWave(
                w, laneObject, hname + " Coins", wavePoints(kind, lane.lane, t), look, diamondLeft, coins));
            diamondLeft = false;
            lane.hurdles.push_back(&hurdle);
            out.hurdles.push_back(&h);
        }
    }
    return out;
}

}  // namespace content

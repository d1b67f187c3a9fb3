#include "content/bot/AutoplayBot.h"

#include <algorithm>
#include <cmath>

#include "husband/AICube.h"
#include "husband/NavAIController.h"
#include "level/RevivalPanel.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/UiSystem.h"
#include "runner/HurdleDetector.h"
#include "runner/NavPlayerController.h"
#include "runner/PlayerCube.h"
#include "track/Dead.h"
#include "track/DestinationPoint.h"
#include "track/Hurdle.h"
#include "track/Target.h"

namespace content {

namespace {

using Type = game::Hurdle::HurdleType;
using Wife = game::NavPlayerController;
using Husband = game::NavAIController;

constexpr float kFrame = 1.0f / 60.0f;
// Room kept around her body and above a hurdle, for the frame-sized steps of the game.
constexpr float kSideMargin = 0.15f;
constexpr float kHeightMargin = 0.1f;
// Seconds a lane move must have before she meets what she moves away from.
constexpr float kLaneMoveTime = 0.32f;
// Seconds a jump or a slide needs before she meets its hurdle, with the input's frame.
constexpr float kAnswerTime = 0.25f;
// Seconds of a clear lane she wants before lining up with him.
constexpr float kLineUpClear = 1.0f;
// Frames between taps: a tap while no ad is in asks for one, and each ask starts the
// load over, so the next tap waits out a load.
constexpr int kReviveTapEvery = 75;
constexpr int kLookUpEvery = 15;
// Metres before a junction from which she keeps to the centre lane.
constexpr float kJunctionCentre = 35.0f;

glm::vec3 flat(glm::vec3 v) {
    v.y = 0.0f;
    float l = glm::length(v);
    return l > 1e-5f ? v / l : glm::vec3(0, 0, 1);
}

void corners(const rp::Shape& s, std::vector<glm::vec3>& out) {
    out.clear();
    if (s.kind == rp::Shape::Kind::Box) {
        for (int i = 0; i < 8; ++i) {
            glm::vec3 p = s.center;
            for (int a = 0; a < 3; ++a) p += s.axes[a] * s.half[a] * ((i >> a) & 1 ? 1.0f : -1.0f);
            out.push_back(p);
        }
        return;
    }
    rp::Bounds b = rp::Collider::boundsOf(s);
    for (int i = 0; i < 8; ++i)
        out.push_back({i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z});
}

template <class T>
bool carries(const rp::Ref<rp::SceneObject>& o) {
    return o && o->get<T>() != nullptr;
}

}  // namespace

AutoplayBot::AutoplayBot(std::shared_ptr<rp::ScriptedInput> input, BotSettings settings)
    : input_(std::move(input)), settings_(settings), mistakeState_(settings.mistakeSeed) {}

bool AutoplayBot::overlooks() {
    if (settings_.mistakeRate <= 0.0f) return false;
    // splitmix64: a few lines, and a seed plays the same with any library.
    uint64_t z = (mistakeState_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    return double(z >> 11) * 0x1.0p-53 < double(settings_.mistakeRate);
}

void AutoplayBot::think(rp::World& world) {
    ++frame_;
    if (!acquire(world)) return;
    handleRevival(world);
    perceive();
    if (!horizontalBusy()) queuedShift_ = 0;
    if (secondStep_ != 0 && !horizontalBusy()) {
        int step = secondStep_;
        secondStep_ = 0;
        swipe(step);
    }
    bool window = handleJunction(world);
    answerInLane();
    if (!window) chooseLane();
    throwProp(world);
}

bool AutoplayBot::acquire(rp::World& world) {
    // The look-up walks every behaviour of the level: once she is found she is kept
    // until her object goes, and while she is not in play it is tried now and then.
    game::PlayerCube* cube = wife_.get();
    if (!cube || !cube->object().activeInHierarchy()) {
        if (frame_ < nextLookUp_) return false;
        nextLookUp_ = frame_ + kLookUpEvery;
        cube = world.findFirst<game::PlayerCube>();
        if (!cube) return false;
    }
    if (cube != wife_.get()) {
        wife_ = cube;
        rp::SceneObject& root = cube->object();
        controls_ = root.getInChildren<Wife>(true);
        detector_ = root.getInChildren<game::HurdleDetector>(true);
        wifeAgent_ = root.get<rp::NavAgent>();
        husband_ = world.findFirst<game::AICube>();
        husbandModel_ = husband_ ? husband_->object().getInChildren<Husband>(true) : nullptr;
        revivalPanels_.clear();
        for (game::RevivalPanel* p : world.findAll<game::RevivalPanel>(true)) revivalPanels_.push_back(p);
        scanObstacles(world);
        answered_.clear();
        seen_.clear();
        overlooked_.clear();
        windowAnswered_ = false;
        secondStep_ = 0;

        // Her body as the hurdles meet it, in her root's frame with the model at rest.
        if (controls_) {
            std::vector<rp::Collider*> colliders;
            controls_->object().getAllInChildren<rp::Collider>(colliders, true);
            glm::vec3 at = root.transform.position();
            glm::vec3 fwd = flat(root.transform.forward()), side = flat(root.transform.right());
            float lift = controls_->transform().localPosition().y - controls_->yPos;
            std::vector<glm::vec3> pts;
            for (rp::Collider* c : colliders) {
                if (!c->object().compareTag("Player")) continue;
                corners(c->worldShape(), pts);
                Body b{-1e9f, -1e9f, 0.0f, 1e9f, -1e9f};
                float lo = 1e9f, hi = -1e9f;
                for (glm::vec3 p : pts) {
                    glm::vec3 d = p - at;
                    b.front = std::max(b.front, glm::dot(d, fwd));
                    b.back = std::max(b.back, -glm::dot(d, fwd));
                    lo = std::min(lo, glm::dot(d, side));
                    hi = std::max(hi, glm::dot(d, side));
                    b.bottom = std::min(b.bottom, d.y - lift);
                    b.top = std::max(b.top, d.y - lift);
                }
                b.halfWidth = (hi - lo) * 0.5f;
                body_ = b;
                break;
            }
            if (detector_) {
                if (auto* volume = detector_->object().get<rp::Collider>()) {
                    corners(volume->worldShape(), pts);
                    for (glm::vec3 p : pts)
                        body_.detectorFront = std::max(body_.detectorFront, glm::dot(p - at, fwd));
                }
            }
        }
    }
    if (controls_ && husband_ && husbandModel_ && wifeAgent_) return true;
    // Not all of her and him is in play yet: look again later.
    wife_.reset();
    return false;
}

void AutoplayBot::scanObstacles(rp::World& world) {
    // Track content is moved and switched on and off, never made during play: the
    // list of what can be in the way is taken once per level.
    sources_.clear();
    for (const auto& o : world.objects()) {
        if (!o->compareTag("Hurdle") && !o->compareTag("Building")) continue;
        std::vector<rp::Collider*> colliders;
        o->getAllInChildren<rp::Collider>(colliders, true);
        const game::Hurdle* h = nullptr;
        for (const rp::SceneObject* p = o.get(); p && !h; p = p->parent()) h = p->get<game::Hurdle>();
        for (rp::Collider* c : colliders) {
            if (&c->object() != o.get()) continue;
            sources_.push_back({c, const_cast<game::Hurdle*>(h)});
        }
    }
}

void AutoplayBot::perceive() {
    rp::Transform& root = wife_->transform();
    origin_ = root.position();
    forward_ = flat(root.forward());
    right_ = flat(root.right());
    laneX_[0] = controls_->left ? controls_->left->transform.localPosition().x : -2.5f;
    laneX_[1] = controls_->center ? controls_->center->transform.localPosition().x : 0.0f;
    laneX_[2] = controls_->right ? controls_->right->transform.localPosition().x : 2.5f;
    speed_ = std::max(glm::length(wifeAgent_->velocity()), 2.0f);

    glm::vec3 d = husband_->transform().position() - origin_;
    husbandAhead_ = glm::dot(d, forward_);

    obstacles_.clear();
    for (const Source& s : sources_) {
        const rp::Collider* c = s.collider.get();
        if (!c || !c->isActiveAndEnabled() || c->isTrigger) continue;
        glm::vec3 centre = c->worldBounds().center();
        float ahead = glm::dot(centre - origin_, forward_);
        if (ahead < -15.0f || ahead > settings_.lookAhead + 15.0f) continue;
        Obstacle o = measure(*c, s.hurdle.get());
        if (passed(o) || o.near > settings_.lookAhead) {
            answered_.erase(c);
            seen_.erase(c);
            overlooked_.erase(c);
            continue;
        }
        if (seen_.insert(c).second && overlooks()) overlooked_.insert(c);
        if (overlooked_.count(c)) continue;
        // Above her head or under her feet: not in her way at all.
        if (o.bottom >= body_.top || o.top <= body_.bottom) continue;
        obstacles_.push_back(o);
    }
    std::sort(obstacles_.begin(), obstacles_.end(),
              [](const Obstacle& a, const Obstacle& b) { return a.near < b.near; });
}

AutoplayBot::Obstacle AutoplayBot::measure(const rp::Collider& c, const game::Hurdle* h) const {
    Obstacle o;
    o.collider = &c;
    o.hurdle = h;
    std::vector<glm::vec3> pts;
    corners(c.worldShape(), pts);
    o.near = o.left = o.bottom = 1e9f;
    o.far = o.right = o.top = -1e9f;
    for (glm::vec3 p : pts) {
        glm::vec3 d = p - origin_;
        float a = glm::dot(d, forward_), s = glm::dot(d, right_);
        o.near = std::min(o.near, a);
        o.far = std::max(o.far, a);
        o.left = std::min(o.left, s);
        o.right = std::max(o.right, s);
        o.bottom = std::min(o.bottom, d.y);
        o.top = std::max(o.top, d.y);
    }
    if (h) {
        o.canSlide = h->hurdleType == Type::DRAG || h->hurdleType == Type::JUMP_DRAG;
        o.canJump = (h->hurdleType == Type::JUMP || h->hurdleType == Type::JUMP_DRAG) && jumpFits(o);
    }
    return o;
}

bool AutoplayBot::blocks(const Obstacle& o, int pos) const {
    float x = laneX_[pos + 1];
    float half = body_.halfWidth + kSideMargin;
    return o.right > x - half && o.left < x + half;
}

bool AutoplayBot::jumpWindow(float height, float& from, float& to) const {
    const Wife& w = *controls_;
    float peak = w.jumpSize - w.yPos;
    float need = height + kHeightMargin - body_.bottom;
    if (need <= 0.0f) {
        from = -1e9f;
        to = 1e9f;
        return true;
    }
    if (need >= peak || w.jumpSpeed <= 0.0f || w.downSpeed <= 0.0f) return false;
    from = need / w.jumpSpeed;
    to = peak / w.jumpSpeed + (peak - need) / w.downSpeed;
    return true;
}

bool AutoplayBot::jumpFits(const Obstacle& o) const {
    float from = 0, to = 0;
    if (!jumpWindow(o.top, from, to)) return false;
    float overlap = (o.far - o.near + body_.front + body_.back) / speed_;
    return to - from >= overlap + 3.0f * kFrame;
}

float AutoplayBot::clearAhead(int pos, bool* passable) const {
    if (passable) *passable = false;
    for (const Obstacle& o : obstacles_) {
        if (!blocks(o, pos)) continue;
        if (o.canJump || o.canSlide) {
            if (passable) *passable = true;
            continue;
        }
        return std::max(o.near - body_.front, 0.0f);
    }
    return settings_.lookAhead;
}

int AutoplayBot::heading() const {
    const Wife& w = *controls_;
    using P = Wife::PlayerPostion;
    int pos = position(static_cast<int>(w.playerLan));
    if (w._leftMoving) {
        pos = w.double_slide || w.playerPostion == P::CENTER || w.playerPostion == P::CENTER_LEFT ||
                      w.playerPostion == P::LEFT
                  ? -1
                  : 0;
    } else if (w._rightMoving) {
        pos = w.double_slide || w.playerPostion == P::CENTER || w.playerPostion == P::CENTE_RIGHT ||
                      w.playerPostion == P::RIGHT
                  ? 1
                  : 0;
    }
    return std::clamp(pos + queuedShift_, -1, 1);
}

int AutoplayBot::husbandHeading() const {
    const Husband& h = *husbandModel_;
    int pos = position(static_cast<int>(h.lan));
    if (h.leftMoving()) pos = std::max(pos - 1, -1);
    if (h.rightMoving()) pos = std::min(pos + 1, 1);
    return pos;
}

bool AutoplayBot::horizontalBusy() const {
    return frame_ < horizontalFree_;
}

void AutoplayBot::swipe(int dir) {
    // Horizontal beats vertical by far, so the swipe reads the same to both readers.
    glm::vec2 from{540.0f, 960.0f};
    input_->swipe(from, from + glm::vec2(300.0f * float(dir), 0.0f), 1);
    // Began on the next step, Ended on the one after, seen in the controls after that.
    horizontalFree_ = frame_ + 3;
}

void AutoplayBot::moveTo(int pos) {
    if (horizontalBusy() || secondStep_ != 0) return;
    int d = pos - heading();
    if (d == 0) return;
    int dir = d > 0 ? 1 : -1;
    if (wife_->canTurn) {
        // While a junction is open a sideways swipe is a turn. One towards a side with
        // no branch only closes the window; one towards a branch would take it.
        const rp::Ref<rp::SceneObject>& side = dir > 0 ? wife_->rightTarget : wife_->leftTarget;
        if (side) return;
        swipe(dir);
        return;
    }
    swipe(dir);
    queuedShift_ += dir;
    ++counts_.laneMoves;
    if (std::abs(d) == 2) secondStep_ = dir;
}

bool AutoplayBot::handleJunction(rp::World&) {
    game::PlayerCube& cube = *wife_;
    if (!cube.canTurn) {
        windowAnswered_ = false;
        return false;
    }
    if (windowAnswered_ || horizontalBusy()) return true;
    if (!cube.leftTarget && !cube.rightTarget) return true;
    if (!cube.target) return true;

    // Which way did he go? His next waypoint, seen from the junction.
    glm::vec3 j = cube.target->object().transform.position();
    const game::DestinationPoint* his = husband_->destinationPoint.get();
    glm::vec3 way{0.0f};
    bool committed = false;
    if (his && &his->object() != &cube.target->object()) {
        way = flat(his->object().transform.position() - j);
        committed = true;
    }
    if (!committed) {
        // He has not reached it yet; wait while she is still before it.
        glm::vec3 fwd = cube.forwardTarget ? flat(cube.forwardTarget->transform.position() - j) : forward_;
        if (glm::dot(origin_ - j, fwd) < -1.0f) return true;
    }
    struct Option {
        int dir;
        rp::Ref<rp::SceneObject> to;
    };
    const Option options[] = {{-1, cube.leftTarget}, {1, cube.rightTarget}, {0, cube.forwardTarget}};
    int best = 0;
    float bestScore = -1e9f;
    for (const Option& o : options) {
        if (!o.to) continue;
        float score = committed ? glm::dot(way, flat(o.to->transform.position() - j)) : 0.0f;
        // A branch marked Dead ends in a wall, and he never runs into one.
        if (carries<game::Dead>(o.to)) score -= 3.0f;
        // Without a sign of him, straight on is a wall at a junction: take a branch.
        if (!committed && o.dir == 0) score -= 1.0f;
        if (score > bestScore) {
            bestScore = score;
            best = o.dir;
        }
    }
    windowAnswered_ = true;
    if (best != 0) {
        swipe(best);
        ++counts_.turns;
    }
    return true;
}

void AutoplayBot::answerInLane() {
    int pos = heading();
    const Obstacle* threat = nullptr;
    for (const Obstacle& o : obstacles_) {
        if (answered_.count(o.collider) || !blocks(o, pos)) continue;
        threat = &o;
        break;
    }
    if (!threat || !(threat->canJump || threat->canSlide)) return;
    float tIn = timeTo(threat->near - body_.front);
    float tOut = timeTo(threat->far + body_.back);

    // A slide lets her through only once the slide detector holds this hurdle.
    if (threat->canSlide && detector_ && detector_->hurdle && detector_->hurdle.get() == threat->hurdle) {
        input_->press(rp::Key::Down);
        answered_.insert(threat->collider);
        ++counts_.slides;
        return;
    }
    if (!threat->canJump) return;
    // One that can be slid under too waits for the detector while there is time.
    if (threat->canSlide && tIn > 3.0f * kFrame) return;
    float from = 0, to = 0;
    jumpWindow(threat->top, from, to);
    // Centre her time in the air on the time she spends over it.
    float start = (tIn + tOut) * 0.5f - (from + to) * 0.5f;
    if (start <= kFrame * 0.5f) {
        input_->press(rp::Key::Up);
        answered_.insert(threat->collider);
        ++counts_.jumps;
    }
}

void AutoplayBot::chooseLane() {
    if (horizontalBusy() || secondStep_ != 0) return;
    int pos = heading();
    // A lane move puts her back on the ground at once: not while she is over a hurdle.
    const Wife& w = *controls_;
    if (w.transform().localPosition().y > w.yPos + 0.05f) return;
    int his = husbandHeading();
    bool hisSettled = !husbandModel_->leftMoving() && !husbandModel_->rightMoving();
    float clear[3];
    bool passable[3];
    for (int l = -1; l <= 1; ++l) clear[l + 1] = clearAhead(l, &passable[l + 1]);
    auto reach = [&](int l) {
        // Through the centre on the way across.
        return std::abs(l - pos) == 2 ? std::min(clear[l + 1], clear[1]) : clear[l + 1];
    };
    // A lane she cannot get into before its own wall comes is no way out.
    float entry = speed_ * kLaneMoveTime * 1.2f;

    // Anything at all right where she arrives, even one to jump or slide, would come in
    // the middle of the move, too late to answer.
    // One only to slide under must be in the slide detector on its own: a hurdle
    // leaving the detector sideways in the move makes it forget every hurdle in it.
    auto crowded = [&](int l) {
        float soon = speed_ * (kLaneMoveTime + kAnswerTime);
        float slideSoon = body_.detectorFront + speed_ * kLaneMoveTime;
        for (const Obstacle& o : obstacles_) {
            if (o.near - body_.front > std::max(soon, slideSoon)) break;
            if (!blocks(o, l) && !(std::abs(l - pos) == 2 && blocks(o, 0))) continue;
            float reach = o.canSlide && !o.canJump ? slideSoon : soon;
            if (o.near - body_.front <= reach) return true;
        }
        return false;
    };

    int want = pos;
    bool near = husbandAhead_ > -2.0f && husbandAhead_ < settings_.lineUpRange;
    // Where she wants to be: in the centre for a turn, since her lane offset swings round
    // with her when she takes a branch; else in his lane when he is near and settled.
    int goal = pos;
    float upToGoal = settings_.lookAhead;
    bool hasGoal = false;
    float junction = 0.0f;
    if (junctionAhead(junction)) {
        goal = 0;
        upToGoal = std::min(settings_.lookAhead, junction + 2.0f);
        hasGoal = true;
    } else if (near && hisSettled) {
        goal = his;
        upToGoal = std::min(settings_.lookAhead, husbandAhead_ + speed_ * kLineUpClear);
        hasGoal = true;
    }
    // In her goal lane she keeps it as long as it is clear that far; elsewhere she goes
    // round early.
    float roundAt = hasGoal && goal == pos ? upToGoal : settings_.lookAhead;
    if (hasGoal && goal != pos && reach(goal) >= upToGoal && !crowded(goal)) {
        want = goal;
    } else if (clear[pos + 1] < roundAt) {
        // Something she must go round: the lane that stays clear longest, near ones and
        // his first.
        float bestScore = -1e9f;
        for (int l = -1; l <= 1; ++l) {
            float r = reach(l);
            if (l != pos && r < entry) continue;
            if (l != pos && crowded(l)) r = std::min(r, entry);
            float score = r - 2.0f * float(std::abs(l - pos)) - (passable[l + 1] ? 1.0f : 0.0f) +
                          (hasGoal && l == goal ? 2.0f : 0.0f);
            // She stays unless another lane is clearly better.
            if (l == pos) score += 2.0f;
            if (score > bestScore) {
                bestScore = score;
                want = l;
            }
        }
    }
    if (want != pos) moveTo(want);
}

bool AutoplayBot::junctionAhead(float& metres) const {
    const game::PlayerCube& cube = *wife_;
    if (cube.canTurn || !cube.currentTarget) return false;
    const game::Target* next = cube.currentTarget->get<game::Target>();
    if (!next) return false;
    bool branches = (next->leftTarget && !carries<game::Dead>(next->leftTarget)) ||
                    (next->rightTarget && !carries<game::Dead>(next->rightTarget));
    if (!branches) return false;
    metres = glm::dot(cube.currentTarget->transform.position() - origin_, forward_);
    return metres > 0.0f && metres < kJunctionCentre;
}

void AutoplayBot::throwProp(rp::World&) {
    if (!controls_->propInHand) return;
    if (husbandAhead_ < settings_.throwMin || husbandAhead_ > settings_.throwMax) return;
    input_->press(rp::Key::Space);
    ++counts_.throws;
}

void AutoplayBot::handleRevival(rp::World& world) {
    if (!settings_.revive || frame_ < nextReviveTap_) return;
    game::RevivalPanel* panel = nullptr;
    for (const auto& p : revivalPanels_)
        if (p && p->object().activeInHierarchy()) panel = p.get();
    if (!panel) return;
    std::vector<rp::Button*> buttons;
    panel->object().getAllInChildren<rp::Button>(buttons);
    glm::vec2 window = world.system<rp::Input>().screenSize();
    for (rp::Button* b : buttons) {
        bool revives = std::any_of(b->onClick.begin(), b->onClick.end(),
                                   [](const rp::Binding& x) { return x.method == "Revival"; });
        const rp::RectPlacement* rect = b->object().get<rp::RectPlacement>();
        if (!revives || !rect || !b->usable()) continue;
        glm::vec4 r = rect->screenRect(window);
        glm::vec2 centre{r.x + r.z * 0.5f, r.y + r.w * 0.5f};
        world.guard(*b, "tap", [&] { world.system<rp::UiSystem>().tap(centre, window); });
        ++counts_.reviveTaps;
        nextReviveTap_ = frame_ + kReviveTapEvery;
        return;
    }
}

}  // namespace content

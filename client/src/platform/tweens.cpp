/*
 * Runs timed animations of positions, scales, rotations and plain values, advanced frame by frame.
 * A builder call appends a tween to tweens_ and returns it for chained setup; advance() adds dt to
 * its elapsed time, turns that into a progress, and sends it through easeValue() to the object or
 * the setter. Ending a tween only marks it dead, and sweep() erases the dead ones when no loop is
 * running, so callbacks may add or kill tweens midway. beginFrame() has to come before advance(),
 * since a tween is skipped while frame_ still equals its createdFrame_.
 */
#include "platform/tweens.h"

#include <QEasingCurve>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

// Slack for rounding in summed frame times: ten steps of 0.1 add up to slightly less than 1, and
// without the margin a one-second tween would need an extra frame to end.
constexpr double reachMargin = 1e-9;

QEasingCurve::Type qtCurve(Ease ease)
{
    switch (ease) {
    case Ease::Linear:
        return QEasingCurve::Linear;
    case Ease::InQuad:
        return QEasingCurve::InQuad;
    case Ease::OutQuad:
        return QEasingCurve::OutQuad;
    case Ease::InOutQuad:
        return QEasingCurve::InOutQuad;
    case Ease::InOutSine:
        return QEasingCurve::InOutSine;
    case Ease::OutElastic:
        return QEasingCurve::OutElastic;
    case Ease::Punch:
        break;
    }
    return QEasingCurve::Linear;
}

// Qt has no punch: swing out towards the target, overshoot back past the start a few
// times with shrinking amplitude, and come to rest on the start.
double punch(double p)
{
    // The sine changes sign at p = 0.2, 0.4, 0.6 and 0.8. At p = 0.1 the result is 0.9, at p = 0.3
    // it is -0.7.
    constexpr double halfSwings = 5.0;
    return std::sin(p * halfSwings * std::numbers::pi) * (1.0 - p);
}

} // namespace

double easeValue(Ease ease, double p)
{
    p = std::clamp(p, 0.0, 1.0);
    // Punch has no entry in curves, so it must leave before the lookup.
    if (ease == Ease::Punch)
        return p >= 1.0 ? 0.0 : punch(p);
    // One curve per type, built once: QEasingCurve is cheap to evaluate, not to construct.
    static const QEasingCurve curves[] = {
        QEasingCurve(qtCurve(Ease::Linear)),
        QEasingCurve(qtCurve(Ease::InQuad)),
        QEasingCurve(qtCurve(Ease::OutQuad)),
        QEasingCurve(qtCurve(Ease::InOutQuad)),
        QEasingCurve(qtCurve(Ease::InOutSine)),
        QEasingCurve(qtCurve(Ease::OutElastic)),
    };
    // The enumerator's value is the index: curves must keep the order of Ease, with Punch last in
    // the enum.
    return curves[int(ease)].valueForProgress(p);
}

Tween &Tween::delay(double s)
{
    delay_ = std::max(0.0, s);
    return *this;
}

Tween &Tween::ease(Ease e)
{
    ease_ = e;
    return *this;
}

Tween &Tween::loops(int n, LoopType type)
{
    // Zero counts as one play; any negative number becomes -1, which fails the loops_ > 0 tests
    // and so never ends by itself.
    loops_ = n < 0 ? -1 : std::max(1, n);
    loopType_ = type;
    return *this;
}

Tween &Tween::stepsPerSecond(double rate)
{
    stepRate_ = rate > 0 ? rate : 0;
    return *this;
}

Tween &Tween::onComplete(std::function<void()> done)
{
    done_ = std::move(done);
    return *this;
}

// The start value is read when the delay is over, not at creation, so a delayed tween picks up
// wherever earlier ones left the object. A Value tween already has from_ from value().
void Tween::begin()
{
    started_ = true;
    switch (kind_) {
    case Kind::Move:
        fromPoint_ = object_->position();
        break;
    case Kind::Scale:
        fromPoint_ = object_->scale();
        break;
    case Kind::Rotate:
        from_ = object_->rotation();
        break;
    case Kind::Value:
        break;
    }
}

void Tween::apply(double p)
{
    // Punch and OutElastic leave the range 0 to 1, which carries the value past its ends: from 10
    // to 20 with e = -0.7 gives 3.
    const double e = easeValue(ease_, p);
    switch (kind_) {
    case Kind::Move:
        object_->setPosition(fromPoint_ + (toPoint_ - fromPoint_) * e);
        break;
    case Kind::Scale:
        object_->setScale(fromPoint_ + (toPoint_ - fromPoint_) * e);
        break;
    case Kind::Rotate:
        object_->setRotation(from_ + (to_ - from_) * e);
        break;
    case Kind::Value:
        if (setter_)
            setter_(from_ + (to_ - from_) * e);
        break;
    }
}

void Tween::applyFinal()
{
    // A tween completed by a kill during its delay has no start value yet, and an even PingPong or
    // a Punch ends on it.
    if (!started_)
        begin();
    // Two PingPong plays go out and come back, so an even count finishes at progress 0.
    const bool backwards = loopType_ == LoopType::PingPong && loops_ > 0 && loops_ % 2 == 0;
    const double p = backwards ? 0.0 : 1.0;
    // Exact end values, not the curve's rounding of them.
    const double e = easeValue(ease_, p);
    if (e == 0.0 || e == 1.0) {
        const bool atTo = e == 1.0;
        switch (kind_) {
        case Kind::Move:
            object_->setPosition(atTo ? toPoint_ : fromPoint_);
            return;
        case Kind::Scale:
            object_->setScale(atTo ? toPoint_ : fromPoint_);
            return;
        case Kind::Rotate:
            object_->setRotation(atTo ? to_ : from_);
            return;
        case Kind::Value:
            if (setter_)
                setter_(atTo ? to_ : from_);
            return;
        }
    }
    apply(p);
}

Tweenable::~Tweenable()
{
    for (Tweens *driver : std::exchange(drivers_, {}))
        driver->forget(this);
}

Tweens::Tweens() = default;

Tweens::~Tweens()
{
    for (Tweenable *object : tracked_)
        std::erase(object->drivers_, this);
}

void Tweens::track(Tweenable *object)
{
    if (!object || std::find(tracked_.begin(), tracked_.end(), object) != tracked_.end())
        return;
    tracked_.push_back(object);
    object->drivers_.push_back(this);
}

// Runs from ~Tweenable(), when the derived part is already gone. Tweens are therefore matched by
// object_ rather than by the complete object's address, and finish() must not complete them, as
// that would call pure virtual setters.
void Tweens::forget(Tweenable *object)
{
    std::erase(tracked_, object);
    for (const auto &t : tweens_)
        if (!t->dead_ && t->object_ == object)
            finish(*t, false);
}

Tween &Tweens::add(std::unique_ptr<Tween> tween)
{
    tween->createdFrame_ = frame_;
    // The vector may move its pointers as it grows, but each Tween keeps its address, so the
    // returned reference and those held by running loops survive an append.
    tweens_.push_back(std::move(tween));
    ++live_;
    return *tweens_.back();
}

Tween &Tweens::move(Tweenable *target, QPointF to, double duration)
{
    auto t = std::make_unique<Tween>();
    t->kind_ = Tween::Kind::Move;
    t->object_ = target;
    // The address of the complete object, which can differ from that of its Tweenable base. The
    // Tweenable overloads of killTweensOf() and isTweening() cast the same way.
    t->target_ = dynamic_cast<const void *>(target);
    track(target);
    t->toPoint_ = to;
    t->duration_ = duration;
    return add(std::move(t));
}

Tween &Tweens::scaleTo(Tweenable *target, QPointF to, double duration)
{
    Tween &t = move(target, to, duration);
    // Changing the kind after move() works because the start value is not read until the tween
    // begins.
    t.kind_ = Tween::Kind::Scale;
    return t;
}

Tween &Tweens::rotateTo(Tweenable *target, double degrees, double duration)
{
    Tween &t = move(target, {}, duration);
    t.kind_ = Tween::Kind::Rotate;
    t.to_ = degrees;
    return t;
}

Tween &Tweens::value(
    const void *target, double from, double to, double duration, std::function<void(double)> apply)
{
    auto t = std::make_unique<Tween>();
    t->kind_ = Tween::Kind::Value;
    // object_ stays null, so forget() does not find this tween: destroying the target does not end
    // it, and the caller has to kill it.
    t->target_ = target;
    t->from_ = from;
    t->to_ = to;
    t->duration_ = duration;
    t->setter_ = std::move(apply);
    return add(std::move(t));
}

void Tweens::finish(Tween &tween, bool complete)
{
    // Marked before the callback runs, so a kill from inside it skips this tween and live_ is not
    // lowered twice.
    tween.dead_ = true;
    --live_;
    if (complete) {
        tween.applyFinal();
        if (auto done = std::move(tween.done_))
            done();
    }
}

void Tweens::step(double dt)
{
    beginFrame();
    advance(dt);
}

void Tweens::beginFrame()
{
    ++frame_;
}

void Tweens::advance(double dt)
{
    // Tweens created in this frame wait for the next one; kills during it only mark.
    const bool outer = !stepping_;
    // A nested call finds this set and leaves the sweep to the outermost one; erasing earlier
    // would shift the indexes in use.
    stepping_ = true;
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        Tween &t = *tweens_[i];
        if (t.dead_ || t.createdFrame_ >= frame_)
            continue;
        t.elapsed_ += dt;
        const double active = t.elapsed_ - t.delay_;
        if (active < 0)
            continue;
        if (!t.started_)
            t.begin();
        // Must precede the division by duration_ below. Such a tween ends at once, even with
        // endless loops.
        if (t.duration_ <= 0) {
            finish(t, true);
            continue;
        }
        if (t.loops_ > 0 && active + reachMargin >= t.duration_ * t.loops_) {
            finish(t, true);
            continue;
        }
        double shown = active;
        if (t.stepRate_ > 0) {
            // Whole steps only; a frame inside the step that is shown changes nothing.
            shown = std::floor(active * t.stepRate_ + reachMargin) / t.stepRate_;
            // At 10 steps a second an active time of 0.27 shows 0.2. lastStep_ begins at -1, so
            // step 0 still counts as new.
            if (shown == t.lastStep_)
                continue;
            t.lastStep_ = shown;
        }
        // With a duration of 2, an active time of 2.5 gives 1.25 cycles: whole is 1 and p is 0.25,
        // which PingPong turns into 0.75.
        const double cycles = shown / t.duration_;
        const double whole = std::floor(cycles);
        double p = cycles - whole;
        if (t.loopType_ == LoopType::PingPong && std::fmod(whole, 2.0) == 1.0)
            p = 1.0 - p;
        t.apply(p);
    }
    if (outer) {
        stepping_ = false;
        sweep();
    }
}

void Tweens::killTweensOf(const void *target, bool complete)
{
    // Snapshot by index: completion callbacks may create tweens (appended) or kill more.
    const size_t count = tweens_.size();
    const bool outer = !stepping_;
    stepping_ = true;
    for (size_t i = 0; i < count; ++i) {
        Tween &t = *tweens_[i];
        if (!t.dead_ && t.target_ == target)
            finish(t, complete);
    }
    if (outer) {
        stepping_ = false;
        sweep();
    }
}

void Tweens::killTweensOf(const Tweenable *target, bool complete)
{
    // The cast also selects the const void * overload; passing target itself would call this
    // function again.
    killTweensOf(target ? dynamic_cast<const void *>(target) : nullptr, complete);
}

void Tweens::killAll()
{
    for (auto &t : tweens_)
        if (!t->dead_) {
            t->dead_ = true;
            --live_;
        }
    if (!stepping_)
        sweep();
}

void Tweens::sweep()
{
    std::erase_if(tweens_, [](const std::unique_ptr<Tween> &t) { return t->dead_; });
}

std::optional<double> Tweens::nextChangeIn() const
{
    double earliest = std::numeric_limits<double>::infinity();
    for (const auto &t : tweens_) {
        if (t->dead_)
            continue;
        // Times as advance() will see them after the next frame's dt.
        const double active = t->elapsed_ - t->delay_;
        if (active < 0) {
            earliest = std::min(earliest, -active);
            continue;
        }
        // Not stepped, or not yet shown at all: the next frame sets a value.
        if (t->stepRate_ <= 0 || t->duration_ <= 0 || t->lastStep_ < 0)
            return std::nullopt;
        // With 10 steps a second and an active time of 0.27 the next step is at 0.3, so 0.03
        // seconds remain unless the tween ends sooner.
        const double nextStep = (std::floor(active * t->stepRate_ + reachMargin) + 1) / t->stepRate_;
        double next = nextStep - active;
        if (t->loops_ > 0)
            next = std::min(next, t->duration_ * t->loops_ - active);
        earliest = std::min(earliest, std::max(0.0, next));
    }
    return earliest;
}

int Tweens::active() const
{
    // tweens_.size() would also count dead tweens that wait for the sweep.
    return live_;
}

bool Tweens::isTweening(const void *target) const
{
    return std::any_of(
        tweens_.begin(), tweens_.end(), [&](const auto &t) { return !t->dead_ && t->target_ == target; });
}

bool Tweens::isTweening(const Tweenable *target) const
{
    return isTweening(target ? dynamic_cast<const void *>(target) : nullptr);
}

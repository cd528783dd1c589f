#pragma once

#include <QPointF>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Tweens;

/// @brief Something the move, scale and rotation tweens can drive.
///
/// A Tweenable that is destroyed while tweens drive it takes those tweens with it (they
/// stop without completing), so a panel may delete a node at any time.
class Tweenable
{
public:
    Tweenable() = default;
    Tweenable(const Tweenable &) = delete;
    Tweenable &operator=(const Tweenable &) = delete;
    virtual ~Tweenable();
    [[nodiscard]] virtual QPointF position() const = 0;
    virtual void setPosition(QPointF position) = 0;
    [[nodiscard]] virtual QPointF scale() const = 0;
    virtual void setScale(QPointF scale) = 0;
    [[nodiscard]] virtual double rotation() const = 0;
    virtual void setRotation(double degrees) = 0;

private:
    friend class Tweens;
    std::vector<Tweens *> drivers_; ///< the tween sets that have driven this object
};

/// Easing curves. All start at 0 and end at 1, except Punch, which ends where it started:
/// a decaying oscillation around the start value towards the "to" value and back.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InOutSine, OutElastic, Punch };

/// Restart plays every loop forwards; PingPong plays the odd loops backwards.
enum class LoopType { Restart, PingPong };

/// The eased progress for @p p in [0, 1].
[[nodiscard]] double easeValue(Ease ease, double p);

/// @brief One running tween; the builder returned by Tweens.
///
/// The reference stays valid until the tween ends or is killed: configure it right away,
/// do not keep it.
class Tween
{
public:
    /// Waits @p s seconds before it starts; the start value is taken when it starts.
    Tween &delay(double s);
    Tween &ease(Ease e);
    /// @p n plays in all (-1: for ever). With PingPong an even count ends at the start value.
    Tween &loops(int n, LoopType type = LoopType::Restart);
    Tween &onComplete(std::function<void()> done);
    /// Sets a new value at most @p rate times a second of its own time, on a grid from its
    /// start (tweens of one start share it, so their steps fall in the same frames): a slow
    /// or small motion then asks for fewer frames to be drawn. Its timing and end are kept.
    Tween &stepsPerSecond(double rate);

    [[nodiscard]] const void *target() const { return target_; }

private:
    friend class Tweens;
    enum class Kind { Move, Scale, Rotate, Value };

    void begin();
    void apply(double p);
    void applyFinal();

    Kind kind_ = Kind::Value;
    const void *target_ = nullptr;
    Tweenable *object_ = nullptr;
    QPointF fromPoint_, toPoint_;
    double from_ = 0, to_ = 0;
    std::function<void(double)> setter_;
    double duration_ = 0;
    double delay_ = 0;
    double elapsed_ = 0;
    double stepRate_ = 0;
    double lastStep_ = -1;
    Ease ease_ = Ease::Linear;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    std::function<void()> done_;
    std::uint64_t createdFrame_ = 0;
    bool started_ = false;
    bool dead_ = false;
};

/// @brief The running tweens, stepped once per frame by the FrameLoop (after the routines).
///
/// Time model: a tween advances from the frame after the one that created it, so at frame
/// time t a tween created at frame time T (delay d, duration D) is at progress
/// (t - T - d) / D. Move, scale and rotation tweens start from the target's value when they
/// start (after the delay) and end exactly on @p to. Tweens are stepped, and their
/// completion callbacks run, in the order the tweens were created.
///
/// A Tweenable's tweens are keyed by its complete object (dynamic_cast<const void *>), so
/// killTweensOf(this) works from any base class. Kill the tweens of an object before it is
/// destroyed. Main thread only.
class Tweens
{
public:
    Tweens();
    ~Tweens();
    Tweens(const Tweens &) = delete;
    Tweens &operator=(const Tweens &) = delete;

    Tween &move(Tweenable *target, QPointF to, double duration);
    Tween &scaleTo(Tweenable *target, QPointF to, double duration);
    Tween &rotateTo(Tweenable *target, double degrees, double duration);
    /// Calls @p apply with the eased value from @p from to @p to; @p target is the key that
    /// killTweensOf() finds it by (may be null).
    Tween &value(
        const void *target, double from, double to, double duration, std::function<void(double)> apply);

    /// Ends every tween of @p target. With @p complete each jumps to its end value and its
    /// completion callback runs (in creation order); without, it stops where it is.
    void killTweensOf(const void *target, bool complete = false);
    void killTweensOf(const Tweenable *target, bool complete = false);
    void killAll();

    [[nodiscard]] int active() const;
    /// The seconds until the first frame in which a live tween may set a value or end: the
    /// end of a delay, the next step of a stepped tween, a tween's end. Empty when a tween
    /// that is under way moves at every frame. Infinity when there is no live tween.
    [[nodiscard]] std::optional<double> nextChangeIn() const;
    [[nodiscard]] bool isTweening(const void *target) const;
    [[nodiscard]] bool isTweening(const Tweenable *target) const;

    /// One frame of @p dt seconds for Tweens used on their own; the FrameLoop instead
    /// marks the frame's start before its queue and routines and advances the tweens last.
    void step(double dt);

private:
    friend class FrameLoop;
    friend class Tweenable;
    void beginFrame();
    void advance(double dt);
    Tween &add(std::unique_ptr<Tween> tween);
    void finish(Tween &tween, bool complete);
    void sweep();
    void track(Tweenable *object);
    /// @p object is being destroyed: its tweens end where they are, without completing.
    void forget(Tweenable *object);

    std::vector<std::unique_ptr<Tween>> tweens_;
    std::vector<Tweenable *> tracked_; ///< objects that know this set drives them
    std::uint64_t frame_ = 0;
    int live_ = 0;
    bool stepping_ = false;
};

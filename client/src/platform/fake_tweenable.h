#pragma once

#include "platform/tweens.h"

/// @brief A bare Tweenable that only stores what tweens set (tests and benchmarks).
struct FakeTweenable : Tweenable
{
    QPointF pos;
    QPointF scl { 1, 1 };
    double rot = 0;

    [[nodiscard]] QPointF position() const override { return pos; }
    void setPosition(QPointF p) override { pos = p; }
    [[nodiscard]] QPointF scale() const override { return scl; }
    void setScale(QPointF s) override { scl = s; }
    [[nodiscard]] double rotation() const override { return rot; }
    void setRotation(double r) override { rot = r; }
};

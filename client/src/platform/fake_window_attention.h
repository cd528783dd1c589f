#pragma once

#include "platform/window_attention.h"

/// @brief A window whose focus the test sets, counting the attention requests (tests).
class FakeWindowAttention : public WindowAttention
{
public:
    [[nodiscard]] bool windowActive() const override { return active; }
    void requestAttention() override { ++requests; }

    bool active = true;
    int requests = 0;
};

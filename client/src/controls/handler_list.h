#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <utility>
#include <vector>

/// @brief The replaceable handlers of one control event: a press, a change, a submit.
///
/// A run goes over a copy of the list, so a handler may add or clear handlers, or destroy
/// the control it belongs to, without disturbing the run in progress.
template<class... Args> class HandlerList
{
public:
    using Handler = std::function<void(Args...)>;

    void add(Handler handler)
    {
        if (handler)
            handlers_.push_back(std::move(handler));
    }
    void clear() { handlers_.clear(); }
    [[nodiscard]] int count() const { return int(handlers_.size()); }

    /// Runs the handlers in the order they were added. When one of them destroys @p control,
    /// the rest are skipped: they were attached to a control that no longer exists.
    void run(QObject *control, Args... args) const
    {
        const std::vector<Handler> snapshot = handlers_;
        const QPointer<QObject> alive(control);
        for (const Handler &handler : snapshot) {
            if (!alive)
                return;
            handler(args...);
        }
    }

private:
    std::vector<Handler> handlers_;
};

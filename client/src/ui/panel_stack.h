#pragma once

#include <QObject>
#include <functional>
#include <vector>

class Node;

/// @brief The panels a back press can close, in the order they opened: the one opened last
/// is on top. Each panel comes with what closes it (its own close button, so that closing it
/// this way does what the player's press would) and with what tells it is open.
class PanelStack : public QObject
{
    Q_OBJECT

public:
    explicit PanelStack(QObject *parent = nullptr);

    /// @p panel is open while it is shown and all its parents are; @p close closes it.
    void add(Node *panel, std::function<void()> close);
    /// A panel whose openness is @p isOpen, told of by @p sender's @p changed signal.
    template<typename Sender, typename Signal>
    void add(const Sender *sender, Signal changed, std::function<bool()> isOpen, std::function<void()> close)
    {
        const std::size_t index = entries_.size();
        entries_.push_back({ std::move(isOpen), std::move(close) });
        connect(sender, changed, this, [this, index] { follow(index); });
        follow(index);
    }

    /// Closes the open panel that opened last; false when none is open.
    bool closeTopmost();

private:
    struct Entry
    {
        std::function<bool()> isOpen;
        std::function<void()> close;
        bool wasOpen = false;
        quint64 openedAt = 0;
    };
    void follow(std::size_t index);

    std::vector<Entry> entries_;
    quint64 opened_ = 0;
};

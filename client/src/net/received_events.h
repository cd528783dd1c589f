#pragma once

#include <QString>
#include <QStringView>
#include <vector>

/// @brief Events received in one read of the socket, in the order they arrived.
///
/// Every name and payload is a slice of one text buffer, so a batch costs a couple of
/// allocations however many events it holds. It is filled on the connection thread and
/// handed whole to the thread that dispatches it, which frees it in one go.
class ReceivedEvents
{
public:
    struct Event
    {
        QStringView name;
        /// The event's arguments as one compact JSON array.
        QStringView payload;
    };

    void append(QStringView name, QStringView payload)
    {
        slices_.push_back({ text_.size(), name.size(), payload.size() });
        text_.append(name);
        text_.append(payload);
    }

    /// Room for @p events events of @p chars characters in all, allocated now.
    void reserve(qsizetype events, qsizetype chars)
    {
        slices_.reserve(std::size_t(events));
        text_.reserve(chars);
    }

    [[nodiscard]] qsizetype size() const { return qsizetype(slices_.size()); }
    [[nodiscard]] bool empty() const { return slices_.empty(); }
    /// Characters held: names and payloads together.
    [[nodiscard]] qsizetype textSize() const { return text_.size(); }

    [[nodiscard]] Event operator[](qsizetype i) const
    {
        const Slice &s = slices_[std::size_t(i)];
        const QStringView text(text_);
        return { text.sliced(s.at, s.nameSize), text.sliced(s.at + s.nameSize, s.payloadSize) };
    }

    class Iterator
    {
    public:
        Iterator(const ReceivedEvents &events, qsizetype i)
            : events_(&events)
            , i_(i)
        { }
        Event operator*() const { return (*events_)[i_]; }
        Iterator &operator++()
        {
            ++i_;
            return *this;
        }
        bool operator==(const Iterator &other) const { return i_ == other.i_; }

    private:
        const ReceivedEvents *events_;
        qsizetype i_;
    };
    [[nodiscard]] Iterator begin() const { return { *this, 0 }; }
    [[nodiscard]] Iterator end() const { return { *this, size() }; }

private:
    struct Slice
    {
        qsizetype at;
        qsizetype nameSize;
        qsizetype payloadSize;
    };
    QString text_;
    std::vector<Slice> slices_;
};

#pragma once

#include "wire/catalogue.h"

#include <QStringView>
#include <optional>

namespace wire {

namespace detail {

    /// A perfect hash of the received event names: a seed under which every name falls in a
    /// slot of its own, found at compile time.
    struct ReceivedEventTable
    {
        static constexpr std::size_t kSlots = 512; // room enough that a collision-free seed comes quickly
        static constexpr std::uint8_t kEmpty = 0xFF;
        static_assert(receivedEvents.size() < kEmpty);

        std::uint32_t seed = 0;
        std::array<std::uint8_t, kSlots> slots {};

        static constexpr std::uint32_t code(char c) { return std::uint8_t(c); }
        static constexpr std::uint32_t code(QChar c) { return c.unicode(); }

        template<typename Chars> static constexpr std::uint32_t hash(std::uint32_t seed, const Chars &name)
        {
            std::uint32_t h = seed ^ (std::uint32_t(name.size()) * 0x9E3779B1u);
            for (auto c : name)
                h = (h ^ code(c)) * 0x01000193u;
            h ^= h >> 15;
            h *= 0x2C1B3C6Du;
            h ^= h >> 12;
            return h;
        }

        static constexpr ReceivedEventTable build()
        {
            for (std::uint32_t seed = 1;; ++seed) {
                ReceivedEventTable table;
                table.seed = seed;
                table.slots.fill(kEmpty);
                bool clash = false;
                for (std::size_t i = 0; i < receivedEvents.size() && !clash; ++i) {
                    std::uint8_t &slot = table.slots[hash(seed, receivedEvents[i].name) % kSlots];
                    clash = slot != kEmpty;
                    slot = std::uint8_t(i);
                }
                if (!clash)
                    return table;
            }
        }

        template<typename Chars>
        [[nodiscard]] constexpr std::optional<ReceivedEvent> find(const Chars &name) const
        {
            const std::uint8_t slot = slots[hash(seed, name) % kSlots];
            if (slot == kEmpty)
                return std::nullopt;
            const std::string_view candidate = receivedEvents[slot].name;
            if (std::size_t(name.size()) != candidate.size())
                return std::nullopt;
            for (std::size_t i = 0; i < candidate.size(); ++i)
                if (code(name[i]) != code(candidate[i]))
                    return std::nullopt;
            return ReceivedEvent(slot);
        }
    };

    inline constexpr ReceivedEventTable receivedEventTable = ReceivedEventTable::build();

} // namespace detail

/// @brief Finds a received event by its exact name (case included).
///
/// One hash of the name, one slot, one comparison (see detail::ReceivedEventTable). Works
/// in constant expressions too.
class ReceivedEventIndex
{
public:
    [[nodiscard]] static constexpr std::optional<ReceivedEvent> find(std::string_view name)
    {
        return detail::receivedEventTable.find(name);
    }
    [[nodiscard]] static constexpr std::optional<ReceivedEvent> find(QStringView name)
    {
        return detail::receivedEventTable.find(name);
    }
};

} // namespace wire

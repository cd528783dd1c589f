#pragma once

#include "platform/log.h"
#include "platform/routine.h"
#include "wire/catalogue.h"
#include "wire/convert_response.h"
#include "wire/received_event_index.h"

#include <QString>
#include <array>
#include <optional>

/// @brief The dispatch table, expanded from the catalogue: for every received event, the
/// function that converts its payload to the event's record and calls its handler.
///
/// @p Binding says where handlers live and how routines start:
///   `template<wire::Subsystem S> static auto &owner(Context &)` — the object holding the
///   handlers of subsystem S (the catalogue names the handler);
///   `static void start(Context &, Routine, RoutineOwner *)` — runs a routine handler.
/// The app binds it to PokerManager and its subsystems; tests bind it to a recorder.
/// Every handler takes `const std::optional<Record> &` (empty when the payload could not
/// be converted); the events without a record pass wire::NoRecord.
template<typename Binding, typename Context> class Dispatcher
{
public:
    /// One received event, by its exact (case-sensitive) name.
    static void dispatch(Context &context, QStringView name, QStringView payload)
    {
        const std::optional<wire::ReceivedEvent> event = wire::ReceivedEventIndex::find(name);
        if (!event) {
            Log::warning(QStringLiteral("Unhandled event: ") + name.toString());
            return;
        }
        if (const Entry entry = table[std::size_t(*event)])
            entry(context, payload);
    }
    static void dispatch(Context &context, const QString &name, const QString &payload)
    {
        dispatch(context, QStringView(name), QStringView(payload));
    }

private:
    using Entry = void (*)(Context &, QStringView payload);

    template<typename Record> static std::optional<Record> convert(QStringView payload)
    {
        if constexpr (std::is_same_v<Record, wire::NoRecord>) {
            Q_UNUSED(payload);
            return Record {};
        } else {
            return wire::ConvertResponse<Record>(payload);
        }
    }

    template<typename Record, wire::Subsystem S, auto Handler>
    static void call(Context &context, QStringView payload)
    {
        (Binding::template owner<S>(context).*Handler)(convert<Record>(payload));
    }

    // The routine goes on over later frames while later events are dispatched.
    template<typename Record, wire::Subsystem S, auto Handler>
    static void routine(Context &context, QStringView payload)
    {
        auto &owner = Binding::template owner<S>(context);
        Binding::start(context, (owner.*Handler)(convert<Record>(payload)), owner.routines());
    }

    template<wire::Subsystem S>
    using OwnerType
        = std::remove_reference_t<decltype(Binding::template owner<S>(std::declval<Context &>()))>;

#define FELT_ENTRY_call(Record, owner, handler)                                                              \
    &call<wire::Record, wire::Subsystem::owner, &OwnerType<wire::Subsystem::owner>::handler>
#define FELT_ENTRY_silent FELT_ENTRY_call
#define FELT_ENTRY_routine(Record, owner, handler)                                                           \
    &routine<wire::Record, wire::Subsystem::owner, &OwnerType<wire::Subsystem::owner>::handler>
#define FELT_ENTRY_ignored(Record, owner, handler) nullptr
#define FELT_ENTRY(event, Record, owner, handler, mode) FELT_ENTRY_##mode(Record, owner, handler),

    static constexpr std::array<Entry, wire::receivedEvents.size()> table
        = { FELT_RECEIVED_EVENTS(FELT_ENTRY) };

#undef FELT_ENTRY
#undef FELT_ENTRY_call
#undef FELT_ENTRY_silent
#undef FELT_ENTRY_routine
#undef FELT_ENTRY_ignored
};

/*
 * Tells the dispatcher which object's handler to call and how to run a handler that is a routine.
 * The subsystem pointers are dereferenced unchecked, so they must be set before an event is
 * dispatched.
 */
#pragma once

#include "account/account_manager.h"
#include "core/poker_manager.h"
#include "lobby/lobby_manager.h"
#include "platform/frame_loop.h"
#include "progression/progression_manager.h"
#include "shop/shop_manager.h"
#include "social/social_manager.h"
#include "table/table_manager.h"

/// @brief Binds the dispatch table to the controller: the handlers of "core" are the
/// controller's own, every other subsystem's are on its object.
struct ManagerBinding
{
    template<wire::Subsystem S> static auto &owner(PokerManager &manager)
    {
        using wire::Subsystem;
        // The untaken branches are discarded at compile time, which lets auto deduce a different
        // type per subsystem. The last branch takes whatever is left, so a new subsystem needs its
        // own branch before it.
        if constexpr (S == Subsystem::core)
            return manager;
        else if constexpr (S == Subsystem::account)
            return *manager.account();
        else if constexpr (S == Subsystem::lobby)
            return *manager.lobby();
        else if constexpr (S == Subsystem::table)
            return *manager.table();
        else if constexpr (S == Subsystem::social)
            return *manager.social();
        else if constexpr (S == Subsystem::progression)
            return *manager.progression();
        else
            return *manager.shop();
    }

    static void start(PokerManager &manager, Routine routine, RoutineOwner *owner)
    {
        manager.services().loop.start(std::move(routine), owner);
    }
};

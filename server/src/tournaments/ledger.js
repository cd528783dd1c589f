// What a Sit & Go moves on the account balances: the buy-in, taken once per entrant when the
// tournament starts, and the prize, booked once per entrant when their place is final. The
// tournament's own chips never touch a balance.

export function createTournamentLedger({ db, store, now, log }) {
  return {
    /** Opens the tournament's record; answers its id. */
    async open(roomId, rules) {
      return db.insert('INSERT INTO tournaments (room_id, buy_in, stack, started_at) VALUES (?, ?, ?, ?)', roomId, rules.buyIn, rules.stack, now());
    },

    /**
     * Takes the buy-in of each account once, in one transaction (accounts locked in ascending
     * id). Answers { paid, refused }: an account already entered counts as paid without paying
     * again; one whose balance is short pays nothing and is refused.
     */
    async enter(tournamentId, accountIds, buyIn) {
      return db.transaction(async (tx) => {
        const ids = [...accountIds].sort((a, b) => a - b);
        await tx.lockAccounts(ids);
        const paid = [];
        const refused = [];
        for (const id of ids) {
          const entered = await tx.get('SELECT 1 AS x FROM tournament_entries WHERE tournament_id = ? AND account_id = ?', tournamentId, id);
          if (entered) {
            paid.push(id);
            continue;
          }
          if (!(await store.debit(id, buyIn, 0, tx))) {
            refused.push(id);
            continue;
          }
          await tx.run('INSERT INTO tournament_entries (tournament_id, account_id, buy_in) VALUES (?, ?, ?)', tournamentId, id, buyIn);
          paid.push(id);
        }
        return { paid, refused };
      });
    },

    /**
     * Books an entrant's final place and prize. Only the first booking counts: true when this
     * call booked it, false when it was booked already (nothing is paid twice).
     */
    async finish(tournamentId, accountId, place, prize) {
      return db.transaction(async (tx) => {
        await tx.lockAccounts([accountId]);
        const r = await tx.run(
          'UPDATE tournament_entries SET place = ?, prize = ?, finished_at = ? WHERE tournament_id = ? AND account_id = ? AND finished_at IS NULL',
          place, prize, now(), tournamentId, accountId,
        );
        if (r.changes !== 1) {
          log.warn(`tournament ${tournamentId}: account ${accountId} was placed already; nothing booked again`);
          return false;
        }
        if (prize > 0) await store.credit(accountId, prize, tx);
        return true;
      });
    },

    /**
     * A tournament hand these accounts were dealt into: it counts among their hands played and
     * earns its experience step as a cash hand does; no chips move.
     */
    async handPlayed(accountIds) {
      for (const id of accountIds) {
        await db.run('UPDATE accounts SET hands_played = hands_played + 1, xp_credits = CASE WHEN xp_credits >= 1000 THEN 1000 ELSE xp_credits + 1 END WHERE id = ?', id);
      }
    },

    /** An entrant's row: { place, prize, finished } or null. */
    async entry(tournamentId, accountId) {
      const row = await db.get('SELECT place, prize, finished_at FROM tournament_entries WHERE tournament_id = ? AND account_id = ?', tournamentId, accountId);
      return row ? { place: row.place, prize: row.prize, finished: row.finished_at !== null } : null;
    },
  };
}

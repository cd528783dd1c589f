// One seat per account across every process of a cluster, held in the store's `seats`
// relation (keyed by the account), with the chips the account has at stake in a running hand.
// One process alone has every table in its memory and needs none of this: localSeats.

export function localSeats() {
  return {
    shared: false,
    ready: async () => {},
    claim: async () => null,
    confirm: async () => true,
    release: async () => {},
    releaseHolds: () => {},
    atStake: async () => 0,
    clearStakes: () => {},
  };
}

export function storeSeats(db, { nodeId, now, log, ownerCheck = async () => {} }) {
  const failed = (what) => (e) => log.error(`seats: ${what}: ${e?.message ?? e}`);
  const registry = {
    shared: true,
    /** A process starting again under its name: the seats it held before are gone. */
    async ready() {
      const r = await db.run('DELETE FROM seats WHERE node_id = ?', nodeId);
      if (r.changes) log.warn(`seats: ${r.changes} seats left by an earlier run of ${nodeId} given up`);
    },

    /**
     * Holds the account's one seat for this table; null, or why not (it sits at another
     * table, on this process or another). A hold at another table is given up for this one.
     */
    async claim(accountId, tableId) {
      const t = now();
      const r = await db.run(
        `INSERT INTO seats (account_id, table_id, node_id, state, updated_at) VALUES (?, ?, ?, 'held', ?)
         ON CONFLICT (account_id) DO UPDATE SET table_id = excluded.table_id, node_id = excluded.node_id,
           state = CASE WHEN seats.table_id = excluded.table_id THEN seats.state ELSE 'held' END, updated_at = excluded.updated_at
         WHERE seats.table_id = excluded.table_id OR (seats.state = 'held' AND seats.at_stake = 0)`,
        accountId, tableId, nodeId, t,
      );
      if (r.changes === 1) return null;
      const row = await db.get('SELECT table_id, node_id FROM seats WHERE account_id = ?', accountId);
      return row ? `account sits at room ${row.table_id} (${row.node_id})` : null;
    },

    /** The join: true when the account's seat is this table's. */
    async confirm(accountId, tableId) {
      const r = await db.run("UPDATE seats SET state = 'seated', updated_at = ? WHERE account_id = ? AND table_id = ? AND node_id = ?", now(), accountId, tableId, nodeId);
      return r.changes === 1;
    },

    /** The account stood up from this table (its booking has ended: nothing is at stake). */
    release(accountId, tableId) {
      return db.run('DELETE FROM seats WHERE account_id = ? AND table_id = ? AND node_id = ?', accountId, tableId, nodeId).catch(failed('release'));
    },

    releaseHolds(accountId) {
      db.run("DELETE FROM seats WHERE account_id = ? AND state = 'held' AND node_id = ?", accountId, nodeId).catch(failed('release holds'));
    },

    /** Chips the account has at stake in a running hand anywhere (in a transaction: tx). */
    async atStake(accountId, q = db) {
      return (await q.get('SELECT at_stake FROM seats WHERE account_id = ?', accountId))?.at_stake ?? 0;
    },

    /**
     * A hand is about to start at this table: in one short transaction, the seated players'
     * balances are read (their rows locked in id order) and recorded as at stake, so that no
     * transfer on any process takes them while the hand runs. Map id → chips.
     */
    async reserve(tableId, ids) {
      return db.transaction(async (tx) => {
        await ownerCheck(tx);
        await tx.lockAccounts(ids);
        const balances = new Map();
        for (const id of [...ids].sort((a, b) => a - b)) {
          const row = await tx.get('SELECT chips FROM accounts WHERE id = ?', id);
          balances.set(id, row?.chips ?? null);
          if (row) await tx.run('UPDATE seats SET at_stake = ? WHERE account_id = ? AND table_id = ? AND node_id = ?', row.chips, id, tableId, nodeId);
        }
        return balances;
      });
    },

    /** Players of this table not dealt in: nothing of theirs is at stake. */
    clearStakes(tableId, ids) {
      for (const id of ids) db.run('UPDATE seats SET at_stake = 0 WHERE account_id = ? AND table_id = ? AND node_id = ?', id, tableId, nodeId).catch(failed('clear stake'));
    },
  };
  return registry;
}

// Where room and bot identifiers come from. One process counts them itself; the processes of
// a cluster take them in blocks from the store's counters, so no two hand out the same one.
// take() is synchronous: a block is fetched ahead, when the one in hand runs low.

export const FIRST_BOT_ID = 1_000_000_000;

export function localIds() {
  const next = { room: 1, bot: FIRST_BOT_ID };
  return {
    ready: async () => {},
    take: (kind) => next[kind]++,
  };
}

const BLOCKS = { room: 100, bot: 1000 };

export function storeIds(db, { log }) {
  const blocks = { room: { next: 0, end: 0, fetching: null }, bot: { next: 0, end: 0, fetching: null } };

  function fetch(kind) {
    const b = blocks[kind];
    b.fetching ??= db
      .get('UPDATE counters SET value = value + ? WHERE name = ? RETURNING value', BLOCKS[kind], kind)
      .then((row) => {
        // Kept for after the block in hand: identifiers are never handed out twice.
        b.queued = { next: row.value - BLOCKS[kind] + 1, end: row.value + 1 };
        if (b.next >= b.end) useQueued(b);
      })
      .catch((e) => log.error(`no ${kind} identifiers from the store: ${e?.message ?? e}`))
      .finally(() => {
        b.fetching = null;
      });
    return b.fetching;
  }

  function useQueued(b) {
    if (!b.queued) return;
    b.next = b.queued.next;
    b.end = b.queued.end;
    b.queued = null;
  }

  return {
    async ready() {
      await Promise.all(Object.keys(blocks).map((k) => fetch(k)));
    },
    take(kind) {
      const b = blocks[kind];
      if (b.next >= b.end) useQueued(b);
      if (b.next >= b.end) {
        fetch(kind);
        throw new Error(`no ${kind} identifier at hand yet`);
      }
      const id = b.next++;
      if (b.end - b.next < BLOCKS[kind] / 2 && !b.queued) fetch(kind);
      return id;
    },
  };
}

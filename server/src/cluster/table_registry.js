// Which process of a cluster owns which table, in the store's `tables` relation: each process
// writes its own tables' rows (with its epoch) as they change, and reads the others' with the
// processes alive, so that every lobby sees every live table. A row whose epoch is not its
// process's current one belongs to a dead owner and is never read as live.

const TICK_MS = 300;

/** What a lobby needs to choose a table: the same fields for local and remote ones. */
export function tableSummary(room) {
  // Bots out of the running hand can give up their seats for a person.
  const spareBots = room.bots().filter((b) => !room.inHand(b.seat)).length;
  return { id: room.id, stake: room.stake, humans: room.humans().length, occupants: room.occupants().length, free: room.freeSeats(), spareBots };
}

export function startTableRegistry({ db, nodeId, epoch, lobby, log, tickMs = TICK_MS }) {
  const written = new Map(); // table id → the summary last written, as text
  let remote = []; // the other processes' live tables
  let owners = new Map(); // table id → process id, for remote tables
  let nodes = new Map(); // process id → { epoch, alive }
  const nodeListeners = [];
  let failing = false;
  let ticking = null;

  async function write() {
    const seen = new Set();
    for (const room of lobby.rooms.values()) {
      // A Sit & Go is entered from its own lobby request on the process that runs it.
      if (room.closed || room.tournament) continue;
      seen.add(room.id);
      const s = tableSummary(room);
      const key = JSON.stringify(s);
      if (written.get(room.id) === key) continue;
      await db.run(
        `INSERT INTO tables (id, stake, node_id, epoch, humans, occupants, free_seats, spare_bots, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)
         ON CONFLICT (id) DO UPDATE SET node_id = excluded.node_id, epoch = excluded.epoch, humans = excluded.humans,
           occupants = excluded.occupants, free_seats = excluded.free_seats, spare_bots = excluded.spare_bots, updated_at = excluded.updated_at`,
        s.id, s.stake, nodeId, epoch, s.humans, s.occupants, s.free, s.spareBots, Date.now(),
      );
      written.set(room.id, key);
    }
    for (const id of [...written.keys()]) {
      if (seen.has(id)) continue;
      await db.run('DELETE FROM tables WHERE id = ? AND node_id = ?', id, nodeId);
      written.delete(id);
    }
  }

  async function read() {
    const rows = await db.all(
      `SELECT t.id, t.stake, t.node_id, t.humans, t.occupants, t.free_seats, t.spare_bots FROM tables t
       JOIN nodes n ON n.id = t.node_id AND n.epoch = t.epoch AND n.alive = 1 WHERE t.node_id <> ?`,
      nodeId,
    );
    remote = rows.map((r) => ({ id: r.id, stake: r.stake, humans: r.humans, occupants: r.occupants, free: r.free_seats, spareBots: r.spare_bots, node: r.node_id }));
    owners = new Map(remote.map((r) => [r.id, r.node]));
    nodes = new Map((await db.all('SELECT id, epoch, alive FROM nodes')).map((n) => [n.id, { epoch: n.epoch, alive: n.alive === 1 }]));
    for (const fn of nodeListeners) fn(nodes);
  }

  async function tick() {
    try {
      await write();
      await read();
      if (failing) log.info('tables: the registry is read and written again');
      failing = false;
    } catch (e) {
      if (!failing) log.warn(`tables: the registry was not brought up to date: ${e?.message ?? e}`);
      failing = true;
    }
  }

  let timer = null;
  // One pass at a time: the timer's and any asked for.
  const refresh = () =>
    (ticking ??= tick().finally(() => {
      ticking = null;
    }));

  return {
    /** The live tables of the other processes, as last read: summaries with their `node`. */
    remote: () => remote,

    /**
     * The process that owns a table: this one's id, another's, or null when no live process
     * does. A table not read yet (just opened elsewhere) is looked up in the store.
     */
    async ownerOf(tableId) {
      if (lobby.get(tableId) && !lobby.get(tableId).closed) return nodeId;
      if (owners.has(tableId)) return owners.get(tableId);
      const row = await db.get(
        'SELECT t.node_id FROM tables t JOIN nodes n ON n.id = t.node_id AND n.epoch = t.epoch AND n.alive = 1 WHERE t.id = ?',
        tableId,
      );
      return row?.node_id ?? null;
    },

    /**
     * Whether a process is known to be gone, or to run no longer in the run of that epoch (when
     * given). One not read yet (it has just started) is not taken for gone.
     */
    gone(id, epochOf = undefined) {
      const n = nodes.get(id);
      return !!n && (!n.alive || (epochOf !== undefined && n.epoch !== epochOf));
    },

    /** The processes as last read: [{ id, epoch, alive }]. */
    runs: () => [...nodes].map(([id, n]) => ({ id, ...n })),

    /** fn(nodes) after every reading of the processes. */
    onNodes: (fn) => nodeListeners.push(fn),

    /** Writes this process's tables and reads the others' now (the tables opened at start). */
    refresh,

    /** Rows an earlier run of this process left are given up; then the registry is kept. */
    async ready() {
      await db.run('DELETE FROM tables WHERE node_id = ?', nodeId);
      await tick();
      timer = setInterval(refresh, tickMs);
      timer.unref();
    },

    stop() {
      clearInterval(timer);
      return ticking ?? Promise.resolve();
    },
  };
}

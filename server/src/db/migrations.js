// Schema migrations, applied in order, the same on SQLite and PostgreSQL; the table
// schema_version holds how many have run (a SQLite file from before it holds that number in
// PRAGMA user_version, which is kept in step). A migration is never edited once released:
// add a new one instead. Written in SQLite's words; forPostgres() says them in PostgreSQL's.

import { foldEmail } from '../accounts/email.js';

export const MIGRATIONS = [
  // 1: accounts, sessions, possessions
  `
  CREATE TABLE accounts (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    email TEXT NOT NULL UNIQUE COLLATE NOCASE,
    name TEXT NOT NULL,
    password_hash TEXT,
    chips INTEGER NOT NULL CHECK (chips >= 0),
    cash INTEGER NOT NULL DEFAULT 0,
    level INTEGER NOT NULL DEFAULT 0,
    xp INTEGER NOT NULL DEFAULT 0,
    xp_credits INTEGER NOT NULL DEFAULT 0,
    vip TEXT NOT NULL DEFAULT '',
    avatar INTEGER NOT NULL DEFAULT 0,
    frame INTEGER NOT NULL DEFAULT 0,
    guest INTEGER NOT NULL DEFAULT 0,
    login_kind TEXT NOT NULL DEFAULT 'email',
    referral_code TEXT NOT NULL UNIQUE,
    hands_played INTEGER NOT NULL DEFAULT 0,
    hands_won INTEGER NOT NULL DEFAULT 0,
    biggest_pot INTEGER NOT NULL DEFAULT 0,
    total_won INTEGER NOT NULL DEFAULT 0,
    created_at INTEGER NOT NULL
  );
  CREATE INDEX accounts_chips ON accounts (chips DESC);
  CREATE TABLE sessions (
    token_hash TEXT PRIMARY KEY,
    account_id INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
    created_at INTEGER NOT NULL,
    expires_at INTEGER NOT NULL
  );
  CREATE INDEX sessions_account ON sessions (account_id);
  CREATE TABLE owned_items (
    account_id INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
    kind TEXT NOT NULL CHECK (kind IN ('avatar', 'frame')),
    number INTEGER NOT NULL,
    PRIMARY KEY (account_id, kind, number)
  );
  `,
  // 2: social
  `
  CREATE TABLE friends (
    a INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
    b INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
    since INTEGER NOT NULL,
    PRIMARY KEY (a, b),
    CHECK (a < b)
  );
  CREATE TABLE invitations (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    from_id INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
    to_id INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
    created_at INTEGER NOT NULL,
    UNIQUE (from_id, to_id)
  );
  CREATE TABLE messages (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    from_id INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
    to_id INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
    body TEXT NOT NULL,
    created_at INTEGER NOT NULL
  );
  CREATE INDEX messages_pair ON messages (from_id, to_id, id);
  CREATE TABLE transfers (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    from_id INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
    to_id INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
    amount INTEGER NOT NULL CHECK (amount > 0),
    created_at INTEGER NOT NULL
  );
  CREATE INDEX transfers_from ON transfers (from_id);
  CREATE INDEX transfers_to ON transfers (to_id);
  `,
  // 3: rewards
  `
  CREATE TABLE redeems (
    account_id INTEGER PRIMARY KEY REFERENCES accounts (id) ON DELETE CASCADE,
    referrer_id INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
    amount INTEGER NOT NULL,
    created_at INTEGER NOT NULL
  );
  CREATE TABLE friend_rewards (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    account_id INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
    friend_id INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
    count INTEGER NOT NULL,
    claimed INTEGER NOT NULL DEFAULT 0
  );
  CREATE INDEX friend_rewards_account ON friend_rewards (account_id);
  CREATE TABLE level_rewards (
    account_id INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
    level INTEGER NOT NULL,
    claimed INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (account_id, level)
  );
  CREATE TABLE daily_rewards (
    account_id INTEGER PRIMARY KEY REFERENCES accounts (id) ON DELETE CASCADE,
    streak INTEGER NOT NULL,
    last_day TEXT NOT NULL
  );
  CREATE TABLE spins (
    account_id INTEGER PRIMARY KEY REFERENCES accounts (id) ON DELETE CASCADE,
    last_spin_at INTEGER NOT NULL DEFAULT 0,
    ad_day TEXT NOT NULL DEFAULT '',
    ad_count INTEGER NOT NULL DEFAULT 0
  );
  `,
  // 4: an index for every query a request can run; chips bought per account and day
  `
  DROP INDEX accounts_chips;
  CREATE INDEX accounts_chips_rank ON accounts (chips DESC, id);
  CREATE INDEX accounts_biggest_pot_rank ON accounts (biggest_pot DESC, id);
  CREATE INDEX accounts_total_won_rank ON accounts (total_won DESC, id);
  CREATE INDEX sessions_expiry ON sessions (expires_at);
  CREATE INDEX friends_b ON friends (b, a);
  CREATE INDEX invitations_to ON invitations (to_id, id);
  CREATE INDEX messages_to ON messages (to_id, from_id, id);
  CREATE TABLE purchases (
    account_id INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
    day TEXT NOT NULL,
    chips INTEGER NOT NULL CHECK (chips >= 0),
    PRIMARY KEY (account_id, day)
  );
  `,
  // 5: requests that move chips, by the identifier the client gave them, so that a repeat
  // of one already done moves nothing
  `
  CREATE TABLE handled_requests (
    account_id INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
    event TEXT NOT NULL,
    request_id TEXT NOT NULL,
    created_at INTEGER NOT NULL,
    PRIMARY KEY (account_id, event, request_id)
  );
  `,
  // 6: the key an e-mail address is found by, folded in code (foldEmail) so that both stores
  // agree on which addresses are the same
  {
    before: 'ALTER TABLE accounts ADD COLUMN email_key TEXT',
    async fill(tx) {
      for (const r of await tx.all('SELECT id, email FROM accounts')) await tx.run('UPDATE accounts SET email_key = ? WHERE id = ?', foldEmail(r.email), r.id);
    },
    after: 'CREATE UNIQUE INDEX accounts_by_email_key ON accounts (email_key)',
  },
  // 7: counters the processes of a cluster take identifiers from (rooms, bots), in blocks
  `
  CREATE TABLE counters (
    name TEXT PRIMARY KEY,
    value INTEGER NOT NULL
  );
  INSERT INTO counters (name, value) VALUES ('room', 0), ('bot', 999999999);
  `,
  // 8: one seat per account across the processes of a cluster: the table it sits at or holds a
  // seat at, the process that owns that table, and the chips it has at stake in a running hand
  `
  CREATE TABLE seats (
    account_id INTEGER PRIMARY KEY REFERENCES accounts (id) ON DELETE CASCADE,
    table_id INTEGER NOT NULL,
    node_id TEXT NOT NULL,
    state TEXT NOT NULL CHECK (state IN ('held', 'seated')),
    at_stake INTEGER NOT NULL DEFAULT 0 CHECK (at_stake >= 0),
    updated_at INTEGER NOT NULL
  );
  CREATE INDEX seats_node ON seats (node_id);
  `,
  // 9: the processes of a cluster, each with the epoch of its current run (raised by the peer
  // that finds it gone, which makes whatever it still tries to book stale)
  `
  CREATE TABLE nodes (
    id TEXT PRIMARY KEY,
    epoch INTEGER NOT NULL,
    alive INTEGER NOT NULL DEFAULT 1,
    heartbeat_at INTEGER NOT NULL
  );
  `,
  // 10: hands booked by the processes of a cluster, so that a hand is never booked twice
  `
  CREATE TABLE hands_booked (
    table_id INTEGER NOT NULL,
    hand_number INTEGER NOT NULL,
    node_id TEXT NOT NULL,
    booked_at INTEGER NOT NULL,
    PRIMARY KEY (table_id, hand_number)
  );
  `,
  // 11: each conversation's newest line, so that the messages panel reads the newest
  // conversations through an index in order instead of grouping every line
  `
  CREATE TABLE conversations (
    a INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
    b INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
    last_id INTEGER NOT NULL,
    PRIMARY KEY (a, b),
    CHECK (a < b)
  );
  CREATE INDEX conversations_a ON conversations (a, last_id);
  CREATE INDEX conversations_b ON conversations (b, last_id);
  INSERT INTO conversations (a, b, last_id)
    SELECT CASE WHEN from_id < to_id THEN from_id ELSE to_id END, CASE WHEN from_id < to_id THEN to_id ELSE from_id END, MAX(id) FROM messages
    WHERE from_id <> to_id GROUP BY CASE WHEN from_id < to_id THEN from_id ELSE to_id END, CASE WHEN from_id < to_id THEN to_id ELSE from_id END;
  `,
  // 12: a referral pays its referrer only once the new account has played, once per device
  // and network, and a bounded number a day; redeems made before were paid at once
  `
  ALTER TABLE redeems ADD COLUMN device TEXT NOT NULL DEFAULT '';
  ALTER TABLE redeems ADD COLUMN network TEXT NOT NULL DEFAULT '';
  ALTER TABLE redeems ADD COLUMN referrer_state TEXT NOT NULL DEFAULT 'paid' CHECK (referrer_state IN ('pending', 'paid', 'same-device'));
  CREATE INDEX redeems_referrer ON redeems (referrer_id, referrer_state);
  ALTER TABLE friend_rewards ADD COLUMN created_at INTEGER NOT NULL DEFAULT 0;
  CREATE INDEX friend_rewards_day ON friend_rewards (account_id, created_at);
  `,
  // 13: Sit & Go tournaments and their entrants: the buy-in taken once per entrant, the place
  // and prize booked once (finished_at set when the prize was booked)
  `
  CREATE TABLE tournaments (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    room_id INTEGER NOT NULL,
    buy_in INTEGER NOT NULL,
    stack INTEGER NOT NULL,
    started_at INTEGER NOT NULL
  );
  CREATE TABLE tournament_entries (
    tournament_id INTEGER NOT NULL REFERENCES tournaments (id) ON DELETE CASCADE,
    account_id INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
    buy_in INTEGER NOT NULL,
    place INTEGER,
    prize INTEGER NOT NULL DEFAULT 0,
    finished_at INTEGER,
    PRIMARY KEY (tournament_id, account_id)
  );
  CREATE INDEX tournament_entries_account ON tournament_entries (account_id);
  `,
  // 14: the tables of a cluster, each with the process that owns it and that process's epoch
  // (a row of an earlier epoch is a dead owner's), and what the lobbies need to choose one
  // (free seats, and bots out of the running hand, who give up their seats for a person)
  `
  CREATE TABLE tables (
    id INTEGER PRIMARY KEY,
    stake INTEGER NOT NULL,
    node_id TEXT NOT NULL,
    epoch INTEGER NOT NULL,
    humans INTEGER NOT NULL,
    occupants INTEGER NOT NULL,
    free_seats INTEGER NOT NULL,
    spare_bots INTEGER NOT NULL,
    updated_at INTEGER NOT NULL
  );
  CREATE INDEX tables_node ON tables (node_id);
  `,
];

// Every integer column is 64 bits wide in PostgreSQL (INTEGER there is 32); the e-mail's
// case is folded in code, not by a collation.
export function forPostgres(sql) {
  return sql
    .replace(/INTEGER PRIMARY KEY AUTOINCREMENT/g, 'BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY')
    .replace(/\bINTEGER\b/g, 'BIGINT')
    .replace(/ COLLATE NOCASE/g, '');
}

// Taken by a process that migrates, so that processes starting together migrate once.
const MIGRATION_LOCK = 7_411_002;

export async function migrate(db) {
  const say = (sql) => (db.dialect === 'postgres' ? forPostgres(sql) : sql);
  return db.transaction(async (tx) => {
    if (db.dialect === 'postgres') await tx.get(`SELECT pg_advisory_xact_lock(${MIGRATION_LOCK})`);
    await tx.exec('CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)');
    let row = await tx.get('SELECT version FROM schema_version');
    if (!row) {
      const legacy = db.dialect === 'sqlite' ? Number(db.raw.pragma('user_version', { simple: true })) : 0;
      await tx.run('INSERT INTO schema_version (version) VALUES (?)', legacy);
      row = { version: legacy };
    }
    const from = row.version;
    if (from > MIGRATIONS.length) throw new Error(`the database is at schema version ${from}, newer than this server (${MIGRATIONS.length})`);
    for (let v = from; v < MIGRATIONS.length; v++) {
      const m = typeof MIGRATIONS[v] === 'string' ? { before: MIGRATIONS[v] } : MIGRATIONS[v];
      await tx.exec(say(m.before));
      if (m.fill) await m.fill(tx);
      if (m.after) await tx.exec(say(m.after));
    }
    await tx.run('UPDATE schema_version SET version = ?', MIGRATIONS.length);
    if (db.dialect === 'sqlite') db.raw.pragma(`user_version = ${MIGRATIONS.length}`);
    return { from, to: MIGRATIONS.length };
  });
}

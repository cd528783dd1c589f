// Tables owned by another process of a cluster. A table request from a socket of this process
// for a table another process owns is forwarded to the owner's inbox (Redis) and answered once
// the owner has handled it, so that the socket's requests still run one after another. The
// owner handles it for a stand-in of that socket: the same dispatch, the same checks, and
// every record the table sends the player goes out through the adapter to the socket's own
// room, wherever it is. A running hand lives only in its owner's memory, as with one process.

import { socketRoom, stamped } from '../net/transport.js';
import { wholeNumber } from '../util/validate.js';

const CALL_MS = 5000; // an owner that has not answered by then is taken for gone
const RESYNC_AFTER_MS = 500; // after Redis is back, time for the other processes to be back too

export function createForwarding({ bus, nodeId, epoch, registry, io, log, dispatch, table, lobby, sessions, stampEvents = false, callMs = CALL_MS }) {
  let seq = 0;
  const calls = new Map(); // id → { resolve, reject, timer }
  const standIns = new Map(); // `${process}/${socket id}` → the stand-in session of a socket there

  const post = (node, message) => bus.send(node, { ...message, from: nodeId, epoch }).catch((e) => log.warn(`forward to ${node}: ${e.message}`));

  /** Sends a message to a process and resolves once it has handled it. */
  function call(node, message) {
    const id = `${nodeId}:${++seq}`;
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        calls.delete(id);
        reject(new Error(`${node} did not answer within ${callMs} ms`));
      }, callMs);
      calls.set(id, { resolve, reject, timer });
      bus.send(node, { ...message, id, from: nodeId, epoch }).catch((e) => {
        clearTimeout(timer);
        calls.delete(id);
        reject(e);
      });
    });
  }

  // ---- this process holds the socket -----------------------------------------------------

  /**
   * The process a table request of this socket goes to: null for this one. A seat check names
   * its table; every other table request goes where the socket's last seat check went.
   */
  async function target(session, name, record) {
    const me = session.account.id;
    if (name !== 'CheckSeatRoom') {
      const node = session.tableNode ?? null;
      if (node && registry.gone(node)) session.tableNode = null;
      return session.tableNode ?? null;
    }
    let roomId;
    try {
      roomId = wholeNumber(record, 'Room', { max: 2147483647 });
    } catch {
      return null; // refused here, as it would be anywhere
    }
    const owner = await registry.ownerOf(roomId);
    const remote = owner && owner !== nodeId ? owner : null;
    // A new table (not a rejoin): the seat this socket holds at another one is given up for
    // it, as within one process, before the new owner is asked.
    if (record.Rejoin !== 'yes') {
      const before = session.tableNode;
      if (before && before !== remote && !registry.gone(before)) {
        await call(before, { t: 'leave', sid: session.sid, reason: 'moves to another room', ownSeatOnly: true }).catch((e) => log.warn(`leave at ${before} for ${session.sid}: ${e.message}`));
      }
      const seated = lobby.seatedRoom(me);
      if (remote && seated && seated.mayMove(me, session)) await table.leaveAll(session, 'moves to another room')?.settled();
    }
    session.tableNode = remote;
    return remote;
  }

  async function forward(session, node, name, record) {
    try {
      await call(node, { t: 'req', sid: session.sid, account: { id: session.account.id, email: session.account.email }, address: session.address, name, record });
    } catch (e) {
      log.warn(`forward ${session.sid} ${name} to ${node}: ${e.message}`);
      session.refuse?.(name, 'server-error', '');
    }
  }

  /** The socket closed, or signs in as another account: its seat at another process is left. */
  function leftBy(session, reason) {
    const node = session.tableNode;
    if (!node) return;
    session.tableNode = null;
    post(node, { t: 'leave', sid: session.sid, reason });
  }

  // After Redis was unreachable the records sent meanwhile are lost: the players of this
  // process seated elsewhere are shown their tables again, as after a rejoin. Every live
  // process is told which of this process's sockets still go to it, so that it also lets go of
  // the ones whose closing it was not told meanwhile.
  bus.onBack(() => {
    setTimeout(() => {
      const byOwner = new Map(registry.runs().filter((r) => r.alive && r.id !== nodeId).map((r) => [r.id, []]));
      for (const s of sessions) if (s.tableNode) byOwner.set(s.tableNode, [...(byOwner.get(s.tableNode) ?? []), s.sid]);
      for (const [node, sids] of byOwner) post(node, { t: 'resync', sids });
      const owners = [...byOwner].filter(([, sids]) => sids.length).map(([node]) => node);
      if (owners.length) log.info(`redis back: tables at ${owners.join(' ')} asked to resend what their players here missed`);
    }, RESYNC_AFTER_MS).unref();
  });

  // ---- this process owns the table -------------------------------------------------------

  function standIn(m) {
    const key = `${m.from}/${m.sid}`;
    let s = standIns.get(key);
    if (!s) {
      const room = socketRoom(m.sid);
      const send = (name, record) => (record === undefined ? io.to(room).emit(name) : io.to(room).emit(name, record));
      s = {
        sid: m.sid,
        key,
        remote: m.from,
        remoteEpoch: m.epoch,
        address: m.address,
        account: null,
        dropped: 0,
        emit: (name, record) => send(name, record === undefined || !stampEvents ? record : stamped(record)),
        refuse: (event, reason, message) => send('Refused', { Event: event, Reason: reason, Message: message }),
        disconnect() {},
        joinAccount() {},
      };
      standIns.set(key, s);
    }
    s.account = m.account;
    return s;
  }

  /** Runs fn in the stand-in's queue, after the requests it is handling. */
  function queued(s, fn) {
    s.pending = (s.pending ?? Promise.resolve()).then(fn).catch((e) => log.error(`stand-in ${s.key}: ${e?.stack ?? e}`));
    return s.pending;
  }

  function goneSocket(s) {
    standIns.delete(s.key);
    return queued(s, () => table.leaveAll(s, 'disconnected'));
  }

  const answer = (m) => post(m.from, { t: 'ack', id: m.id });

  function onMessage(m) {
    if (!m || typeof m !== 'object') return;
    if (m.t === 'ack') {
      const c = calls.get(m.id);
      if (!c) return;
      calls.delete(m.id);
      clearTimeout(c.timer);
      c.resolve();
      return;
    }
    const key = `${m.from}/${m.sid}`;
    if (m.t === 'req') {
      const s = standIn(m);
      Promise.resolve(dispatch(s, m.name, m.record)).finally(() => answer(m));
    } else if (m.t === 'leave') {
      const s = standIns.get(key);
      if (!s) return m.id && answer(m);
      if (m.reason === 'disconnected') return goneSocket(s);
      queued(s, async () => {
        const me = s.account.id;
        const room = lobby.seatedRoom(me);
        if (!m.ownSeatOnly || !room || room.mayMove(me, s)) await table.leaveAll(s, m.reason)?.settled();
      }).finally(() => m.id && answer(m));
    } else if (m.t === 'resync' && Array.isArray(m.sids)) {
      const live = new Set(m.sids);
      for (const s of [...standIns.values()]) {
        if (s.remote !== m.from) continue;
        if (!live.has(s.sid)) {
          goneSocket(s);
          continue;
        }
        queued(s, () => {
          const room = lobby.seatedRoom(s.account.id);
          if (room?.seatedOn(s.account.id, s)) room.resync(s.account.id);
        });
      }
    }
  }
  bus.onMessage(onMessage);

  // The process holding a stand-in's socket was found gone: the socket went with it, and the
  // seat is held for the grace time as for any dropped socket.
  registry.onNodes(() => {
    for (const s of [...standIns.values()]) {
      if (!registry.gone(s.remote, s.remoteEpoch)) continue;
      log.info(`stand-in ${s.key}: its process ${s.remote} is gone; its socket counts as dropped`);
      goneSocket(s);
    }
  });

  return {
    /** Whether this session is a stand-in for a socket of another process. */
    isStandIn: (session) => !!session.remote,
    target,
    forward,
    leftBy,
    stop() {
      for (const c of calls.values()) clearTimeout(c.timer);
      calls.clear();
    },
  };
}

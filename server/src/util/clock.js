// Time sources. Rooms, bots and throttles take a scheduler so tests step time by hand.

/**
 * The real scheduler on Node's timers. A callback that throws is reported to onError instead
 * of ending the process: one table's fault must not take every other table down.
 */
export function realScheduler({ onError = (e) => console.error(e) } = {}) {
  return {
    now: () => Date.now(),
    setTimeout: (fn, ms) =>
      setTimeout(() => {
        try {
          fn();
        } catch (e) {
          onError(e);
        }
      }, ms),
    clearTimeout: (h) => clearTimeout(h),
  };
}

/**
 * A manual scheduler: nothing runs until advance(ms) is called; timers fire in due-time order
 * (ties in the order they were set), and timers set while advancing run if they fall due.
 */
export function manualScheduler(start = 0) {
  let t = start;
  let seq = 0;
  const timers = new Map();
  const sched = {
    now: () => t,
    setTimeout(fn, ms) {
      const id = ++seq;
      timers.set(id, { at: t + Math.max(0, ms | 0), fn, seq: id });
      return id;
    },
    clearTimeout(id) {
      timers.delete(id);
    },
    /** Advances time by ms, running every timer that falls due. */
    advance(ms) {
      const end = t + ms;
      for (;;) {
        let due = null;
        for (const tm of timers.values()) {
          if (tm.at <= end && (!due || tm.at < due.at || (tm.at === due.at && tm.seq < due.seq))) due = tm;
        }
        if (!due) break;
        timers.delete(due.seq);
        t = Math.max(t, due.at);
        due.fn();
      }
      t = end;
    },
    /** Runs timers until none is left or limit ms have passed; returns the time advanced. */
    runAll(limit = 3_600_000) {
      const begin = t;
      while (timers.size && t - begin < limit) {
        const next = Math.min(...[...timers.values()].map((x) => x.at));
        sched.advance(Math.max(0, next - t));
      }
      return t - begin;
    },
    pending: () => timers.size,
  };
  return sched;
}

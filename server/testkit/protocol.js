// The protocol as the client's catalogue lists it (docs/protocol.json, generated with
// docs/protocol.md by felt_protocol_doc), and a watch over everything the server sends in a
// test run: an event the client does not list, or a field its record does not name, is a
// fault of the server or of the catalogue.

import { readFileSync } from 'node:fs';
import { Socket } from 'socket.io';

export const PROTOCOL = JSON.parse(readFileSync(new URL('../../docs/protocol.json', import.meta.url), 'utf8'));

const received = new Map(PROTOCOL.received.map((e) => [e.event, e]));
const DECIMAL = /^-?\d+$/;
// What a value of each field type may be on the wire, as the client reads it: a number
// field takes a decimal text too, a text field a number, and null leaves text unfilled.
const FITS = {
  text: (v) => v === null || typeof v === 'string' || Number.isFinite(v),
  int32: (v) => Number.isInteger(v) || (typeof v === 'string' && DECIMAL.test(v)),
  int64: (v) => Number.isInteger(v) || (typeof v === 'string' && DECIMAL.test(v)),
  bool: (v) => typeof v === 'boolean',
  'int32 array': (v) => v === null || (Array.isArray(v) && v.every((x) => Number.isInteger(x))),
};
// Every record of a server run with --stamp-events carries it for measuring; clients ignore it.
const STAMP = 'SentAtUs';

/** What is wrong with the server sending `name` with `args`, by the list: [] when nothing. */
export function protocolFaults(name, args) {
  const event = received.get(name);
  if (!event) return [`"${name}" is not an event the client lists`];
  const record = args[0];
  if (event.record === null) {
    const empty = record === undefined || (record && typeof record === 'object' && Object.keys(record).length === 0);
    return empty ? [] : [`"${name}" carries a record where the list has none`];
  }
  if (record === null || typeof record !== 'object' || Array.isArray(record)) return [`"${name}" without a record object`];
  const fields = new Map(PROTOCOL.records[event.record].map((f) => [f.field, f.type]));
  const faults = [];
  for (const [key, value] of Object.entries(record)) {
    if (key === STAMP) continue;
    const type = fields.get(key);
    if (!type) faults.push(`"${name}" field ${key} is not in ${event.record}`);
    else if (!FITS[type](value)) faults.push(`"${name}" field ${key} is ${JSON.stringify(value)?.slice(0, 40)}, not ${type}`);
  }
  return faults;
}

let watched = null;

/**
 * Wraps what socket.io sends (a socket's emit and a room's) once per process; returns the
 * faults seen since the last take(), each once with how often it came.
 */
export function watchServerEmits(io) {
  if (!watched) {
    watched = new Map();
    const note = (name, args) => {
      for (const f of protocolFaults(name, args)) watched.set(f, (watched.get(f) ?? 0) + 1);
    };
    for (const proto of [Socket.prototype, Object.getPrototypeOf(io.to('protocol-watch'))]) {
      const emit = proto.emit;
      proto.emit = function (name, ...args) {
        note(name, args);
        return emit.call(this, name, ...args);
      };
    }
  }
  return {
    take() {
      const seen = [...watched].map(([f, n]) => (n > 1 ? `${f} (${n} times)` : f));
      watched.clear();
      return seen;
    },
  };
}

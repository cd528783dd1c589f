// Reading request records. Each reader takes the record, a key and limits, and either
// returns a clean value or throws RequestError with a reason for the log.

export class RequestError extends Error {}

/**
 * A refusal the player is told about: besides the log line, the socket gets "Refused" with
 * a stable `Reason` code and a `Message` the client can show.
 */
export class RefusedError extends RequestError {
  constructor(reason, display, detail = display) {
    super(detail);
    this.reason = reason;
    this.display = display;
  }
}

/** A credit, transfer, reward or purchase that would take a balance past the chip ceiling. */
export class CeilingError extends RefusedError {
  constructor(detail) {
    super('chip-ceiling', 'Your balance has reached the most chips an account can hold.', detail);
  }
}

const DIGITS = /^(0|[1-9][0-9]{0,17})$/;

function raw(rec, key) {
  return Object.hasOwn(rec, key) ? rec[key] : undefined;
}

// Top-level keys of a record whose JSON number was written with a sign, a fraction or an
// exponent ("1e3", "-0", "5.0"): JSON.parse keeps only the value, so the notation is noted
// while the text is still at hand.
const looseNumbers = new WeakMap();
const TOKEN = /"(?:[^"\\]|\\.)*"|[{}[\]:,]|[-+0-9.eE]+|true|false|null/g;
const PLAIN = /^(0|[1-9][0-9]*)$/;

/** Notes the loosely written numbers of `record`, parsed from the valid JSON `text`. */
export function noteNumberNotation(record, text) {
  let depth = 0;
  let expectKey = false;
  let key = null;
  let loose = null;
  for (const [tok] of text.matchAll(TOKEN)) {
    const c = tok[0];
    if (c === '{' || c === '[') {
      depth++;
      expectKey = depth === 1;
    } else if (c === '}' || c === ']') depth--;
    else if (depth !== 1 || c === ':') continue;
    else if (c === ',') expectKey = true;
    else if (expectKey) {
      key = JSON.parse(tok);
      expectKey = false;
    } else if (!PLAIN.test(tok) && c !== '"' && c !== 't' && c !== 'f' && c !== 'n') (loose ??= new Set()).add(key);
  }
  if (loose) looseNumbers.set(record, loose);
}

function plainNumber(rec, key, v) {
  if (looseNumbers.get(rec)?.has(key)) throw new RequestError(`${key} is not a whole number`);
  return v;
}

/** A text field: a JSON string of 0..max characters (UTF-16 units); null/absent → fallback. */
export function text(rec, key, { max = 256, min = 0, fallback } = {}) {
  const v = raw(rec, key);
  if (v === undefined || v === null) {
    if (fallback !== undefined) return fallback;
    throw new RequestError(`${key} missing`);
  }
  if (typeof v !== 'string') throw new RequestError(`${key} is not text`);
  if (v.length > max) throw new RequestError(`${key} longer than ${max}`);
  if (v.length < min) throw new RequestError(`${key} shorter than ${min}`);
  return v;
}

/**
 * A whole number sent as decimal text ("12") or, leniently, as a JSON integer.
 * Signs, fractions, exponents, spaces and values beyond `max` are refused.
 */
export function wholeNumber(rec, key, { min = 0, max = Number.MAX_SAFE_INTEGER } = {}) {
  const v = raw(rec, key);
  let n;
  if (typeof v === 'string') {
    if (!DIGITS.test(v)) throw new RequestError(`${key} is not a whole number`);
    n = Number(v);
  } else if (typeof v === 'number') {
    n = plainNumber(rec, key, v);
  } else {
    throw new RequestError(`${key} missing or not a number`);
  }
  if (!Number.isSafeInteger(n) || n < min || n > max) throw new RequestError(`${key} out of range`);
  return n;
}

export const INT32_MAX = 2147483647;

/** Like wholeNumber but a JSON number only (the fields the client sends as numbers). */
export function jsonInteger(rec, key, { min = 0, max = Number.MAX_SAFE_INTEGER } = {}) {
  const v = raw(rec, key);
  if (typeof v !== 'number' || !Number.isSafeInteger(v) || v < min || v > max) throw new RequestError(`${key} is not a whole number in range`);
  return plainNumber(rec, key, v);
}

/** An e-mail address as the server accepts it: one at sign not first, no spaces, ≤ 254. */
export function email(rec, key) {
  const v = text(rec, key, { max: 254, min: 3 });
  const at = v.indexOf('@');
  if (at <= 0 || at !== v.lastIndexOf('@') || at === v.length - 1 || /[\s<>"(),;:\\[\]]/.test(v) || /[\u0000-\u001f\u007f]/.test(v)) {
    throw new RequestError(`${key} is not an e-mail address`);
  }
  return v;
}

const REQUEST_ID = /^[A-Za-z0-9_-]{1,64}$/;

/**
 * The optional `RequestId` of a request that moves chips: 1 to 64 letters, digits, "-" or
 * "_", or null when absent.
 */
export function requestId(rec) {
  const v = raw(rec, 'RequestId');
  if (v === undefined || v === null) return null;
  if (typeof v !== 'string' || !REQUEST_ID.test(v)) throw new RequestError('RequestId is not 1 to 64 letters, digits, "-" or "_"');
  return v;
}

// A UTF-16 surrogate without its other half: no character at all, which a store would keep as
// replacement characters.
const LONE_SURROGATE = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/;
const CONTROL = /[\u0000-\u001f\u007f-\u009f\u2028\u2029]/;
// What turns the text around it (direction marks, embeddings, overrides, isolates).
const BIDI = /[\u061c\u200e\u200f\u202a-\u202e\u2066-\u2069]/;
// Drawn as nothing: format characters other than the joiners and variation selectors emoji
// need, and the blank letters that stand in for a visible one.
const INVISIBLE = /[\u00ad\u034f\u115f\u1160\u17b4\u17b5\u180b-\u180f\u200b\u2060-\u2064\u206a-\u206f\u2800\u3164\ufeff\uffa0\u{1d173}-\u{1d17a}\u{e0000}-\u{e007f}]/u;
const VISIBLE = /[\p{L}\p{N}\p{P}\p{S}]/u;

/** Characters (code points) of a text, as a player counts them. */
export const characters = (v) => [...v].length;

/**
 * Player text (a chat line): whole characters only, taken in NFC, at most `max` characters
 * of them, no control characters but the tab and line breaks. Returns the normalised text.
 */
export function playerText(value, { max }) {
  if (typeof value !== 'string') throw new RequestError('text is not text');
  if (LONE_SURROGATE.test(value)) throw new RequestError('text has a lone surrogate');
  const v = value.normalize('NFC');
  if (characters(v) > max) throw new RequestError(`text longer than ${max} characters`);
  if (/[\u0000-\u0008\u000b-\u001f\u007f]/.test(v)) throw new RequestError('text has control characters');
  return v;
}

/**
 * A display name: 1..120 characters (code points, after NFC) once trimmed; no control,
 * direction or invisible characters, and at least one visible one.
 */
export function displayName(value) {
  if (typeof value !== 'string') throw new RequestError('name is not text');
  if (LONE_SURROGATE.test(value)) throw new RequestError('name has a lone surrogate');
  const v = value.normalize('NFC').trim();
  const n = characters(v);
  if (n < 1 || n > 120) throw new RequestError('name must have 1 to 120 characters');
  if (CONTROL.test(v)) throw new RequestError('name has control characters');
  if (BIDI.test(v)) throw new RequestError('name has direction controls');
  if (INVISIBLE.test(v)) throw new RequestError('name has invisible characters');
  if (!VISIBLE.test(v)) throw new RequestError('name has no visible character');
  return v;
}

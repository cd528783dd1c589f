// Table talk: quick phrases, emotes and short free text that a seated player sends to the
// table, relayed to the people seated at that table only. Bots join in now and then.

import { readFileSync } from 'node:fs';
import { text, wholeNumber, RequestError, RefusedError } from '../util/validate.js';
import { createRateLimiter } from '../net/transport.js';

/** The phrases and emotes, one list shared with the client (which holds it equal by a test). */
export const TALK = JSON.parse(readFileSync(new URL('./table_talk.json', import.meta.url), 'utf8'));
export const MAX_TALK_CHARS = TALK.maxTextChars;
// Lines one account may send: a burst of three, then one every four seconds.
export const TALK_RATE = { ratePerSecond: 0.25, burst: 3 };
// A pot of this many big blinds is big enough for a bot to say so.
export const BIG_POT_BLINDS = 20;

const CODES = new Set([...TALK.phrases, ...TALK.emotes].map((p) => p.code));

// Characters a line may not hold: C0 and C1 controls and DEL, the line and paragraph
// separators, every bidirectional mark, embedding, override and isolate (they could turn the
// rest of a line round on other players' screens), the byte-order mark and noncharacters.
const FORBIDDEN = /[\u0000-\u001f\u007f-\u009f\u061c\u200e\u200f\u2028-\u202e\u2066-\u2069\ufeff\ufffe\uffff]/;
// A UTF-16 surrogate without its partner is no character at all.
const LONE_SURROGATE = /[\ud800-\udbff](?![\udc00-\udfff])|(?<![\ud800-\udbff])[\udc00-\udfff]/;

/**
 * The free text of a line, trimmed; throws RefusedError when it is empty, too long or holds a
 * character a plain line may not hold.
 */
export function talkText(value) {
  const v = value.trim();
  if (FORBIDDEN.test(v) || LONE_SURROGATE.test(v)) {
    throw new RefusedError('talk-invalid', 'That message has characters the table does not show.', 'Line has control or direction characters');
  }
  const chars = [...v].length;
  if (chars < 1) throw new RefusedError('talk-invalid', 'That message is empty.', 'Line is empty');
  if (chars > MAX_TALK_CHARS) {
    throw new RefusedError('talk-length', `A table message holds at most ${MAX_TALK_CHARS} characters.`, `Line longer than ${MAX_TALK_CHARS}`);
  }
  return v;
}

export function createTableTalk({ lobby, scheduler, rng, log, rate = TALK_RATE }) {
  const now = () => scheduler.now();
  const senders = new Map(); // account id → rate limiter of its lines
  const lastWinners = new WeakMap(); // room → the seats that won its last hand

  function allowLine(id) {
    let limiter = senders.get(id);
    if (!limiter) {
      limiter = createRateLimiter({ ...rate, now });
      senders.set(id, limiter);
    }
    return limiter.take();
  }

  /** Tells everyone seated at `room` that seat `o` said something. */
  function relay(room, o, phrase, line) {
    room.presenter.broadcast('TableTalk', { Seat: o.seat, Id: o.id, Name: o.name, Phrase: phrase, Line: line });
  }

  /** A bot at `room` says `phrase` after a moment, if it still sits there then. */
  function botSays(room, bot, phrase) {
    scheduler.setTimeout(() => {
      if (!room.closed && room.occupantAt(bot.seat) === bot) relay(room, bot, phrase, null);
    }, rng.range(1200, 3500));
  }

  // Bots answer now and then: a greeting with a greeting, praise of their win with thanks.
  function botsHear(room, from, phrase) {
    const bots = room.bots();
    if (!bots.length) return;
    if (phrase === 'hello' || phrase === 'good-luck') {
      if (rng.chance(0.4)) botSays(room, rng.pick(bots), phrase);
    } else if (phrase === 'nice-hand' || phrase === 'well-played') {
      const winner = bots.find((b) => lastWinners.get(room)?.has(b.seat));
      if (winner && rng.chance(0.6)) botSays(room, winner, 'thanks');
    }
  }

  const handlers = {
    TableTalk(session, rec) {
      const me = session.account.id;
      const roomId = wholeNumber(rec, 'Room', { min: 1, max: 2147483647 });
      const room = lobby.seatedRoom(me);
      if (!room || room.id !== roomId) throw new RequestError(`not seated in room ${roomId}`);
      const o = room.occupantAt(room.seatOf(me));
      const phrase = text(rec, 'Phrase', { max: 32, fallback: null });
      // Four UTF-16 units per character at most: anything longer is refused unread.
      const raw = text(rec, 'Line', { max: MAX_TALK_CHARS * 4, fallback: null });
      if ((phrase === null) === (raw === null)) throw new RequestError('exactly one of Phrase and Line');
      if (phrase !== null && !CODES.has(phrase)) throw new RefusedError('talk-invalid', 'That phrase is not one the table knows.', `unknown phrase ${phrase}`);
      const line = raw === null ? null : talkText(raw);
      if (!allowLine(me)) throw new RefusedError('talk-rate', 'You are talking too fast. Please wait a moment.', 'more lines than the talk rate allows');
      relay(room, o, phrase, line);
      if (phrase !== null) botsHear(room, o, phrase);
    },
  };

  /**
   * A hand was booked (`state` is the engine's final state): the table remembers who won, and
   * after a big pot a bot that lost it may praise the winner.
   */
  function handEnded(room, state) {
    const parts = room.hand?.participants;
    if (!parts) return;
    const winners = state.players.filter((p) => p.stack > (parts.get(p.seat)?.startStack ?? p.stack));
    const seats = new Set(winners.map((p) => p.seat));
    lastWinners.set(room, seats);
    const won = winners.reduce((sum, p) => sum + p.stack - parts.get(p.seat).startStack, 0);
    if (won < BIG_POT_BLINDS * room.bigBlind) return;
    const losers = room.bots().filter((b) => parts.get(b.seat)?.id === b.id && !seats.has(b.seat));
    if (losers.length && rng.chance(0.5)) botSays(room, rng.pick(losers), 'nice-hand');
  }

  return { handlers, handEnded };
}

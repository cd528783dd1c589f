// Cards as the client numbers them: value v in 0..51, suit v / 13 (clubs, diamonds, hearts,
// spades), rank v % 13 (ace, king, queen, jack, ten, nine, ... down to two).

export const SUITS = ['c', 'd', 'h', 's'];
// Rank index 0 is the ace, 1 the king, ..., 12 the two.
export const RANK_CHARS = ['A', 'K', 'Q', 'J', 'T', '9', '8', '7', '6', '5', '4', '3', '2'];

export function isCard(v) {
  return Number.isInteger(v) && v >= 0 && v < 52;
}

export function suitOf(v) {
  return Math.floor(v / 13);
}

/** Rank strength 2..14 (ace high). */
export function rankValue(v) {
  const r = v % 13;
  return r === 0 ? 14 : 14 - r;
}

/** Short text such as "Ah", "Tc". */
export function cardText(v) {
  if (!isCard(v)) throw new RangeError(`not a card: ${v}`);
  return RANK_CHARS[v % 13] + SUITS[suitOf(v)];
}

/** Parses "Ah", "10h", "Th" back to a value. */
export function parseCard(text) {
  const m = /^(10|[2-9TJQKA])([cdhs])$/i.exec(String(text).trim());
  if (!m) throw new RangeError(`not a card: ${text}`);
  const rank = m[1] === '10' ? 'T' : m[1].toUpperCase();
  return SUITS.indexOf(m[2].toLowerCase()) * 13 + RANK_CHARS.indexOf(rank);
}

/** A fresh deck shuffled with Fisher-Yates on the given random source. */
export function shuffledDeck(rng) {
  const deck = Array.from({ length: 52 }, (_, i) => i);
  for (let i = 51; i > 0; i--) {
    const j = rng.int(i + 1);
    [deck[i], deck[j]] = [deck[j], deck[i]];
  }
  return deck;
}

// Hand evaluation: pokersolver does the ranking; this wrapper makes sure it is only ever
// given what it reads correctly (distinct cards 0..51 written with "T" for ten) and
// turns its answer into our own result.

import pokersolver from 'pokersolver';
import { cardText, isCard } from './cards.js';

const { Hand } = pokersolver;

// pokersolver's rank numbers, 1 (high card) to 9 (straight flush); a royal flush is rank 9 too.
export const CATEGORY_NAMES = {
  1: 'High Card',
  2: 'Pair',
  3: 'Two Pair',
  4: 'Three of a Kind',
  5: 'Straight',
  6: 'Flush',
  7: 'Full House',
  8: 'Four of a Kind',
  9: 'Straight Flush',
};

function validate(cards) {
  if (!Array.isArray(cards) || cards.length < 5 || cards.length > 7) {
    throw new RangeError(`a hand needs 5 to 7 cards, got ${Array.isArray(cards) ? cards.length : typeof cards}`);
  }
  const seen = new Set();
  for (const c of cards) {
    if (!isCard(c)) throw new RangeError(`not a card: ${c}`);
    if (seen.has(c)) throw new RangeError(`duplicate card: ${cardText(c)}`);
    seen.add(c);
  }
}

/**
 * Evaluates the best five-card hand of 5 to 7 cards.
 * Returns { category 1..9, name, description, solved } where solved is opaque and only
 * used by compareHands / bestHands.
 */
export function evaluate(cards) {
  validate(cards);
  const solved = Hand.solve(cards.map(cardText));
  const category = solved.rank;
  if (!(category >= 1 && category <= 9)) throw new Error(`evaluator returned rank ${category}`);
  const royal = category === 9 && /royal/i.test(solved.descr);
  return {
    category,
    name: royal ? 'Royal Flush' : CATEGORY_NAMES[category],
    description: solved.descr,
    solved,
  };
}

/** Indexes of the best of several evaluated hands (more than one on a tie). */
export function bestHands(evaluated) {
  if (evaluated.length === 0) return [];
  const winners = Hand.winners(evaluated.map((e) => e.solved));
  const out = [];
  evaluated.forEach((e, i) => {
    if (winners.includes(e.solved)) out.push(i);
  });
  return out;
}

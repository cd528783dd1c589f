// The Sit & Go's rules as data and pure functions: the blind schedule, the prizes, and the
// places of players who are out. The table driver asks these; nothing here keeps state.

export const SIT_AND_GO = Object.freeze({
  seats: 5,
  buyIn: 10_000_000, // account chips, taken once when the tournament starts
  stack: 1500, // tournament chips every entrant starts with
  handsPerLevel: 5, // the blinds rise after every fifth hand
  // Small and big blind per level; past the last level both double each level.
  levels: Object.freeze([
    [10, 20], [15, 30], [25, 50], [50, 100], [75, 150], [100, 200], [150, 300],
    [200, 400], [300, 600], [400, 800], [600, 1200], [800, 1600], [1000, 2000],
  ]),
  // Percent of the five buy-ins (bots' seats count as entrants) for first and second place.
  prizeShares: Object.freeze([70, 30]),
});

function blindsOfLevel(index, rules) {
  const last = rules.levels.length - 1;
  if (index <= last) return rules.levels[index];
  const [sb, bb] = rules.levels[last];
  const f = 2 ** (index - last);
  return [sb * f, bb * f];
}

/**
 * The blinds of hand `handNumber` (1 for the first): its level (1 for the first), the blinds,
 * those of the next level and how many hands are left at this level, this one included.
 */
export function levelOf(handNumber, rules = SIT_AND_GO) {
  const index = Math.floor((Math.max(1, handNumber) - 1) / rules.handsPerLevel);
  const [smallBlind, bigBlind] = blindsOfLevel(index, rules);
  const [nextSmallBlind, nextBigBlind] = blindsOfLevel(index + 1, rules);
  const handsLeft = rules.handsPerLevel - ((Math.max(1, handNumber) - 1) % rules.handsPerLevel);
  return { level: index + 1, smallBlind, bigBlind, nextSmallBlind, nextBigBlind, handsLeft };
}

/** Prize per place, first place first; they add up to the buy-ins exactly (odd chips to first). */
export function prizes(rules = SIT_AND_GO) {
  const pool = rules.buyIn * rules.seats;
  const rest = rules.prizeShares.slice(1).map((pct) => Math.floor((pool * pct) / 100));
  return [pool - rest.reduce((a, b) => a + b, 0), ...rest];
}

/**
 * Places the players who went out in one hand. `out`: [{ seat, startStack }] (their stacks
 * when the hand began); `stillIn`: how many players have chips after it. The bigger stack at
 * the start of the hand places higher; players who started it level share their places and
 * split those places' prizes equally (odd chips one each from the lowest seat). Returns
 * [{ seat, place, prize, shared }] best place first, `place` the best of the places shared.
 */
export function placeOut(out, stillIn, prizeList = prizes()) {
  const sorted = [...out].sort((a, b) => b.startStack - a.startStack || a.seat - b.seat);
  const placed = [];
  let next = stillIn + 1;
  for (let i = 0; i < sorted.length; ) {
    let j = i;
    while (j < sorted.length && sorted[j].startStack === sorted[i].startStack) j++;
    const group = sorted.slice(i, j).sort((a, b) => a.seat - b.seat);
    let pot = 0;
    for (let p = next; p < next + group.length; p++) pot += prizeList[p - 1] ?? 0;
    const each = Math.floor(pot / group.length);
    let odd = pot - each * group.length;
    for (const g of group) {
      placed.push({ seat: g.seat, place: next, prize: each + (odd-- > 0 ? 1 : 0), shared: group.length });
    }
    next += group.length;
    i = j;
  }
  return placed;
}

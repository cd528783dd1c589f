// Booking a hand on the players' balances: each person once per hand, at the end of the hand,
// or at once for one who leaves mid-hand (what they left in the pot is lost then).

// Each booking returns the promise of its end (it never rejects: a failure is logged).
function book(part, result, bank, log) {
  if (part.kind !== 'human' || part.settled) return Promise.resolve();
  part.settled = true;
  // Stacks are balances and an account sits at one table, so a loss can never exceed the
  // balance: if it does, chips were counted twice somewhere, and the booking is refused.
  return bank.settle(part.id, result, part.table).then(
    async (booked) => {
      if (!booked) log.error(`settle refused: account ${part.id} loses ${-result.delta} chips with a balance of ${await bank.balance(part.id)}`);
    },
    (e) => log.error(`settle failed: account ${part.id}, ${result.delta} chips: ${e?.message ?? e}`),
  );
}

/** A participant leaves mid-hand: their stack as it stands now is booked. */
export function bookLeaver(hand, seat, state, bank, log) {
  const part = hand.participants.get(seat);
  const p = state.players.find((x) => x.seat === seat);
  return part && p ? book(part, { delta: p.stack - part.startStack, won: false, potWon: 0 }, bank, log) : Promise.resolve();
}

/** The hand is over: every participant not yet booked is, with what they won, in one transaction. */
export function bookHand(hand, state, bank, log) {
  const won = new Map();
  for (const pot of state.result.pots) for (const w of pot.winners) won.set(w.seat, (won.get(w.seat) ?? 0) + w.amount);
  const results = [];
  let table = null;
  for (const p of state.players) {
    const part = hand.participants.get(p.seat);
    if (part.kind !== 'human' || part.settled) continue;
    part.settled = true;
    table = part.table;
    results.push({ id: part.id, result: { delta: p.stack - part.startStack, won: won.has(p.seat), potWon: won.get(p.seat) ?? 0 } });
  }
  if (!results.length) return Promise.resolve();
  return bank.settleHand(table, hand.number, results).then(
    async (booked) => {
      for (const { id, result } of results) {
        // Stacks are balances and an account sits at one table: a loss beyond the balance means
        // chips were counted twice somewhere, and it is refused.
        if (booked.get(id) === false) log.error(`settle refused: account ${id} loses ${-result.delta} chips with a balance of ${await bank.balance(id)}`);
      }
    },
    (e) => log.error(`settle failed: hand ${hand.number} of room ${table}, accounts ${results.map((r) => r.id).join(' ')}: ${e?.message ?? e}`),
  );
}

// How long the table waits between steps, in milliseconds. The client animates each step
// (one second before dealing plus two for the deal, about 1.8 s per board card, four seconds
// per winner in the win presentation), so the server leaves it that time before the next turn.

export const DEFAULT_PACE = {
  deal: 3500, // "PassCard" → first turn
  afterAction: 500, // an action → the next turn
  board: 2200, // "CenterCardOpen" → next turn or card
  beforeWin: 900, // last action or card → "WIN"
  faceUp: 1500, // the hands turned up once no more betting can happen → the next board card
  perShare: 4000, // per "ChipsShare" in the win presentation
  resetMargin: 1200, // after the presentation → "Reset"
  betweenHands: 1500, // "Reset" → next hand
  turn: 11000, // time a player has to act (the client's ring shows at most 10 s)
  turnShown: 10, // "CurrPlay" Timer, in seconds: the turn less TURN_MARGIN_MS
  reservation: 30000, // a seat held between "CheckSeatRoom" and "PlayerJoin"
  seatGrace: 60000, // a seat held for a player whose socket dropped, until they join again
  // Once per hand per player, after the turn time runs out (0: none). Twenty seconds: at a
  // casual table a newcomer still reading the table should not be folded by the clock.
  timeBank: 20000,
  timeBankShown: 20, // "CurrPlay" TimeBank, in seconds
  botThinkMin: 800, // a bot never acts quicker than a person could
  botThinkMedian: 1800,
  botThinkMax: 7000, // well within the turn time
  sitOutHands: 10, // hands a player may sit out before being stood up (0: never), not a wait
  sitAndGoFill: 20000, // a Sit & Go's first entrant → bots take the empty seats and it starts

};

// What the table gives a turn beyond the timer it shows: the network's share of the wait.
export const TURN_MARGIN_MS = 1000;

/** The "CurrPlay" Timer for a turn of `turnMs`: whole seconds, at least one. */
export const shownTurnSeconds = (turnMs) => Math.max(1, Math.round((turnMs - TURN_MARGIN_MS) / 1000));

/** A pace with every wait scaled (0 makes the table run as fast as events can be sent). */
export function scaledPace(scale, overrides = {}) {
  const p = { ...DEFAULT_PACE };
  // The grace for a dropped socket is about networks, not the clients' animations.
  for (const k of Object.keys(p)) if (k !== 'turnShown' && k !== 'timeBankShown' && k !== 'seatGrace' && k !== 'sitOutHands') p[k] = Math.round(p[k] * scale);
  return { ...p, ...overrides };
}

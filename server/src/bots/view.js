// What a bot sees of the hand when its turn opens: its own cards, the board, the amounts and
// its position. Built from the engine's state; the bot's decision (strategy.js) sees nothing else.

import { potTotal } from '../engine/hand.js';
import { SEATS } from '../rooms/seats.js';

export function botView(state, la, bigBlind) {
  const p = state.players.find((x) => x.seat === la.seat);
  const live = state.players.filter((x) => !x.folded);
  const order = live.map((x) => (x.seat - state.button + SEATS) % SEATS || SEATS);
  const mine = (la.seat - state.button + SEATS) % SEATS || SEATS;
  return {
    hole: p.hole,
    board: state.board,
    toCall: la.toCall,
    pot: potTotal(state),
    stack: la.stack,
    bet: la.bet,
    minRaise: la.minRaise,
    canRaise: la.canRaise,
    canCheck: la.canCheck,
    bigBlind,
    opponents: live.length - 1,
    lateness: order.filter((x) => x < mine).length / Math.max(1, live.length - 1),
  };
}

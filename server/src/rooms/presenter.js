// What a table tells its clients: turns the driver's moments and the engine's events into the
// wire records and sends each to the people it is for. Every table record is built here and
// only here; the driver decides when, this decides what and to whom.

const STRONG_HAND = 5; // straight or better earns a "HandReward" push
const HAND_CATEGORIES = ['High Card', 'Pair', 'Two Pair', 'Three of a Kind', 'Straight', 'Flush', 'Full House', 'Four of a Kind', 'Straight Flush', 'Royal Flush'];
const ACTION_EVENTS = { fold: 'FOLD', check: 'CHECK', call: 'BET', bet: 'BET', raise: 'RAISE', allin: 'ALLIN' };

export class Presenter {
  /** seats: the table's Seats; bigBlind: chips; turnShown: the "CurrPlay" timer in seconds. */
  constructor({ seats, bigBlind, turnShown }) {
    this.seats = seats;
    this.bigBlind = bigBlind;
    this.turnShown = turnShown;
  }

  /** Sends to one seated person; a player whose socket dropped is sent nothing. */
  send(occ, name, record) {
    if (occ?.kind === 'human' && occ.session) occ.session.emit(name, record);
  }

  /** Sends an event to every seated person, except the one on socket `except`. */
  broadcast(name, record, except = null) {
    for (const o of this.seats.humans()) if (o.session && o.session !== except) o.session.emit(name, record);
  }

  // ---- seats ---------------------------------------------------------------------------

  /** "PlayerJoin" for a seat in the hand (or between hands), "WatchPlayerJoin" for one waiting. */
  joinRecord(o, waiting) {
    return [waiting ? 'WatchPlayerJoin' : 'PlayerJoin', { Seat: o.seat, Avatar: o.avatar, Frame: o.frame, Name: o.name, Chips: o.stack, Wait: waiting ? 1 : 0, SitOut: o.sittingOut ? 1 : 0 }];
  }

  /** The person on `occ` learns its seat and everyone seated; waiting(o) tells who sits out the hand. */
  welcome(occ, waiting) {
    this.send(occ, 'YOU', { Seat: occ.seat, Wait: waiting(occ) ? 1 : 0, TotalPlayer: this.seats.occupants().length });
    for (const o of this.seats.occupants()) this.send(occ, ...this.joinRecord(o, waiting(o)));
  }

  /** A newcomer: welcomed, and the others learn of it. */
  joined(occ, waiting) {
    this.welcome(occ, waiting);
    this.broadcast(...this.joinRecord(occ, waiting(occ)), occ.kind === 'human' ? occ.session : null);
  }

  /** The client empties every place after a hand: every seat is sent again before the blinds. */
  refill(waiting) {
    for (const o of this.seats.occupants()) this.broadcast(...this.joinRecord(o, waiting(o)));
  }

  left(occ) {
    this.broadcast('PlayerLeave', { Seat: occ.seat });
    this.send(occ, 'PlayerLeave', { Seat: occ.seat });
  }

  /** A seat sits out from the next hand on (1), or is back (0). */
  sitOut(occ) {
    this.broadcast('SitOut', { Seat: occ.seat, SitOut: occ.sittingOut ? 1 : 0 });
  }

  /** The player is stood up after sitting out `hands` hands; the "PlayerLeave" follows. */
  stoodUp(occ, hands) {
    this.send(occ, 'StandUp', { Seat: occ.seat, Reason: 'sat-out', Hands: hands });
  }

  noChips(occ) {
    this.send(occ, 'NoChipsRemove', {});
  }

  /** A player as a "PlayerDetails" / "PlayerDetailsSingle" row. */
  playerRow(o) {
    return { Status: 'yes', Name: o.name, Id: o.id, Chips: o.stack, Bot: o.kind === 'bot' ? 1 : 0, Avatar: o.avatar, Frame: o.frame ?? 0, Seat: o.seat };
  }

  // ---- the hand ------------------------------------------------------------------------

  startPlay(la) {
    return { CurrPlay: la.seat, MaxBet: la.toCall, Chips: la.stack, StartBetAmount: this.bigBlind, CurrBet: la.bet, MinRaise: la.minRaise };
  }

  /**
   * "CurrPlay": whose turn and its timer in seconds, then the seconds of time bank that follow
   * when the timer runs out (0: none left this hand).
   */
  currPlay(seat, timer, bank) {
    return { Timer: timer, CurrentSeat: seat, TimeBank: bank };
  }

  /** A turn opens: the table sees whose it is, the timer and the time bank behind it. */
  turn(la, bankSeconds) {
    this.broadcast('StartPlay', this.startPlay(la));
    this.broadcast('CurrPlay', this.currPlay(la.seat, this.turnShown, bankSeconds));
  }

  /**
   * The running hand as the table has seen it, to one player who took a seat over (after
   * "YOU" and the join sequence): their own cards, the board with the pot (preflop a
   * "CenterCardOpen" that opens no card carries the pot), every stack, the folds, and the
   * open turn with the seconds left. `turn`: { la, secondsLeft, bankSeconds } or null.
   */
  resume(occ, hand, turn) {
    const shown = this.shownOf(hand);
    if (!shown.dealt) return;
    // The dealer button and the blinds first, as the hand began.
    if (shown.blinds) this.send(occ, 'BlindBet', shown.blinds);
    this.passCardsTo(occ, hand);
    const pot = String(shown.pot);
    if (!shown.streets.length) this.send(occ, 'CenterCardOpen', { PotValue: pot, CenterCardValue: 0, Cards: '' });
    for (const st of shown.streets) this.send(occ, 'CenterCardOpen', { PotValue: pot, CenterCardValue: st.street, Cards: st.cards.join(',') });
    // Only seats still held by their player in this hand (a leaver's seat was given up).
    const dealtIn = (seat) => this.seats.at(seat) && hand.participants.get(seat)?.id === this.seats.at(seat).id;
    for (const [seat, stack] of shown.stacks) if (dealtIn(seat)) this.send(occ, 'ChipsUpdate', { Seat: seat, Chips: stack });
    for (const seat of shown.folded) if (dealtIn(seat)) this.send(occ, 'FOLD', { Seat: seat });
    for (const h of shown.faceUp) this.send(occ, 'RevealCards', { Seat: h.seat, Cards: h.cards.join(',') });
    if (turn) {
      this.send(occ, 'StartPlay', this.startPlay(turn.la));
      this.send(occ, 'CurrPlay', this.currPlay(turn.la.seat, turn.secondsLeft, turn.bankSeconds));
    }
  }

  /** The turn again, to one player whose request was refused. */
  reprompt(session, la) {
    session.emit('StartPlay', this.startPlay(la));
  }

  /**
   * The events the table shows as they come: blinds, posts, actions, refunds, board cards.
   * What has been shown is kept on the hand, so that a player taking a seat over mid-hand is
   * sent that and nothing the table has not seen yet.
   */
  engineEvent(ev, hand) {
    const shown = this.shownOf(hand);
    if (ev.type === 'post' || ev.type === 'action' || ev.type === 'refund') {
      shown.stacks.set(ev.seat, ev.stack);
      shown.pot += ev.type === 'post' ? ev.amount : ev.type === 'action' ? ev.added : -ev.amount;
      if (ev.type === 'action' && ev.action === 'fold') shown.folded.add(ev.seat);
    }
    if (ev.type === 'street') shown.streets.push(ev);
    switch (ev.type) {
      case 'blinds':
        shown.blinds = { SmallBlindseat: ev.sbSeat, BigBlindseat: ev.bbSeat, BetAmount: ev.bigBlind, DealerSeat: ev.dealer };
        return this.broadcast('BlindBet', shown.blinds);
      case 'post':
        return this.broadcast('ChipsUpdate', { Seat: ev.seat, Chips: ev.stack });
      case 'refund':
        // The uncalled part of a bet goes back to the stack; Bet is what stays on the felt.
        return this.broadcast('ChipsUpdate', { Seat: ev.seat, Chips: ev.stack, Returned: ev.amount, Bet: ev.bet });
      case 'action': {
        const rec =
          ev.action === 'fold' ? { Seat: ev.seat } : ev.action === 'check' ? { Seat: ev.seat, CurrBet: ev.bet } : { BetAmount: ev.bet, Seat: ev.seat, Chips: ev.stack };
        return this.broadcast(ACTION_EVENTS[ev.action], rec);
      }
      case 'street':
        return this.broadcast('CenterCardOpen', { PotValue: String(ev.pot), CenterCardValue: ev.street, Cards: ev.cards.join(','), Pots: ev.pots.join(',') });
      default:
        throw new Error(`no record for engine event ${ev.type}`);
    }
  }

  shownOf(hand) {
    hand.shown ??= { dealt: false, blinds: null, turn: null, pot: 0, stacks: new Map(), folded: new Set(), streets: [], faceUp: [] };
    return hand.shown;
  }

  /**
   * No more betting can happen while board cards are still to come: every hand still in is
   * shown to the table at once ("RevealCards", as at a showdown), before the board runs out.
   */
  faceUp(ev, hand) {
    this.shownOf(hand).faceUp = ev.hands;
    for (const h of ev.hands) this.broadcast('RevealCards', { Seat: h.seat, Cards: h.cards.join(',') });
  }

  /** "PassCard": 52 values in the client's layout, only the recipient's own two cards real. */
  passCards(hand) {
    this.shownOf(hand).dealt = true;
    for (const o of this.seats.humans()) this.passCardsTo(o, hand);
  }

  passCardsTo(o, hand) {
    const part = hand.participants.get(o.seat);
    const own = part && part.id === o.id ? o.seat : -1;
    const values = hand.state.deck.map((c, i) => (own >= 0 && (i === own || i === own + 5) ? String(c) : '-1'));
    this.send(o, 'PassCard', { Shuffle: values.join(',') });
  }

  /** The win: shown hands, each winner's share per pot, the losers shown; returns the share count. */
  award(hand, ev) {
    // The pot played for, every bet of the last street in it and uncalled bets returned, and
    // each pot apart (main pot first) as the shares below name them by their index.
    const total = ev.pots.reduce((sum, p) => sum + p.amount, 0);
    this.broadcast('WIN', { PotValue: String(total), Pots: ev.pots.map((p) => p.amount).join(',') });
    const reveals = hand.reveals ?? [];
    for (const r of reveals) this.broadcast('RevealCards', { Seat: r.seat, Cards: r.cards.join(',') });
    const wonBy = (seat) => ev.pots.reduce((s, p) => s + p.winners.filter((w) => w.seat === seat).reduce((a, w) => a + w.amount, 0), 0);
    const running = new Map(hand.state.players.map((p) => [p.seat, p.stack - wonBy(p.seat)]));
    let shares = 0;
    ev.pots.forEach((pot, i) => {
      for (const w of pot.winners) {
        running.set(w.seat, running.get(w.seat) + w.amount);
        const name = ev.showdown ? pot.handName : 'Winner';
        const desc = ev.showdown ? pot.description : 'Everyone else folded';
        this.broadcast(i === 0 ? 'ChipsShare' : 'ChipsShare2', {
          Seat: w.seat, WinValue: w.amount, Chips: running.get(w.seat), HandName: name, StrDes: desc, StrName: name, Bjp: 0, Jp: 0, Pot: i,
        });
        shares++;
      }
    });
    if (ev.showdown) {
      const winners = new Set(ev.pots.flatMap((p) => p.winners.map((w) => w.seat)));
      for (const r of reveals) if (!winners.has(r.seat)) this.broadcast('ChipsShareLoss', { Seat: r.seat });
      for (const r of reveals) {
        if (winners.has(r.seat) && HAND_CATEGORIES.indexOf(r.name) + 1 >= STRONG_HAND) this.send(this.seats.at(r.seat), 'HandReward', {});
      }
    }
    this.broadcast('StartWinShare', {});
    return shares;
  }

  reset() {
    this.broadcast('Reset', {});
  }
}

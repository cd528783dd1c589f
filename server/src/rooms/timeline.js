// The table's pace: what happens in a hand is played out one item after another, each followed
// by the wait the clients need to show it (the deal, a board card, the win presentation).

export class Timeline {
  /** play(item) sends an item and returns how long to wait before the next one. */
  constructor({ scheduler, play }) {
    this.sched = scheduler;
    this.play = play;
    this.items = [];
    this.timer = null;
    this.stepping = false;
  }

  /** True while items are being played or a wait runs. */
  get busy() {
    return this.stepping || this.timer !== null;
  }

  push(item) {
    this.items.push(item);
  }

  /** Plays what is queued unless a wait is already running (the next step plays it then). */
  run() {
    if (this.busy) return;
    this.step();
  }

  step() {
    this.timer = null;
    this.stepping = true;
    try {
      while (this.items.length) {
        const wait = this.play(this.items.shift());
        if (wait > 0) {
          this.timer = this.sched.setTimeout(() => this.step(), wait);
          return;
        }
      }
    } finally {
      this.stepping = false;
    }
  }

  stop() {
    if (this.timer) this.sched.clearTimeout(this.timer);
    this.timer = null;
    this.items = [];
  }
}

// A stand-in for the game's core in the browser (orbeline-core.js), for the
// viewer's own tests: it offers the core's interface over a replay file that
// is a JSON description of each position and frame, written by the test. It
// judges nothing; the real core's checks are tested with the real core.
'use strict';

// eslint-disable-next-line no-unused-vars
function OrbelineCore() {
  class Replay {
    constructor(text) {
      try {
        this.game = JSON.parse(text);
        this.why = this.game.problem || '';
      } catch (error) {
        this.game = { positions: [{ board: '0'.repeat(81), preview: '000', score: 0 }], moves: [] };
        this.why = 'it is no replay file';
      }
    }

    static open(bytes) { return new Replay(new TextDecoder().decode(bytes)); }
    problem() { return this.why; }
    mode() { return this.game.mode; }
    score() { return this.game.score; }
    moveCount() { return this.game.moves.length; }
    boardAfter(n) { return this.game.positions[n].board; }
    previewAfter(n) { return this.game.positions[n].preview; }
    scoreAfter(n) { return this.game.positions[n].score; }
    frameCount(n) { return this.game.moves[n - 1].length; }
    frame(n, k) { return Object.assign({}, this.game.moves[n - 1][k]); }
    delete() { this.game = null; }
  }
  return Promise.resolve({ Replay });
}

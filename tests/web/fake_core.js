// A stand-in for the game's core in the browser (orbeline-core.js), for the
// viewer's own tests and benchmark: it offers the core's interface over a
// replay file that is a line of JSON, {"mode", "score", "moves"}, and makes
// up a game of that many moves as the game's timers would show it: the
// selected ball blinks, travels along its row a square per 85 ms, and the
// preview's balls appear. It judges nothing; the real core's checks are
// tested with the real core.
'use strict';

// eslint-disable-next-line no-unused-vars
function OrbelineCore() {
  const kColours = ['red', 'green', 'blue', 'yellow', 'lblue', 'black', 'purple'];
  const rest = (code) => (code === '0' ? 'empty' : `${kColours[Number(code) - 1]}0005`);
  const framed = (code, frame) => `${kColours[Number(code) - 1]}${String(frame).padStart(4, '0')}`;

  function madeUp(moves, finalScore) {
    const board = Array(81).fill('0');
    board[0] = '1';
    board[40] = '3';
    board[80] = '4';
    let preview = '245';
    const positions = [{ board: board.join(''), preview, score: 0 }];
    const frames = [];
    const free = [];
    for (let s = 0; s < 81; ++s) if (s % 9 > 5) free.push(s);
    for (let number = 1; number <= moves; ++number) {
      const start = board.findIndex((code, s) => code !== '0' && s % 9 === 0);
      const colour = board[start];
      const shown = board.map(rest);
      let shownPreview = [...preview].map(rest);
      let score = positions[number - 1].score;
      const move = [];
      const frame = (at) => move.push({ atMs: at, squares: shown.join(' '), preview: shownPreview.join(' '), score });
      [6, 7, 8].forEach((picture, k) => { shown[start] = framed(colour, picture); frame(150 * k); });
      for (let step = 1; step <= 4; ++step) {
        shown[start + step - 1] = 'empty';
        shown[start + step] = framed(colour, 8);
        frame(450 + 85 * (step - 1));
      }
      shown[start + 4] = rest(colour);
      board[start] = '0';
      board[start + 4] = colour;
      const dropped = [0, 1, 2].map((k) => free[(3 * (number - 1) + k) % free.length]);
      const next = [number, number + 3, number + 5].map((k) => String((k % 7) + 1)).join('');
      shownPreview = [...next].map(rest);
      for (let tick = 0; tick < 6; ++tick) {
        dropped.forEach((square, k) => { shown[square] = framed(preview[k], tick); });
        frame(705 + 150 * (tick + 1));
      }
      dropped.forEach((square, k) => { board[square] = preview[k]; });
      board[(number * 9) % 81 || 9] = colour;
      score = number === moves ? finalScore : score + number;
      frame(705 + 150 * 7);
      preview = next;
      positions.push({ board: board.join(''), preview, score });
      frames.push(move);
    }
    return { positions, frames };
  }

  class Replay {
    constructor(text) {
      try {
        this.file = JSON.parse(text);
        this.game = madeUp(this.file.moves, this.file.score);
        this.why = '';
      } catch (error) {
        this.file = { mode: 'regular', score: 0 };
        this.game = madeUp(0, 0);
        this.why = 'it is no replay file';
      }
    }

    static open(bytes) { return new Replay(new TextDecoder().decode(bytes)); }
    problem() { return this.why; }
    mode() { return this.file.mode; }
    score() { return this.file.score; }
    moveCount() { return this.game.frames.length; }
    boardAfter(n) { return this.game.positions[n].board; }
    previewAfter(n) { return this.game.positions[n].preview; }
    scoreAfter(n) { return this.game.positions[n].score; }
    frameCount(n) { return this.game.frames[n - 1].length; }
    frame(n, k) { return Object.assign({}, this.game.frames[n - 1][k]); }
    delete() { this.game = null; }
  }
  return Promise.resolve({ Replay });
}

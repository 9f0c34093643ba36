// The viewer of a verified highscore: plays the game a row of the highscore
// pages links, with the game's own core (orbeline-core.js and its .wasm) and
// the pictures of the standard graphics library. The address names the
// replay and the move (watch.html#regular-17/move-23) and follows the viewer.
'use strict';

(() => {
  // The main window's client area: the top strip with the score, the
  // caption and the preview, and the board below it, in pixels at 1x.
  const kClient = { width: 361, height: 411 };
  const kSquare = 40;
  const kColumns = 9;
  const kSquares = 81;
  const kBoardTop = 50;
  const kPreviewOrigin = { x: 237, y: 3 };
  const kDigits = { places: 4, left: 3, top: 3, width: 30 };
  const kCaptionOrigin = { x: 128, y: 8 };
  const kStrip = { width: 360, height: 49 };
  // The window's face and the shades of the strip's sunken frame.
  const kWindowColour = '#efefef';
  const kShadowColour = '#9f9f9f';
  const kLightColour = '#ffffff';
  const kPictureSizes = [3, 2, 1];
  // A move is followed by the rest the desktop's replay keeps: four ticks
  // of the animation timer at Normal speed.
  const kRestMs = 4 * 150;
  // The longest replay file the website accepts (the posting's limit).
  const kMaxReplayBytes = 128 * 1024;
  // The address's fragment, and the replay link form the game follows.
  const kFragment = /^#(regular|difficult)-([1-9][0-9]{0,17})(?:\/move-([0-9]{1,7}))?$/;
  const kReplayLink = /^replays\/(regular|difficult)-[1-9][0-9]{0,17}\.replay$/;
  const kPageOfMode = { regular: 'beg_hsc.htm', difficult: 'reg_hsc.htm' };
  const kRows = 9;
  const kLinesPerRow = 3;
  const kFirstCellsLine = 2;
  const kEntities = { '&amp;': '&', '&lt;': '<', '&gt;': '>', '&quot;': '"', '&#39;': "'" };
  // The rest picture of each board character of the replay file; a blast at
  // rest shows the joker, as in the game.
  const kRestPicture = {
    '0': 'empty', '1': 'red0005', '2': 'green0005', '3': 'blue0005', '4': 'yellow0005', '5': 'lblue0005',
    '6': 'black0005', '7': 'purple0005', 'J': 'joker0005', 'D': 'dynamit0005', 'Q': 'quest0005', 'B': 'joker0005',
  };
  const kCaption = 'next';
  const kAddressUpdateMs = 250;

  const byId = (id) => document.getElementById(id);
  const viewer = byId('viewer');
  const canvas = byId('board');
  const context = canvas.getContext('2d');

  class Refusal extends Error {}

  // --- The address -----------------------------------------------------------

  // The replay and move the fragment names, or null for any other fragment.
  function parseFragment(hash) {
    const match = kFragment.exec(hash);
    if (!match) return null;
    const link = `replays/${match[1]}-${match[2]}.replay`;
    return { mode: match[1], number: match[2], link, move: match[3] === undefined ? null : Number(match[3]) };
  }

  // The replay's URL: on this site, in replays/ beside the viewer, nowhere else.
  function replayUrl(link) {
    if (!kReplayLink.test(link)) throw new Refusal('This address names no replay of the highscore pages.');
    const url = new URL(link, document.baseURI);
    const folder = new URL('replays/', document.baseURI);
    if (url.origin !== window.location.origin || !url.pathname.startsWith(folder.pathname)) {
      throw new Refusal('This address names no replay of the highscore pages.');
    }
    return url;
  }

  // --- What the website holds ------------------------------------------------

  // The body of a file of this site, refused beyond `limit` bytes however the
  // server states its length.
  async function fetchBytes(url, limit, what) {
    let response;
    try {
      response = await fetch(url, { credentials: 'same-origin', redirect: 'error', cache: 'no-cache' });
    } catch (error) {
      throw new Refusal(`${what} could not be fetched.`);
    }
    if (response.status === 404 || response.status === 410) throw new Refusal(`${what} is not on this website.`);
    if (!response.ok) throw new Refusal(`${what} could not be fetched (the server answered ${response.status}).`);
    if (new URL(response.url).origin !== window.location.origin) throw new Refusal(`${what} is not on this website.`);
    const stated = Number(response.headers.get('Content-Length'));
    if (stated > limit) throw new Refusal(`${what} is larger than ${limit / 1024} KiB: it is no replay of the game.`);
    const reader = response.body.getReader();
    const parts = [];
    let size = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      size += value.length;
      if (size > limit) {
        reader.cancel();
        throw new Refusal(`${what} is larger than ${limit / 1024} KiB: it is no replay of the game.`);
      }
      parts.push(value);
    }
    const bytes = new Uint8Array(size);
    let at = 0;
    for (const part of parts) {
      bytes.set(part, at);
      at += part.length;
    }
    return bytes;
  }

  function unescaped(text) {
    return text.replace(/&amp;|&lt;|&gt;|&quot;|&#39;/g, (entity) => kEntities[entity]);
  }

  // A row's cells as the game reads them: each cell's text follows its
  // marker and ends before "</TD"; blanks off both ends, entities decoded.
  function readCells(line) {
    let rest = line;
    const cells = [];
    for (const marker of ['poi', 'nam', 'cou']) {
      const at = rest.indexOf(marker);
      if (at < 0) return null;
      rest = rest.slice(at + 6);
      const end = rest.indexOf('</TD');
      if (end < 0) return null;
      cells.push(unescaped(rest.slice(0, end).replace(/^[\x00-\x20]+|[\x00-\x20]+$/g, '')));
      rest = rest.slice(end);
    }
    if (!/^[+-]?[0-9]+$/.test(cells[0])) return null;
    const link = /<TD><!--rep--><a href="([^"<>]*)">[^<]*<\/a><\/TD>\s*$/.exec(line);
    return { points: Number(cells[0]), name: cells[1], country: cells[2], link: link ? unescaped(link[1]) : '' };
  }

  // The row of the mode's highscore page that links this replay.
  async function entryOf(replay) {
    const page = kPageOfMode[replay.mode];
    const what = `The highscore page ${page}`;
    const text = new TextDecoder('utf-8').decode(await fetchBytes(new URL(page, document.baseURI), 1 << 20, what));
    const lines = text.split(/\r\n|\n|\r/);
    const marker = lines.findIndex((line) => line.toLowerCase() === '<!-- first row -->');
    if (marker < 0) throw new Refusal(`${what} holds no table the game can read.`);
    for (let row = 0; row < kRows; ++row) {
      const cells = readCells(lines[marker + kFirstCellsLine + kLinesPerRow * row] || '');
      if (cells && cells.link === replay.link) return cells;
    }
    throw new Refusal(`${what} has no row that links this replay: it may have left the table.`);
  }

  // --- Pictures --------------------------------------------------------------

  const pictures = new Map();

  function pictureFile(name, size) {
    return `pictures/${name}${size === 1 ? '' : `_${size}x`}.png`;
  }

  // The picture at a size, loaded once; the promise fails when the file does.
  function picture(name, size) {
    const key = `${name}@${size}`;
    if (!pictures.has(key)) {
      const image = new Image();
      image.src = pictureFile(name, size);
      const entry = { image, ready: false, loading: null, redrawOnLoad: false };
      entry.loading = image.decode().then(() => {
        entry.ready = true;
        return image;
      });
      pictures.set(key, entry);
    }
    return pictures.get(key);
  }

  function loadPictures(names, size) {
    return Promise.all([...new Set(names)].map((name) => picture(name, size).loading));
  }

  function digitNames(score) {
    const names = [];
    let power = 10 ** (kDigits.places - 1);
    for (let k = 0; k < kDigits.places; ++k) {
      names.push(`lcd${Math.floor(score / power) % 10}`);
      power /= 10;
    }
    return names;
  }

  // --- The client area, drawn at a whole factor ------------------------------

  const screen = { factor: 1, pixels: 1, size: 1, zoom: 1 };
  let drawn = new Map();

  // The largest whole factor the client area fits the viewer's width and the
  // window's height at, and the pictures for the screen's pixels: the
  // library's size that divides them, enlarged pixel for pixel.
  function fitScreen() {
    const width = viewer.clientWidth || kClient.width;
    const spare = window.innerHeight - (viewer.offsetHeight - canvas.offsetHeight) - 16;
    const factor = Math.max(1, Math.floor(Math.min(width / kClient.width, spare / kClient.height)));
    const pixels = Math.max(1, Math.round(factor * (window.devicePixelRatio || 1)));
    const size = kPictureSizes.find((candidate) => pixels % candidate === 0 && candidate <= pixels) || 1;
    if (factor === screen.factor && pixels === screen.pixels && canvas.width === kClient.width * pixels) return false;
    Object.assign(screen, { factor, pixels, size, zoom: pixels / size });
    canvas.width = kClient.width * pixels;
    canvas.height = kClient.height * pixels;
    canvas.style.width = `${kClient.width * factor}px`;
    canvas.style.height = `${kClient.height * factor}px`;
    context.imageSmoothingEnabled = false;
    drawn = new Map();
    drawFrame();
    return true;
  }

  function drawStrip() {
    const p = screen.pixels;
    context.fillStyle = kWindowColour;
    context.fillRect(0, 0, canvas.width, canvas.height);
    context.fillStyle = kShadowColour;
    context.fillRect(0, 0, kStrip.width * p, p);
    context.fillRect(0, 0, p, kStrip.height * p);
    context.fillStyle = kLightColour;
    context.fillRect(0, (kStrip.height - 1) * p, kStrip.width * p, p);
    context.fillRect((kStrip.width - 1) * p, 0, p, kStrip.height * p);
  }

  // Draws a picture at its place, given in 1x pixels, unless it shows there already.
  function place(key, name, x, y) {
    if (drawn.get(key) === name) return true;
    const entry = picture(name, screen.size);
    if (!entry.ready) {
      // One redraw when the picture comes, however many places wait for it.
      if (!entry.redrawOnLoad) {
        entry.redrawOnLoad = true;
        entry.loading.then(redrawSoon, () => {});
      }
      return false;
    }
    const { image } = entry;
    context.drawImage(image, x * screen.pixels, y * screen.pixels, image.naturalWidth * screen.zoom,
      image.naturalHeight * screen.zoom);
    drawn.set(key, name);
    return true;
  }

  // --- The game --------------------------------------------------------------

  const state = {
    game: null,
    replay: null,
    moves: 0,
    at: 0, // the moves played to their end
    playing: false,
    speed: 1,
    move: null, // the move under way: its frames' times, the frame shown, the time it has run
    timer: 0,
  };

  function restShown(moves) {
    const board = state.game.boardAfter(moves);
    const preview = state.game.previewAfter(moves);
    return {
      squares: [...board].map((c) => kRestPicture[c] || 'empty'),
      preview: [...preview].map((c) => kRestPicture[c] || 'empty'),
      score: state.game.scoreAfter(moves),
    };
  }

  function frameShown(number, k) {
    const frame = state.game.frame(number, k);
    return { squares: frame.squares.split(' '), preview: frame.preview.split(' '), score: frame.score };
  }

  function shownNow() {
    return state.move && state.move.shown ? state.move.shown : restShown(state.at);
  }

  // Pictures that arrive together are drawn in one go.
  let redrawQueued = false;
  function redrawSoon() {
    if (redrawQueued) return;
    redrawQueued = true;
    queueMicrotask(() => {
      redrawQueued = false;
      drawFrame();
    });
  }

  function drawFrame() {
    if (!state.game) return;
    const shown = shownNow();
    if (drawn.size === 0) drawStrip();
    place('caption', kCaption, kCaptionOrigin.x, kCaptionOrigin.y);
    digitNames(shown.score).forEach((name, k) => place(`digit${k}`, name, kDigits.left + kDigits.width * k, kDigits.top));
    shown.preview.forEach((name, slot) => place(`preview${slot}`, name, kPreviewOrigin.x + kSquare * slot, kPreviewOrigin.y));
    for (let square = 0; square < kSquares; ++square) {
      place(`square${square}`, shown.squares[square], kSquare * (square % kColumns),
        kBoardTop + kSquare * Math.floor(square / kColumns));
    }
  }

  // The pictures any resting board can show, so a step to any move draws at once.
  function restPictureNames() {
    const digits = Array.from({ length: 10 }, (_, d) => `lcd${d}`);
    return [...new Set(Object.values(kRestPicture)), ...digits, kCaption];
  }

  function moveFrames(number) {
    const count = state.game.frameCount(number);
    const frames = [];
    for (let k = 0; k < count; ++k) frames.push(state.game.frame(number, k).atMs);
    return frames;
  }

  function movePictureNames(number) {
    const names = [];
    const count = state.game.frameCount(number);
    for (let k = 0; k < count; ++k) {
      const frame = state.game.frame(number, k);
      names.push(...frame.squares.split(' '), ...frame.preview.split(' '));
    }
    return names;
  }

  // What the tests and the screen reader read: the position at rest.
  function showPosition() {
    const rest = restShown(state.at);
    viewer.dataset.move = String(state.at);
    viewer.dataset.board = state.game.boardAfter(state.at);
    viewer.dataset.preview = state.game.previewAfter(state.at);
    viewer.dataset.score = String(rest.score);
    byId('move-shown').textContent = String(state.at);
    byId('score-shown').textContent = String(rest.score);
    byId('move-wanted').value = String(state.at);
    byId('play').textContent = state.playing ? 'Pause' : 'Play';
    byId('play').setAttribute('aria-pressed', String(state.playing));
    byId('first').disabled = state.at === 0;
    byId('back').disabled = state.at === 0;
    byId('forward').disabled = state.at === state.moves;
    byId('last').disabled = state.at === state.moves;
    scheduleAddressUpdate();
  }

  let addressTimer = 0;
  let addressUpdatedAt = 0;

  // The address follows the viewer, but not faster than browsers allow.
  function scheduleAddressUpdate() {
    if (addressTimer) return;
    const wait = Math.max(0, addressUpdatedAt + kAddressUpdateMs - performance.now());
    addressTimer = window.setTimeout(() => {
      addressTimer = 0;
      addressUpdatedAt = performance.now();
      const fragment = `#${state.replay.mode}-${state.replay.number}/move-${state.at}`;
      if (window.location.hash !== fragment) window.history.replaceState(null, '', fragment);
    }, wait);
  }

  function stopMove() {
    window.cancelAnimationFrame(state.timer);
    state.timer = 0;
    state.move = null;
    viewer.dataset.frame = '';
  }

  function goTo(moves) {
    stopMove();
    state.at = Math.min(Math.max(0, moves), state.moves);
    if (state.at === state.moves) state.playing = false;
    drawFrame();
    showPosition();
    if (state.playing) startMove();
  }

  // Plays the next move on the screen's frames, each frame shown from its
  // time at the chosen speed; the move starts once its pictures are loaded.
  async function startMove() {
    if (state.move || state.at >= state.moves) return;
    const number = state.at + 1;
    const size = screen.size;
    const move = { number, times: moveFrames(number), shown: null, elapsed: 0, lastNow: 0, k: -1, ready: false };
    state.move = move;
    try {
      await loadPictures(movePictureNames(number), size);
    } catch (error) {
      refuse('The pictures of this move could not be loaded.');
      return;
    }
    if (state.move !== move) return;
    move.ready = true;
    if (number < state.moves) loadPictures(movePictureNames(number + 1), size).catch(() => {});
    runMove();
  }

  function runMove() {
    const move = state.move;
    if (!move || !move.ready || !state.playing || state.timer) return;
    move.lastNow = performance.now();
    state.timer = window.requestAnimationFrame(tick);
  }

  // One screen frame: the time the move has run, at the chosen speed, picks
  // its frame; a pause stops the clock where it is.
  function tick(now) {
    state.timer = 0;
    const move = state.move;
    if (!move || !state.playing) return;
    move.elapsed += Math.max(0, now - move.lastNow) * state.speed;
    move.lastNow = now;
    let k = move.k;
    while (k + 1 < move.times.length && move.times[k + 1] <= move.elapsed) ++k;
    if (k !== move.k) {
      move.k = k;
      move.shown = frameShown(move.number, k);
      viewer.dataset.frame = `${move.number}:${k}`;
      drawFrame();
    }
    const last = move.times.length ? move.times[move.times.length - 1] : 0;
    if (move.elapsed >= last + kRestMs) {
      goTo(move.number);
      return;
    }
    state.timer = window.requestAnimationFrame(tick);
  }

  function play() {
    if (state.at === state.moves) goTo(0);
    state.playing = true;
    showPosition();
    if (state.move) runMove();
    else startMove();
  }

  function pause() {
    state.playing = false;
    window.cancelAnimationFrame(state.timer);
    state.timer = 0;
    showPosition();
  }

  function togglePlay() {
    if (state.playing) pause();
    else play();
  }

  // A move under way ends at once; at rest the next one is made at once.
  function stepForward() {
    goTo(state.move ? state.move.number : state.at + 1);
  }

  // Back to one move before the last played to its end; a move under way is dropped.
  function stepBack() {
    goTo(state.at - 1);
  }

  function connectControls() {
    byId('first').addEventListener('click', () => goTo(0));
    byId('back').addEventListener('click', stepBack);
    byId('play').addEventListener('click', togglePlay);
    byId('forward').addEventListener('click', stepForward);
    byId('last').addEventListener('click', () => goTo(state.moves));
    byId('go').addEventListener('submit', (event) => {
      event.preventDefault();
      const wanted = Number(byId('move-wanted').value);
      if (Number.isInteger(wanted)) goTo(wanted);
    });
    byId('speed').addEventListener('change', () => {
      state.speed = Number(byId('speed').value) || 1;
    });
    const keys = {
      ' ': togglePlay, ArrowRight: stepForward, ArrowLeft: stepBack,
      Home: () => goTo(0), End: () => goTo(state.moves),
    };
    document.addEventListener('keydown', (event) => {
      const action = keys[event.key];
      const typing = event.target.closest && event.target.closest('input, select, textarea');
      if (!action || typing || event.altKey || event.ctrlKey || event.metaKey) return;
      event.preventDefault();
      action();
    });
    window.addEventListener('resize', () => fitScreen());
    window.addEventListener('hashchange', () => {
      const wanted = parseFragment(window.location.hash);
      if (!wanted || wanted.link !== state.replay.link) {
        window.location.reload();
        return;
      }
      goTo(wanted.move === null ? 0 : wanted.move);
    });
  }

  // --- Start ------------------------------------------------------------------

  function refuse(message) {
    stopMove();
    state.playing = false;
    viewer.dataset.state = 'refused';
    viewer.hidden = true;
    byId('problem').textContent = message;
    byId('problem').hidden = false;
  }

  function showEntry(entry) {
    byId('entry-name').textContent = entry.name;
    byId('entry-points').textContent = String(entry.points);
    byId('entry-country').textContent = entry.country;
    byId('entry').hidden = false;
    document.title = `Orbeline replay: ${entry.points} points by ${entry.name}`;
  }

  async function loadCore() {
    if (typeof window.OrbelineCore !== 'function') throw new Refusal('The viewer\'s core could not be loaded.');
    try {
      return await window.OrbelineCore();
    } catch (error) {
      throw new Refusal('The viewer\'s core could not be loaded.');
    }
  }

  // Everything the address and the replay's bytes say is checked before the
  // game is shown: the address's form, the file's place and size, its row on
  // the highscore page, the core's check and the points of the row.
  async function start() {
    const replay = parseFragment(window.location.hash);
    if (!replay) throw new Refusal('This address names no replay of the highscore pages.');
    const what = `The replay ${replay.link}`;
    const bytes = await fetchBytes(replayUrl(replay.link), kMaxReplayBytes, what);
    const entry = await entryOf(replay);
    showEntry(entry);
    const core = await loadCore();
    const game = core.Replay.open(bytes);
    const problem = game.problem();
    if (problem) {
      game.delete();
      throw new Refusal(`${what} does not check: ${problem}`);
    }
    if (game.score() !== entry.points) {
      const points = game.score();
      game.delete();
      throw new Refusal(`${what} ends with ${points} points, but its row shows ${entry.points}: it is not that game.`);
    }
    Object.assign(state, { game, replay, moves: game.moveCount() });
    byId('move-count').textContent = String(state.moves);
    byId('move-wanted').max = String(state.moves);
    connectControls();
    const at = replay.move === null ? 0 : Math.min(replay.move, state.moves);
    state.at = at;
    fitScreen();
    await loadPictures(restPictureNames(), screen.size);
    viewer.dataset.state = 'ready';
    goTo(at);
    performance.mark('orbeline-board-drawn');
  }

  start().catch((error) => {
    refuse(error instanceof Refusal ? error.message : 'The replay could not be shown.');
  });
})();

// The section "Raster". Its module (quirvel-raster.js and .wasm,
// page/raster.cpp) is fetched on the first press. Like the finder, it knows
// the window only by its controls in the page: the Klartext memo and the
// Modul field.
import {callIn, utf16, utf8} from "./call-in.js";
import {byId, control, messages as common, number, statusLine} from "./common.js";
import {Edit1, failed, memo_klar, memory, noInteger, noLetters, shown, tooLarge}
  from "./names.js";

// The module's outcomes but shown (page/raster.cpp), each with its message,
// which the module's answer follows.
const messages = {
  ...common,
  loading: "Das Raster wird geladen …",
  unavailable: "Das Raster konnte nicht geladen werden. Ohne Netz geht das erst, wenn es " +
               "einmal benutzt wurde. Das Fenster arbeitet weiter.",
  [noLetters]: "Der Klartext hat keinen Buchstaben: Es gibt kein Raster zu zeigen.",
  [noInteger]: "Der Modul im Fenster ist keine ganze Zahl: ",
  [tooLarge]: "",
  [failed]: "Das Raster ist gescheitert: ",
};
const show = byId("raster-show"), gridPart = byId("raster-shown");
const table = byId("raster-table");
const [readPart, restPart] = byId("raster-sequence").children;
const say = statusLine("raster-status");
let module = null;  // the promise of the loaded module
// The grid shown: its rows' letters, the letters in reading order, and
// where each column starts in that order.
let grid = null;
let step = 0;  // letters read; the last of them is highlighted

async function load() {
  const {default: createRaster} = await import("./quirvel-raster.js");
  return createRaster();
}

// The grid of the text with the Modul field's text: its outcome and the
// module's answer. A text beyond the browser's memory is "memory".
function ask(loaded, feldtext, text) {
  try {
    const kind = callIn(loaded, loaded._quirvel_raster, utf16(feldtext), utf8(text));
    const answer = kind === memory ? "" : loaded.UTF8ToString(loaded._quirvel_raster_answer());
    return {kind, answer};
  } catch (error) {
    if (error instanceof RangeError) return {kind: memory, answer: ""};
    return {kind: failed, answer: String(error)};
  }
}

// Column c's letters are row by row the c-th of each row that is long enough.
function layout(answer) {
  const {modul, rows} = JSON.parse(answer);
  const columns = rows[0].length;
  const starts = [], order = [];
  for (let column = 0; column < columns; ++column) {
    starts.push(order.length);
    for (const row of rows) if (column < row.length) order.push(row[column]);
  }
  return {modul, rows, columns, starts, sequence: order.join("")};
}

// The rows the table holds at a time: a browser lays out a table of ten
// million cells, the largest grid, only in minutes and gigabytes.
const rowsShown = 100;
let top = 0;  // the first row the table holds

// The k-th letter in reading order (from 0): its row and column.
function place(k) {
  let column = grid.starts.length - 1;
  while (grid.starts[column] > k) --column;
  return {row: k - grid.starts[column], column};
}

// The cell's class tells whether its letter is read (before the step's
// letter) or the step's letter.
function cellHtml(letter, row, column) {
  const k = grid.starts[column] + row;
  if (k === step - 1) return `<td class="reading" aria-current="true">${letter}</td>`;
  return k < step - 1 ? `<td class="read">${letter}</td>` : `<td>${letter}</td>`;
}

// Rows top to top + rowsShown, built as one string and set at once.
function render() {
  const {modul, rows, columns} = grid;
  const end = Math.min(top + rowsShown, rows.length);
  const part = rows.length > rowsShown ?
      ` (Zeilen ${number.format(top + 1)} bis ${number.format(end)} von ` +
      `${number.format(rows.length)})` : "";
  const numbers = Array.from({length: columns}, (_, i) => i + 1);
  table.innerHTML =
      `<caption>Raster mit Modul ${modul}${part}</caption>` +
      `<colgroup>${"<col>".repeat(columns)}</colgroup>` +
      `<thead><tr>${numbers.map(n => `<th scope="col">${n}</th>`).join("")}</tr></thead>` +
      `<tbody>${rows.slice(top, end).map((row, i) => `<tr>${[...row].map((letter, column) =>
          cellHtml(letter, top + i, column)).join("")}</tr>`).join("")}</tbody>`;
}

// The cell of the k-th letter, the rows around it in the table.
function cell(k) {
  const {row, column} = place(k);
  if (row < top || row >= top + rowsShown) {
    top = row - row % rowsShown;
    render();
  }
  return {row, column, element: table.tBodies[0].rows[row - top].cells[column]};
}

function mark(k, on) {
  const {column, element} = cell(k);
  element.classList.toggle("reading", on);
  element.classList.toggle("read", !on);
  table.querySelector("colgroup").children[column].classList.toggle("reading", on);
  if (on) element.setAttribute("aria-current", "true");
  else element.removeAttribute("aria-current");
  return element;
}

// A sequence of up to this many letters is shown whole; a longer one, like
// the table's rows, around the current step, so that a step never lays
// out millions of letters again.
const sequenceShown = 100000;

function showSequence() {
  const text = grid.sequence;
  const from = text.length <= sequenceShown
      ? 0 : Math.max(0, Math.min(step - sequenceShown / 2, text.length - sequenceShown));
  const to = Math.min(text.length, from + sequenceShown);
  readPart.textContent = (from > 0 ? "…" : "") + text.slice(from, step);
  restPart.textContent = text.slice(step, to) + (to < text.length ? "…" : "");
}

function goTo(next) {
  const total = grid.sequence.length;
  if (next < 0 || next > total) {
    return say(next < 0 ? "Noch ist kein Buchstabe gelesen. „Schritt vor“ beginnt."
                        : `Alle ${number.format(total)} Buchstaben sind gelesen.`);
  }
  if (step > 0) mark(step - 1, false);
  if (next < step) for (let k = next; k < step; ++k) cell(k).element.classList.remove("read");
  step = next;
  showSequence();
  if (step === 0) return say("Noch ist kein Buchstabe gelesen.");
  mark(step - 1, true).scrollIntoView({block: "nearest", inline: "nearest"});
  const {row, column} = place(step - 1);
  say(`Schritt ${number.format(step)} von ${number.format(total)}: ` +
      `„${grid.sequence[step - 1]}“ in Spalte ${column + 1}, Zeile ${row + 1}.`);
}

function draw(answer) {
  grid = layout(answer);
  step = 0;
  top = 0;
  render();
  showSequence();
  gridPart.hidden = false;
  say(`Raster mit Modul ${grid.modul}: ${number.format(grid.columns)} Spalten, ` +
      `${number.format(grid.rows.length)} Zeilen, ${number.format(grid.sequence.length)} ` +
      "Buchstaben. „Schritt vor“ zeigt, in welcher Reihenfolge sie gelesen werden.");
}

async function showGrid() {
  const memo = control(memo_klar), edit = control(Edit1);
  gridPart.hidden = true;
  table.replaceChildren();
  grid = null;
  if (!memo || !edit) return say(messages.noWindow);
  say(messages.loading);
  let loaded;
  try {
    module ??= load();
    loaded = await module;
  } catch {
    module = null;
    return say(messages.unavailable);
  }
  const {kind, answer} = ask(loaded, edit.value, memo.value);
  if (kind === shown) return draw(answer);
  say(messages[kind] + answer);
}

export function setUpRaster() {
  show.onclick = showGrid;
  byId("raster-back").onclick = () => goTo(step - 1);
  byId("raster-next").onclick = () => goTo(step + 1);
}

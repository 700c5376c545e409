// The section "Modul finden". Its finder runs in a worker (finder-worker.js),
// started on the first search. It reads the window's Geheimtext and, for a
// chosen row, types the Modul into the Modul field and presses "Dekodieren".
// A word known to stand in the plaintext ("Wort im Klartext", empty for
// none) puts the decodings that hold it first, as quirvel-cli knacken
// --wort does, and the repair prefers one whose decoding holds it.
// Once the candidates are shown, the worker looks for letters lost or added
// in copying; where a repair reads clearly better, "Reparieren" puts the
// repaired text into Geheimtext and decodes it as choosing a row does. A
// lost character that the language cannot tell (a digit) is never shown as
// read: Geheimtext holds a placeholder that the grid needs, and Klartext
// shows unknownMark in its place, selected.
import {byId, control, messages as common, number, statusLine} from "./common.js";
import {Edit1, b_dekodieren, failed, found, memo_geheim, memo_klar, memory, noLetters,
        refusedWord, unknownCharacter} from "./names.js";

const rowsAsked = 100;
const rowsAtOnce = 10;
// A screen reader reads every change of the status out; progress changes
// it at most this often (milliseconds).
const progressInterval = 1000;
const messages = {
  ...common,
  empty: "Der Geheimtext ist leer: Es gibt keinen Modul zu finden.",
  noLetters: "Der Geheimtext hat keinen Buchstaben: Es gibt keinen Modul zu finden.",
  loading: "Der Modul-Finder wird geladen …",
  searching: "Der Modul wird gesucht …",
  cancelled: "Die Suche wurde abgebrochen.",
  noWorker: "Der Modul-Finder lässt sich in diesem Browser nicht starten. Das Fenster " +
            "arbeitet weiter.",
  unavailable: "Der Modul-Finder konnte nicht geladen werden. Ohne Netz geht das erst, " +
               "wenn er einmal benutzt wurde. Das Fenster arbeitet weiter.",
  failed: "Der Modul-Finder ist gescheitert: ",
  stopped: "Der Modul-Finder ist unerwartet stehen geblieben. Das Fenster arbeitet weiter.",
  repairing: "Abschreibfehler werden gesucht …",
  repairFailed: "Die Suche nach Abschreibfehlern ist gescheitert: ",
};

// What Klartext shows for a character that no one could read, as quirvel-cli
// reparieren writes it: no reader takes it for a digit or a letter.
const unknownMark = "?";

const place = (line, column) => `Zeile ${line}, Spalte ${column}`;

// The index in a memo's value of the character at `line` and `column` (from
// 1, in characters, as the finder counts them); the value's lines end at LF.
function indexAt(text, line, column) {
  let index = 0;
  for (let before = 1; before < line; ++before) index = text.indexOf("\n", index) + 1;
  for (let before = 1; before < column; ++before) {
    index += text.codePointAt(index) > 0xffff ? 2 : 1;
  }
  return index;
}

// As a person would: the Modul typed into the field, then "Dekodieren".
function choose(modul) {
  const edit = control(Edit1);
  edit.value = modul;
  edit.dispatchEvent(new Event("input", {bubbles: true}));
  control(b_dekodieren).click();
}

// A candidate's row: a button that chooses its Modul, by a click or a tap,
// or by Return or Space while it has the focus.
function candidateRow(modul, score, preview) {
  const row = document.createElement("tr");
  row.tabIndex = 0;
  row.setAttribute("role", "button");
  for (const text of [modul, score, preview]) row.insertCell().textContent = text;
  row.onclick = () => choose(modul);
  row.onkeydown = event => {
    if (event.key !== "Enter" && event.key !== " ") return;
    event.preventDefault();
    choose(modul);
  };
  return row;
}

const start = byId("finder-start"), cancel = byId("finder-cancel");
const wordField = byId("finder-word");
const repairButton = byId("finder-repair");
const table = byId("finder-table"), more = byId("finder-more");
const tableBody = table.tBodies[0];
const say = statusLine("finder-status");
let worker = null;
let candidates = [];
let lastProgress = -Infinity;
let searchedText = "";
let searchedWord = "";
let foundMessage = "";
// The worker's answer: {slips, notice, wordNotice, text, modul, unknown},
// the slips as lines, the unknown characters' slips apart.
let repair = null;

// While a search runs, "Abbrechen" stands in for "Modul finden", the focus too.
function searching(on) {
  const focused = document.activeElement === (on ? start : cancel);
  start.disabled = on;
  cancel.hidden = !on;
  if (focused) (on ? cancel : start).focus();
}

// The next search starts a fresh worker.
function stop(message) {
  if (worker) worker.terminate();
  worker = null;
  searching(false);
  say(message);
}

function show(list) {
  candidates = list;
  repair = null;
  repairButton.hidden = true;
  tableBody.replaceChildren();
  table.hidden = list.length === 0;
  showMore();
}

function showMore() {
  const shown = tableBody.rows.length;
  for (const candidate of candidates.slice(shown, shown + rowsAtOnce)) {
    tableBody.append(candidateRow(...candidate));
  }
  more.hidden = tableBody.rows.length >= candidates.length;
}

function progress({done, total}) {
  const now = performance.now();
  if (now - lastProgress < progressInterval) return;
  lastProgress = now;
  say(`${number.format(done)} von ${number.format(total)} Moduln geprüft …`);
}

// What the ranking says of the known word: how many decodings hold it, or
// plainly that none does.
function wordSaid(withWord, notice) {
  if (searchedWord === "") return "";
  if (withWord === 0) return `${notice}; gezeigt wird die Rangfolge ohne das Wort. `;
  const which = withWord === 1 ? "Ein Modul ergibt" : `${number.format(withWord)} Moduln ergeben`;
  return `${which} eine Entschlüsselung mit »${searchedWord}«, ` +
         `${withWord === 1 ? "er steht" : "sie stehen"} vorn. `;
}

// The candidates are shown; the worker goes on to look for copying slips.
function showCandidates({rows, withWord, notice}) {
  const [modul, score] = rows[0];
  foundMessage = `${wordSaid(withWord, notice)}Am wahrscheinlichsten ist Modul ${modul} ` +
                 `(Wertung ${score}). Eine Zeile wählen dekodiert mit ihrem Modul.`;
  say(`${foundMessage} ${messages.repairing}`);
  show(rows);
  worker.postMessage({text: searchedText, word: searchedWord, repair: true});
}

// A long text is searched for slips only in part, and a known word may be
// held by no repair's decoding, which the finder says whether or not it
// found a slip.
function repaired(answer) {
  searching(false);
  const notices = [answer.notice, answer.wordNotice].filter(text => text !== "");
  const said = [foundMessage, ...notices.map(text => `${text}.`)].join(" ");
  if (answer.slips.length === 0) return say(said);
  repair = {...answer, slips: answer.slips.map(slip => slip.said),
            unknown: answer.slips.filter(slip => slip.kind === unknownCharacter)};
  repairButton.hidden = false;
  say(`${said} Repariert liest sich der Text mit Modul ${answer.modul} deutlich besser: ` +
      `${repair.slips.join("; ")}. „Reparieren“ übernimmt das.`);
}

// What failed is the search for the Modul, which ends there, or after the
// candidates only the search for slips, which the status adds to them.
function searchFailed(answer) {
  const outOfMemory = answer.kind === memory;
  if (candidates.length === 0) {
    return stop(outOfMemory ? messages.memory : messages.failed + answer.message);
  }
  searching(false);
  say(`${foundMessage} ${messages.repairFailed}${outOfMemory ? messages.memory : answer.message}`);
}

function heard(answer) {
  switch (answer.kind) {
    case "searching":
      return say(messages.searching);
    case "progress":
      return progress(answer);
    case found:
      return showCandidates(answer);
    case "repaired":
      return repaired(answer);
    case noLetters:
      searching(false);
      return say(messages.noLetters);
    case refusedWord:
      searching(false);
      return say(`${answer.message}.`);
    case failed:
    case memory:
      return searchFailed(answer);
    default:
      return stop(messages[answer.kind]);
  }
}

// A worker whose script could not be fetched gets a plain "error" event; one
// that threw gets an ErrorEvent with the message.
function workerFailed(event) {
  event.preventDefault();
  if (!(event instanceof ErrorEvent)) return stop(messages.unavailable);
  stop(event.message ? messages.failed + event.message : messages.stopped);
}

function startWorker() {
  worker = new Worker("finder-worker.js", {type: "module"});
  worker.onmessage = event => heard(event.data);
  worker.onerror = workerFailed;
}

function search() {
  const memo = control(memo_geheim);
  show([]);
  if (!memo) return say(messages.noWindow);
  if (memo.value === "") return say(messages.empty);
  say(worker ? messages.searching : messages.loading);
  if (!worker) {
    try {
      startWorker();
    } catch {
      return stop(messages.noWorker);
    }
  }
  lastProgress = -Infinity;
  searchedText = memo.value;
  searchedWord = wordField.value.trim();
  worker.postMessage({text: searchedText, word: searchedWord, count: rowsAsked});
  searching(true);
}

// Klartext with unknownMark where the decoding has the placeholder of each
// unknown character, the first of them selected, and where it has the
// digits they put in doubt; says where the placeholders stand.
function markUnknown(geheim, klar) {
  const marked = repair.unknown.map(({decodingLine, decodingColumn}) =>
    indexAt(klar.value, decodingLine, decodingColumn));
  const inDoubt = repair.unknown.flatMap(({inDoubt}) =>
    inDoubt.map(({line, column}) => indexAt(klar.value, line, column)));
  let text = klar.value;
  for (const index of [...marked, ...inDoubt]) {
    text = text.slice(0, index) + unknownMark + text.slice(index + 1);
  }
  klar.value = text;
  klar.dispatchEvent(new Event("input", {bubbles: true}));
  klar.focus();
  klar.setSelectionRange(marked[0], marked[0] + 1);
  return repair.unknown.map(({line, column, decodingLine, decodingColumn}) => {
    const placeholder = geheim.value[indexAt(geheim.value, line, column)];
    return `Im Klartext steht »${unknownMark}« (${place(decodingLine, decodingColumn)}, ` +
           "markiert) für ein Zeichen, das sich nicht erraten lässt; " +
           `die »${placeholder}« an seiner Stelle im Geheimtext (${place(line, column)}) ` +
           "hält nur den Platz im Raster frei.";
  });
}

// As choosing a row, with the repaired text in Geheimtext first.
function takeRepair() {
  const geheim = control(memo_geheim), klar = control(memo_klar);
  if (!geheim || !klar || !repair) return;
  geheim.value = repair.text;
  geheim.dispatchEvent(new Event("input", {bubbles: true}));
  choose(repair.modul);
  repairButton.hidden = true;
  const unknown = repair.unknown.length === 0 ? [] : markUnknown(geheim, klar);
  say([`Repariert und mit Modul ${repair.modul} dekodiert: ${repair.slips.join("; ")}.`,
       ...unknown].join(" "));
}

function showTenMore() {
  const first = tableBody.rows.length;
  showMore();
  tableBody.rows[first].focus();
}

export function setUpFinder() {
  start.onclick = search;
  // Return in the word's field searches, as it would submit a form.
  wordField.onkeydown = event => {
    if (event.key === "Enter" && !start.disabled) search();
  };
  cancel.onclick = () => stop(messages.cancelled);
  repairButton.onclick = takeRepair;
  more.onclick = showTenMore;
}

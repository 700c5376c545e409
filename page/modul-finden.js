// The section "Modul finden". Its finder runs in a worker (finder-worker.js),
// started on the first search. It reads the window's Geheimtext and, for a
// chosen row, types the Modul into the Modul field and presses "Dekodieren".
// Once the candidates are shown, the worker looks for letters lost or added
// in copying; where a repair reads clearly better, "Reparieren" puts the
// repaired text into Geheimtext and decodes it as choosing a row does.
import {byId, control, messages as common, number, statusLine} from "./common.js";
import {Edit1, addedLetter, b_dekodieren, failed, found, lostLetter, memo_geheim, memory,
        noLetters} from "./names.js";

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

// A slip as quirvel-cli reparieren names it, by its place and what was done.
const slipWords = {
  [lostLetter]: letter => `ein Buchstabe fehlte, »${letter}« eingesetzt`,
  [addedLetter]: letter => `»${letter}« war zu viel, entfernt`,
};
const slipLine = ({line, column, kind, letter}) =>
  `Zeile ${line}, Spalte ${column}: ${slipWords[kind](letter)}`;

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
const repairButton = byId("finder-repair");
const table = byId("finder-table"), more = byId("finder-more");
const tableBody = table.tBodies[0];
const say = statusLine("finder-status");
let worker = null;
let candidates = [];
let lastProgress = -Infinity;
let searchedText = "";
let foundMessage = "";
let repair = null;  // the worker's answer: {slips, notice, text, modul}, the slips as lines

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

// The candidates are shown; the worker goes on to look for copying slips.
function showCandidates(rows) {
  const [modul, score] = rows[0];
  foundMessage = `Am wahrscheinlichsten ist Modul ${modul} (Wertung ${score}). Eine Zeile ` +
                 "wählen dekodiert mit ihrem Modul.";
  say(`${foundMessage} ${messages.repairing}`);
  show(rows);
  worker.postMessage({text: searchedText, repair: true});
}

// A long text is searched for slips only in part, which the finder says
// whether or not it found one.
function repaired(answer) {
  searching(false);
  const said = answer.notice === "" ? foundMessage : `${foundMessage} ${answer.notice}.`;
  if (answer.slips.length === 0) return say(said);
  repair = {...answer, slips: answer.slips.map(slipLine)};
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
      return showCandidates(answer.rows);
    case "repaired":
      return repaired(answer);
    case noLetters:
      searching(false);
      return say(messages.noLetters);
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
  worker.postMessage({text: searchedText, count: rowsAsked});
  searching(true);
}

// As choosing a row, with the repaired text in Geheimtext first.
function takeRepair() {
  const memo = control(memo_geheim);
  if (!memo || !repair) return;
  memo.value = repair.text;
  memo.dispatchEvent(new Event("input", {bubbles: true}));
  choose(repair.modul);
  repairButton.hidden = true;
  say(`Repariert und mit Modul ${repair.modul} dekodiert: ${repair.slips.join("; ")}.`);
}

function showTenMore() {
  const first = tableBody.rows.length;
  showMore();
  tableBody.rows[first].focus();
}

export function setUpFinder() {
  start.onclick = search;
  cancel.onclick = () => stop(messages.cancelled);
  repairButton.onclick = takeRepair;
  more.onclick = showTenMore;
}

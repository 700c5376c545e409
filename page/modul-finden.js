// The section "Modul finden". Its finder runs in a worker (finder-worker.js),
// started on the first search. It reads the window's Geheimtext and, for a
// chosen row, types the Modul into the Modul field and presses "Dekodieren".
import {byId, control, messages as common, number, statusLine} from "./common.js";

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
};

// As a person would: the Modul typed into the field, then "Dekodieren".
function choose(modul) {
  const edit = control("Edit1");
  edit.value = modul;
  edit.dispatchEvent(new Event("input", {bubbles: true}));
  control("b_dekodieren").click();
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

export function setUpFinder() {
  const start = byId("finder-start"), cancel = byId("finder-cancel");
  const table = byId("finder-table"), more = byId("finder-more");
  const tableBody = table.tBodies[0];
  const say = statusLine("finder-status");
  let worker = null;
  let candidates = [];
  let lastProgress = -Infinity;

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

  function heard(answer) {
    switch (answer.kind) {
      case "searching":
        return say(messages.searching);
      case "progress": {
        const now = performance.now();
        if (now - lastProgress < progressInterval) return;
        lastProgress = now;
        return say(`${number.format(answer.done)} von ${number.format(answer.total)} Moduln ` +
                   "geprüft …");
      }
      case "found": {
        searching(false);
        const [modul, score] = answer.rows[0];
        say(`Am wahrscheinlichsten ist Modul ${modul} (Wertung ${score}). Eine Zeile wählen ` +
            "dekodiert mit ihrem Modul.");
        return show(answer.rows);
      }
      case "no-letters":
        searching(false);
        return say(messages.noLetters);
      case "failed":
        return stop(messages.failed + answer.message);
      default:
        return stop(messages[answer.kind]);
    }
  }

  function startWorker() {
    worker = new Worker("finder-worker.js");
    worker.onmessage = event => heard(event.data);
    worker.onerror = event => {
      event.preventDefault();
      stop(messages.unavailable);
    };
  }

  start.onclick = () => {
    const memo = control("memo_geheim");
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
    worker.postMessage({text: memo.value, count: rowsAsked});
    searching(true);
  };
  cancel.onclick = () => stop(messages.cancelled);
  more.onclick = () => {
    const first = tableBody.rows.length;
    showMore();
    tableBody.rows[first].focus();
  };
}

// What the page's sections share. They know the window only as a person
// does, by its controls in the page (the element's data-name is the
// control's name, as names.js spells it), and each tells its outcome in a
// status line of its own.
import {memo_geheim} from "./names.js";

export const byId = id => document.getElementById(id);

export const control = name => document.querySelector(`[data-name="${name}"]`);

export const number = new Intl.NumberFormat("de-DE");

export const messages = {
  noWindow: "Das Fenster ist noch nicht geladen.",
  memory: "Für diesen Text reicht der Speicher des Browsers nicht. Das Fenster arbeitet weiter.",
};

// A function that puts its text into the status line `id`; a screen reader
// reads each change out.
export function statusLine(id) {
  const line = byId(id);
  return text => { line.textContent = text; };
}

// Resolves once the window stands in the page with its texts. The program
// builds it in one go, and an observer hears of it only after that.
export function windowReady() {
  const whole = () => control(memo_geheim) !== null;
  if (whole()) return Promise.resolve();
  return new Promise(resolve => {
    new MutationObserver((changes, observer) => {
      if (!whole()) return;
      observer.disconnect();
      resolve();
    }).observe(document.querySelector("main"), {childList: true, subtree: true});
  });
}

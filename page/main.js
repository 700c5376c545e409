// The page around the window (quirvel.js, which builds it into the <main> it
// is handed): the sections under it, a text shared to the page, and its use
// without a network.
import startWindow from "./quirvel.js";
import {control, number, statusLine, windowReady} from "./common.js";
import {setUpFinder} from "./modul-finden.js";
import {memo_geheim} from "./names.js";
import {setUpRaster} from "./raster.js";

// The longest text a link or a share may bring (in characters). Chromium
// takes addresses up to 2 MiB, and a character takes at most 12 of them
// (%F0%9F%98%80), so every text up to this length arrives whole.
const sharedTextLimit = 100000;

// "Teilen → Quirvel" on a phone, or a link to the page with ?text=…, puts
// the text into Geheimtext, whole and only as the memo's value; a text too
// long for that leaves the memo as it is and says so.
function takeSharedText() {
  const text = new URLSearchParams(location.search).get("text");
  if (!text) return;
  const length = [...text].length;
  if (length > sharedTextLimit) {
    statusLine("shared-status")(`Der geteilte Text ist mit ${number.format(length)} Zeichen zu lang: Über einen Link ` +
        `oder „Teilen“ kommen höchstens ${number.format(sharedTextLimit)} Zeichen in den ` +
        "Geheimtext. Längere Texte bitte kopieren und in den Geheimtext einfügen.");
    return;
  }
  windowReady().then(() => { control(memo_geheim).value = text; });
}

// The service worker (offline.js) lets the page open again without a
// network, where the browser allows it. Registering it holds the page's
// thread for a while, and its first caching fetches the page's files once
// more, so it waits until the window stands (and no longer: a network lost
// right after the page opened would leave it without its offline copy). A
// browser that refuses it leaves the page working, which the line says.
function keepOffline() {
  navigator.serviceWorker.register("offline.js").catch(error => {
    statusLine("shared-status")("Ohne Netz lässt sich die Seite später nicht wieder öffnen: " +
        `Der Browser hat ihren Service Worker abgelehnt (${error.message}). Alles andere ` +
        "funktioniert.");
  });
}

startWindow({host: document.querySelector("main")}).catch(error => {
  statusLine("shared-status")(`Das Fenster konnte nicht geladen werden (${error.message}). ` +
      "Bitte die Seite neu laden.");
});
setUpFinder();
setUpRaster();
takeSharedText();
if ("serviceWorker" in navigator) windowReady().then(keepOffline);

// The Modul finder's worker, a module worker. The page starts it on its
// first search and sends each search as the text; the worker encodes it as
// UTF-8, which for a mebibyte would hold the page's own thread for tens of
// milliseconds (four times that on a phone). It loads the finder
// (quirvel-finder.js and .wasm, page/finder.cpp) once. A search for the
// Modul ({text, count}) is answered with messages of these kinds:
//   searching                 the finder is loaded and searches
//   progress {done, total}    every few thousand Moduls
//   found {rows}              the candidates, best first: [modul, score, preview]
//   no-letters                the text has no letter of the alphabet
//   unavailable               the finder could not be fetched
//   memory                    the finder ran out of memory
//   failed {message}          anything else
// A search for copying slips ({text, repair: true}) is answered with
//   repaired {slips, notice, text, modul}   the slips, each {line, column,
//                                           kind, letter} (none when no
//                                           repair reads clearly better),
//                                           what the finder says of a long
//                                           text searched in part (else ""),
//                                           the repaired text and its Modul
// or no-letters, memory or failed as above. The kinds that the finder names
// (found, no-letters, memory, failed) are those of names.js.
import {callIn, utf8} from "./call-in.js";
import {failed, found, memory} from "./names.js";

let finder = null;  // the promise of the loaded module

async function load() {
  const {default: createFinder} = await import("./quirvel-finder.js");
  return createFinder({
    onProgress: (done, total) => postMessage({kind: "progress", done, total}),
  });
}

function knacken(module, bytes, count) {
  const outcome = callIn(module, (text, length) => module._quirvel_knacken(text, length, count),
                         bytes);
  const answer = module.UTF8ToString(module._quirvel_answer());
  if (outcome !== found) return {kind: outcome, message: answer};
  const rows = JSON.parse(answer).map(({modul, score, preview}) => [modul, score, preview]);
  return {kind: found, rows};
}

function reparieren(module, bytes) {
  const outcome = callIn(module, module._quirvel_reparieren, bytes);
  const answer = module.UTF8ToString(module._quirvel_answer());
  if (outcome !== found) return {kind: outcome, message: answer};
  const {notice, slips} = JSON.parse(answer);
  return {
    kind: "repaired",
    slips,
    notice,
    text: module.UTF8ToString(module._quirvel_repaired()),
    modul: module._quirvel_repaired_modul(),
  };
}

onmessage = async ({data: {text, count, repair}}) => {
  let module;
  try {
    finder ??= load();
    module = await finder;
  } catch (error) {
    finder = null;
    postMessage({kind: error instanceof RangeError ? memory : "unavailable"});
    return;
  }
  if (!repair) postMessage({kind: "searching"});
  try {
    const bytes = utf8(text);
    postMessage(repair ? reparieren(module, bytes) : knacken(module, bytes, count));
  } catch (error) {
    // A text whose bytes the worker's memory cannot hold throws a RangeError.
    postMessage(error instanceof RangeError ? {kind: memory}
                                            : {kind: failed, message: String(error)});
  }
};

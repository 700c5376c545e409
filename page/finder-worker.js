// The Modul finder's worker. The page starts it on its first search and
// sends each search as the text; the worker encodes it as UTF-8, which for a
// mebibyte would hold the page's own thread for tens of milliseconds (four
// times that on a phone). It loads the finder (quirvel-finder.js and .wasm,
// page/finder.cpp) once. A search for the Modul ({text, count}) is answered
// with messages of these kinds:
//   searching                 the finder is loaded and searches
//   progress {done, total}    every few thousand Moduls
//   found {rows}              the candidates, best first: [modul, score, preview]
//   no-letters                the text has no letter of the alphabet
//   unavailable               the finder could not be fetched
//   memory                    the finder ran out of memory
//   failed {message}          anything else
// A search for copying slips ({text, repair: true}) is answered with
//   repaired {slips, text, modul}   the lines naming the slips (none when no
//                                   repair reads clearly better), the
//                                   repaired text and its Modul
// or no-letters, memory or failed as above.
"use strict";

// What the module's searches return, in the order of its Outcome.
const outcomes = ["found", "no-letters", "memory", "failed"];

let finder = null;  // the promise of the loaded module

function load() {
  importScripts("quirvel-finder.js");
  return createFinder({
    onProgress: (done, total) => postMessage({kind: "progress", done, total}),
  });
}

// Runs `search(address, length)` on the bytes in the module's memory.
function withBytes(module, bytes, search) {
  const text = module._malloc(Math.max(bytes.length, 1));
  if (!text) return "memory";
  module.HEAPU8.set(bytes, text);
  const outcome = outcomes[search(text, bytes.length)];
  module._free(text);
  return outcome;
}

function knacken(module, bytes, count) {
  const outcome = withBytes(module, bytes, (text, length) =>
    module._quirvel_knacken(text, length, count));
  const answer = module.UTF8ToString(module._quirvel_answer());
  if (outcome !== "found") return {kind: outcome, message: answer};
  const rows = answer.split("\n").filter(line => line !== "").map(line => line.split("\t"));
  return {kind: "found", rows};
}

function reparieren(module, bytes) {
  const outcome = withBytes(module, bytes, (text, length) =>
    module._quirvel_reparieren(text, length));
  const answer = module.UTF8ToString(module._quirvel_answer());
  if (outcome !== "found") return {kind: outcome, message: answer};
  return {
    kind: "repaired",
    slips: answer.split("\n").filter(line => line !== ""),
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
    postMessage({kind: error instanceof RangeError ? "memory" : "unavailable"});
    return;
  }
  if (!repair) postMessage({kind: "searching"});
  try {
    const bytes = new TextEncoder().encode(text);
    postMessage(repair ? reparieren(module, bytes) : knacken(module, bytes, count));
  } catch (error) {
    // A text whose bytes the worker's memory cannot hold throws a RangeError.
    postMessage(error instanceof RangeError ? {kind: "memory"}
                                            : {kind: "failed", message: String(error)});
  }
};

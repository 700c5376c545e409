// The Modul finder's worker. The page starts it on its first search and
// sends each search as the text; the worker encodes it as UTF-8, which for a
// mebibyte would hold the page's own thread for tens of milliseconds (four
// times that on a phone). It loads the finder (quirvel-finder.js and .wasm,
// page/finder.cpp) once and answers with messages of these kinds:
//   searching                 the finder is loaded and searches
//   progress {done, total}    every few thousand Moduls
//   found {rows}              the candidates, best first: [modul, score, preview]
//   no-letters                the text has no letter of the alphabet
//   unavailable               the finder could not be fetched
//   memory                    the finder ran out of memory
//   failed {message}          anything else
"use strict";

// What the module's search returns, in the order of its Outcome.
const outcomes = ["found", "no-letters", "memory", "failed"];

let finder = null;  // the promise of the loaded module

function load() {
  importScripts("quirvel-finder.js");
  return createFinder({
    onProgress: (done, total) => postMessage({kind: "progress", done, total}),
  });
}

function search(module, bytes, count) {
  const text = module._malloc(Math.max(bytes.length, 1));
  if (!text) return {kind: "memory"};
  module.HEAPU8.set(bytes, text);
  const outcome = outcomes[module._quirvel_knacken(text, bytes.length, count)];
  module._free(text);
  const answer = module.UTF8ToString(module._quirvel_answer());
  if (outcome !== "found") return {kind: outcome, message: answer};
  const rows = answer.split("\n").filter(line => line !== "").map(line => line.split("\t"));
  return {kind: "found", rows};
}

onmessage = async ({data: {text, count}}) => {
  let module;
  try {
    finder ??= load();
    module = await finder;
  } catch (error) {
    postMessage({kind: error instanceof RangeError ? "memory" : "unavailable"});
    return;
  }
  postMessage({kind: "searching"});
  try {
    postMessage(search(module, new TextEncoder().encode(text), count));
  } catch (error) {
    // A text whose bytes the worker's memory cannot hold throws a RangeError.
    postMessage(error instanceof RangeError ? {kind: "memory"}
                                            : {kind: "failed", message: String(error)});
  }
};

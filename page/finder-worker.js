// The Modul finder's worker, a module worker. The page starts it on its
// first search and sends each search as the text; the worker encodes it as
// UTF-8, which for a mebibyte would hold the page's own thread for tens of
// milliseconds (four times that on a phone). It loads the finder
// (quirvel-finder.js and .wasm, page/finder.cpp) once. A search for the
// Modul ({text, count, word}), with a known word of the plaintext or "" for
// none, is answered with messages of these kinds:
//   searching                 the finder is loaded and searches
//   progress {done, total}    every few thousand Moduls
//   found {rows, withWord, notice}
//                             the candidates, best first: [modul, score,
//                             preview], the first withWord of them holding
//                             the word; where none does, what the finder
//                             says of that (else "")
//   no-letters                the text has no letter of the alphabet
//   refused-word {message}    the word cannot be looked for, and why
//   unavailable               the finder could not be fetched
//   memory                    the finder ran out of memory
//   failed {message}          anything else
// A search for copying slips ({text, word, repair: true}) is answered with
//   repaired {slips, notice, wordNotice, text, modul}
//                                           the slips, each {line, column,
//                                           kind, said}, said as quirvel-cli
//                                           says it, an unknown
//                                           character's with decodingLine,
//                                           decodingColumn and inDoubt, the
//                                           digits' places [{line, column}]
//                                           it puts in doubt (none when no
//                                           repair reads clearly better),
//                                           what the finder says of a long
//                                           text searched in part (else ""),
//                                           that no repair's decoding holds
//                                           the word (else ""),
//                                           the repaired text and its Modul
// or no-letters, refused-word, memory or failed as above. The kinds that
// the finder names (found, no-letters, refused-word, memory, failed) are
// those of names.js.
import {callIn, utf8} from "./call-in.js";
import {failed, found, memory} from "./names.js";

let finder = null;  // the promise of the loaded module

async function load() {
  const {default: createFinder} = await import("./quirvel-finder.js");
  return createFinder({
    onProgress: (done, total) => postMessage({kind: "progress", done, total}),
  });
}

function knacken(module, bytes, word, count) {
  const outcome = callIn(module, (text, length, wordText, wordLength) =>
    module._quirvel_knacken(text, length, wordText, wordLength, count), bytes, word);
  const answer = module.UTF8ToString(module._quirvel_answer());
  if (outcome !== found) return {kind: outcome, message: answer};
  const {candidates, withWord, notice} = JSON.parse(answer);
  const rows = candidates.map(({modul, score, preview}) => [modul, score, preview]);
  return {kind: found, rows, withWord, notice};
}

function reparieren(module, bytes, word) {
  const outcome = callIn(module, module._quirvel_reparieren, bytes, word);
  const answer = module.UTF8ToString(module._quirvel_answer());
  if (outcome !== found) return {kind: outcome, message: answer};
  const {notice, wordNotice, slips} = JSON.parse(answer);
  return {
    kind: "repaired",
    slips,
    notice,
    wordNotice,
    text: module.UTF8ToString(module._quirvel_repaired()),
    modul: module._quirvel_repaired_modul(),
  };
}

onmessage = async ({data: {text, count, word, repair}}) => {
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
    const bytes = utf8(text), wordBytes = utf8(word);
    postMessage(repair ? reparieren(module, bytes, wordBytes)
                       : knacken(module, bytes, wordBytes, count));
  } catch (error) {
    // A text whose bytes the worker's memory cannot hold throws a RangeError.
    postMessage(error instanceof RangeError ? {kind: memory}
                                            : {kind: failed, message: String(error)});
  }
};

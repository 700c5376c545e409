// Calling into a WebAssembly module of the page (quirvel-finder.js,
// quirvel-raster.js) with texts: each is copied into the module's memory,
// the entry gets its address and length, and the copies are freed again.
// An entry answers with the name of its outcome ("found", "no-letters" …),
// a C string of page/outcomes.h, which names.js carries.
import {memory} from "./names.js";

// Calls `entry(address, length, …)` with each of `arrays` (Uint8Array for
// UTF-8, Uint16Array for UTF-16) in the module's memory, its length in
// units; returns the entry's outcome, or "memory" when the module cannot
// hold the texts.
export function callIn(module, entry, ...arrays) {
  const addresses = [];
  try {
    for (const array of arrays) {
      const address = module._malloc(Math.max(array.byteLength, 1));
      if (!address) return memory;
      addresses.push(address);
      // The memory may have grown with the allocation: its buffer is read afresh.
      new array.constructor(module.HEAPU8.buffer, address, array.length).set(array);
    }
    const places = addresses.flatMap((address, i) => [address, arrays[i].length]);
    return module.UTF8ToString(entry(...places));
  } finally {
    for (const address of addresses) module._free(address);
  }
}

// The bytes of `text` in UTF-8, and its UTF-16 units as they are (a lone
// surrogate included).
export const utf8 = text => new TextEncoder().encode(text);
export const utf16 = text => Uint16Array.from({length: text.length}, (_, i) => text.charCodeAt(i));

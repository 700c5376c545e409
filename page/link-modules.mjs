// Links the page's ES modules as a browser does before it runs them, and
// runs none of them: a script that does not parse, or that imports a name its
// module does not export (a control or an outcome renamed in C++, which
// names.js carries), fails the build rather than the page.
//
//   node --experimental-vm-modules link-modules.mjs FOLDER MODULE...
import {readFile} from "node:fs/promises";
import path from "node:path";
import vm from "node:vm";

const [folder, ...entries] = process.argv.slice(2);
const modules = new Map();  // file → the promise of its module

function load(file) {
  if (!modules.has(file)) {
    modules.set(file, readFile(file, "utf8").then(source =>
      new vm.SourceTextModule(source, {identifier: file})));
  }
  return modules.get(file);
}

const linker = (specifier, referrer) =>
  load(path.resolve(path.dirname(referrer.identifier), specifier));

for (const entry of entries) {
  try {
    await (await load(path.resolve(folder, entry))).link(linker);
  } catch (error) {
    console.error(`${entry} does not link: ${error.message}`);
    process.exitCode = 1;
  }
}

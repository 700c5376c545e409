// The check of the page's scripts (page/), which make test runs: ESLint's
// recommended rules, and === and !== for every comparison.
import js from "@eslint/js";
import globals from "globals";

export default [
  js.configs.recommended,
  {
    files: ["page/**/*.js"],
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: "module",
      // quirvel-raster.js defines createRaster when the grid first loads.
      globals: {...globals.browser, createRaster: "readonly"},
    },
    rules: {eqeqeq: "error"},
  },
  {
    // A classic worker script: importScripts() brings createFinder.
    files: ["page/finder-worker.js"],
    languageOptions: {
      sourceType: "script",
      globals: {...globals.worker, createFinder: "readonly"},
    },
  },
];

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
      globals: globals.browser,
    },
    rules: {eqeqeq: "error"},
  },
  {
    // The finder's module worker.
    files: ["page/finder-worker.js"],
    languageOptions: {globals: globals.worker},
  },
  {
    // The build's check that the page's modules link, run by Node.
    files: ["page/link-modules.mjs"],
    languageOptions: {globals: globals.node},
  },
  {
    // The service worker, a classic script.
    files: ["page/offline.js"],
    languageOptions: {sourceType: "script", globals: globals.serviceworker},
  },
];

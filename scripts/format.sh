#!/usr/bin/env bash
# Formats every C++ file of the repository as .clang-format says (Debian's
# clang-format), in place; with --check it only fails if one is not.
#   scripts/format.sh           what `make format` runs
#   scripts/format.sh --check   what `make test` runs
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
# With no file, clang-format would read standard input.
if ((${#files[@]} == 0)); then
  echo "format: git lists no C++ files; run it in a git checkout, with git installed" \
    "(scripts/install-dependencies.sh format)." >&2
  exit 1
fi
if [[ "${1:-}" == --check ]]; then
  clang-format --dry-run --Werror "${files[@]}" ||
    { echo "format: C++ files are not formatted as .clang-format says; run 'make format'." >&2; exit 1; }
else
  clang-format -i "${files[@]}"
fi

#!/usr/bin/env bash
# Serves the page that `make web` built (build/web) on 127.0.0.1, as
# docs/web-server.md asks of a server (scripts/static-server.py: MIME types,
# gzip, cache headers), and says where. PORT=8080 scripts/serve-web.sh picks
# another port.
set -euo pipefail
cd "$(dirname "$0")/.."
site=build/web
port=${PORT:-8000}

if [[ ! -f "$site/index.html" || ! -f "$site/quirvel.wasm" ]]; then
  echo "quirvel: $site is not built yet; 'make run-web' builds and serves it." >&2
  exit 1
fi
echo "Quirvel im Browser: http://127.0.0.1:$port/  (Strg+C beendet)"
exec python3 scripts/static-server.py "$site" "$port"

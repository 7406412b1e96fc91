#!/usr/bin/env bash
# The web stage: builds build/web/ and plays it in Debian's headless Chromium through
# playwright-core (npm, pinned by package-lock.json): the game played on a phone and a desktop,
# the player's storage (none, blocked, two tabs), loading, installing and offline play, then the
# layout on six screens. Screenshots go to build/web-test/.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/web.sh
need=(chromium nodejs)
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
node tests/web/web_test.mjs
node tests/web/web_sound_test.mjs
node tests/web/storage_test.mjs
node tests/web/install_test.mjs
# The layout on six screens is its own step (BUOYLINE_WEB_LAYOUT=report only reports it).
if [ "${BUOYLINE_WEB_LAYOUT:-strict}" = report ]; then
  node tests/web/layout_test.mjs || echo "layout step: checks failing (reported only)"
else
  node tests/web/layout_test.mjs
fi

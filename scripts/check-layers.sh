#!/usr/bin/env bash
# Fails when a lower layer includes a higher one: platform <- template <- project <- app, and
# within app: session <- host <- tools <- desktop, host <- web, render and audio <- desktop and web.
# Usage: scripts/check-layers.sh [ROOT]   (ROOT defaults to the repository's src/)
set -euo pipefail
root=${1:-"$(dirname "$0")/../src"}
status=0
check() {  # layer, then the layers it may not include
  local layer=$1; shift
  local pattern
  pattern=$(printf '|%s/' "$@"); pattern="^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<](${pattern:1})"
  [ -d "$root/$layer" ] || return 0
  while IFS= read -r hit; do
    echo "layering: $hit (${layer} may not include $*)" >&2
    status=1
  done < <(grep -rnE "$pattern" "$root/$layer" --include='*.h' --include='*.cpp' || true)
}
check platform template project app
check template project app
check project app
# Within the app layer the includes point one way too: the shells (desktop/ above tools/, web/)
# above the host, the host above the session; the renderer and the sound output stand apart,
# used by the shells.
check app/session app/host app/tools app/desktop app/web app/render app/audio
check app/host app/tools app/desktop app/web app/render app/audio
check app/render app/session app/host app/tools app/desktop app/web app/audio
check app/audio app/session app/host app/tools app/desktop app/web app/render
check app/tools app/desktop app/web app/render app/audio
check app/web app/desktop app/tools
check app/desktop app/web
# Nor may a lower layer name a higher one's namespace (a forward declaration, a qualified name):
# that is an include by other means. Comment lines are left out.
names() {  # layer, then the namespaces it may not name
  local layer=$1; shift
  local alt
  alt=$(printf '|%s' "$@"); alt=${alt:1}
  local pattern="(^|[^[:alnum:]_:])(${alt})::|namespace[[:space:]]+(${alt})([^[:alnum:]_]|$)"
  [ -d "$root/$layer" ] || return 0
  while IFS= read -r hit; do
    echo "layering: $hit (${layer} may not name the namespaces $*)" >&2
    status=1
  done < <(grep -rnE "$pattern" "$root/$layer" --include='*.h' --include='*.cpp' |
             grep -vE '^[^:]+:[0-9]+:[[:space:]]*//' || true)
}
names platform framework game app
names template game app
names project app
[ $status -eq 0 ] && echo "layering: clean"
exit $status

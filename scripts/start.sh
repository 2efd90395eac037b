#!/usr/bin/env bash
# Installs what is missing, builds, prepares a workspace for a newcomer and
# starts the desktop program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
# A newcomer gets working folders and a settings file naming them; folders a
# user has configured are never touched. The sample project written for a
# newcomer is opened on this first start (later starts offer it among the
# recent projects).
init_output=$(build/app/valmor-cli workspace init --program-dir build/app)
printf '%s\n' "$init_output"
sample=$(printf '%s\n' "$init_output" | awk -F'\t' '$1 == "sample" { print $2 }')
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<'MSG'
Win-Valmor 32 is a desktop program and needs a graphical session (no DISPLAY
or WAYLAND_DISPLAY is set). Start it from a desktop, or run it on a virtual
screen with:  xvfb-run -a build/app/valmor
Without windows, the command-line tool does the same work:
  build/app/valmor-cli --help
MSG
  exit 1
fi
if [ $# -eq 0 ] && [ -n "$sample" ]; then
  exec build/app/valmor "$sample"
fi
exec build/app/valmor "$@"

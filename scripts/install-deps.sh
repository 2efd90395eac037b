#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need.
# Installs only what is missing, so a second run is quick.
set -euo pipefail

PACKAGES=(
  # build
  build-essential cmake ninja-build pkg-config
  # windows
  qt6-base-dev qt6-base-dev-tools libgl-dev fonts-dejavu-core
  # the toolkit's own dialogs and buttons in German and Italian
  qt6-translations-l10n
  # tests, benchmarks and fuzzing
  googletest libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
  libmuparser-dev
  # workbooks: writing .xlsx, reading .xlsx (zip container, XML) and .xls
  libxlsxwriter-dev libzip-dev libpugixml-dev libfreexl-dev
  # independent readers used by the interoperability tests
  python3 python3-dbf python3-openpyxl libdbd-xbase-perl
  # looking at the program without a screen
  xvfb xauth
  # documents: preview of PDF, word processor for conversions, printing, checks
  qt6-pdf-dev libreoffice-writer-nogui cups-client poppler-utils
  # spreadsheet program without a window: workbooks converted to PDF and to .xls in checks
  libreoffice-calc-nogui
  # the documents' fonts (Arial, Times New Roman, Courier New) in faces of the same
  # widths, so pages come out as on the users' machines
  fonts-liberation
  # the workbooks' default font (column widths count its characters) in a face of the
  # same widths, so workbooks converted by the spreadsheet program keep their layout
  fonts-crosextra-carlito
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"

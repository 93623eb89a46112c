#!/usr/bin/env bash
# Installs the Debian packages the organizer needs to build, run and test,
# only those that are missing. Uses sudo when not run as root.
# librsvg2-bin renders the icon sizes at build time; lintian, desktop-file-utils,
# appstream and man-db check the install tree and the package
# (tools/check-package.sh).
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config dbus
          qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libsqlite3-dev
          qt6-multimedia-dev qt6-image-formats-plugins libgl1-mesa-dev
          libical-dev
          postgresql-15 libpq-dev libqt6sql6-psql qtkeychain-qt6-dev
          xvfb xauth sqlite3 poppler-utils
          python3-icalendar python3-dateutil python3-vobject
          librsvg2-bin
          lintian desktop-file-utils appstream man-db
          cups-daemon cups-client cups-filters pulseaudio pulseaudio-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"

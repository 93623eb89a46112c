#!/usr/bin/env bash
# Checks what an install of the organizer delivers, from a built tree:
#   1. `cmake --install` into a temporary DESTDIR: every expected file is there
#      and nothing else; the menu entry, the AppStream metadata and the manual
#      pages pass their validators.
#   2. `cpack -G DEB`: the package holds the same tree and lintian reports no
#      error.
#   3. Only as root: `apt-get install ./<package>.deb`, the window, both
#      terminal agendas and brivane-archive started from /usr/bin as an
#      unprivileged user whose home is a temporary folder, the archive found
#      in that user's data folder; the agenda run by root, which must not
#      write beside /usr/bin either; then `apt-get remove`, after which
#      nothing of the package is left under /usr. The package is removed
#      whatever happens (also on failure or interruption).
# Usage: tools/check-package.sh [--no-install] [build folder]   (default: build)
#   --no-install  stops after step 2, also as root (a developer's own machine).
# Every failure names its step and ends the script with status 1.
set -euo pipefail
# (grep reads its whole input below rather than -q, so that no writer of a
# pipeline dies of a closed pipe and fails it under pipefail.)

readonly APP_ID=org.example.brivane_organizer
readonly PACKAGE=brivane-organizer
readonly ICON_SIZES=(16 22 24 32 48 64 128 256)
readonly CHECK_USER=nobody

say() { echo "check-package: $*"; }
fail() {
    echo "check-package: FAILED: $*" >&2
    exit 1
}

install_step=1
if [ "${1:-}" = --no-install ]; then
    install_step=0
    shift
fi
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
[ -d "$build" ] || fail "no build folder \"$build\" (run make build first)"
build=$(cd "$build" && pwd)
[ -f "$build/CMakeCache.txt" ] || fail "$build is not a configured build folder (run make build first)"
[ -f "$build/CPackConfig.cmake" ] || fail "$build has no CPackConfig.cmake: configure it again with this source tree"
for program in brivane-organizer brivane-agenda brivane-archive; do
    [ -x "$build/bin/$program" ] || fail "$build/bin/$program is missing: build the tree first (make build)"
done
for tool in cmake cpack dpkg-deb desktop-file-validate appstreamcli lintian man lexgrog sqlite3 setpriv; do
    command -v "$tool" >/dev/null || fail "the tool \"$tool\" is missing: run tools/install-deps.sh"
done
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $build/CMakeCache.txt"

work=$(mktemp -d /tmp/brivane-package.XXXXXX)
home=""
window_pid=""
installed_here=0
cleanup() {
    if [ -n "$window_pid" ] && kill -0 "$window_pid" 2>/dev/null; then
        kill "$window_pid" 2>/dev/null || true
    fi
    if [ "$installed_here" = 1 ] && dpkg-query -W -f='${Status}' "$PACKAGE" 2>/dev/null | grep installed >/dev/null; then
        echo "check-package: removing the package this run installed" >&2
        DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq "$PACKAGE" >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
    [ -z "$home" ] || rm -rf "$home"
}
trap cleanup EXIT
# An interrupted check still removes what it installed.
trap 'exit 130' INT TERM

# The paths of the install tree under the prefix, one per line, sorted.
expected_paths() {
    printf '%s\n' \
        bin/brivane-agenda \
        bin/brivane-archive \
        bin/brivane-organizer \
        share/applications/$APP_ID.desktop \
        share/metainfo/$APP_ID.metainfo.xml \
        share/icons/hicolor/scalable/apps/$APP_ID.svg \
        share/doc/$PACKAGE/copyright \
        share/doc/$PACKAGE/changelog.gz
    for size in "${ICON_SIZES[@]}"; do
        echo "share/icons/hicolor/${size}x${size}/apps/$APP_ID.png"
    done
    for page in "$source_dir"/packaging/man/*.1; do
        echo "share/man/man1/$(basename "$page").gz"
    done
    (cd "$source_dir/data/brivane-organizer" && find . -type f ! -name README.md -printf 'share/brivane-organizer/%P\n')
}

# Width and height of a PNG file, from its header.
png_size() {
    local b
    read -r -a b <<<"$(od -An -tu1 -j16 -N8 "$1" | tr -s ' \n' ' ')"
    echo "$(((b[0] << 24) + (b[1] << 16) + (b[2] << 8) + b[3]))x$(((b[4] << 24) + (b[5] << 16) + (b[6] << 8) + b[7]))"
}

# The warnings man and groff give for a page, as lintian asks them.
check_manpage() {
    local page=$1 name messages
    name=$(basename "$page" .1.gz)
    messages=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) \
        || fail "man could not render $name: $messages"
    [ -z "$messages" ] || fail "man warns about $name: $messages"
    lexgrog "$page" | grep -- "\"${name%.*} - " >/dev/null || fail "$name has no NAME line of the form \"${name%.*} \\- summary\""
    zcat "$page" | grep "^\.TH .*\"Brivane Organizer $version\"" >/dev/null \
        || fail "$name does not name version $version in its .TH line"
}

# ---------------------------------------------------------------- install tree
say "installing $build into a temporary DESTDIR"
tree=$work/root
DESTDIR=$tree cmake --install "$build" --prefix /usr --strip >"$work/install.log" 2>&1 \
    || { cat "$work/install.log" >&2; fail "cmake --install did not succeed"; }
expected_paths | sort >"$work/expected"
(cd "$tree/usr" && find . -type f -o -type l | sed 's|^\./||' | sort) >"$work/installed"
if ! diff -u "$work/expected" "$work/installed" >"$work/tree.diff"; then
    cat "$work/tree.diff" >&2
    fail "the install tree differs from the expected files (- missing, + unexpected: tests, benchmarks or tools must not be installed)"
fi
bad_modes=$(cd "$tree" && find . \( -type d ! -perm 0755 \) -o \( -type f ! -perm 0644 ! -path './usr/bin/*' \) \
    -o \( -type f -path './usr/bin/*' ! -perm 0755 \))
[ -z "$bad_modes" ] || fail "files or folders with modes other than 0644/0755: $bad_modes"

say "checking the menu entry"
desktop-file-validate "$tree/usr/share/applications/$APP_ID.desktop" || fail "desktop-file-validate reports problems"
grep -qx "Icon=$APP_ID" "$tree/usr/share/applications/$APP_ID.desktop" || fail "the menu entry does not name the icon $APP_ID"

say "checking the AppStream metadata"
appstreamcli validate --no-net --strict "$tree/usr/share/metainfo/$APP_ID.metainfo.xml" \
    || fail "appstreamcli validate reports problems"
appstreamcli validate-tree --no-net --strict "$tree" || fail "appstreamcli validate-tree reports problems"
release=$(grep -o '<release version="[^"]*"' "$tree/usr/share/metainfo/$APP_ID.metainfo.xml" | sed -n 1p | cut -d'"' -f2)
[ "$release" = "$version" ] || fail "the newest release in the metadata is \"$release\", the project's version is $version"

say "checking the icons"
for size in "${ICON_SIZES[@]}"; do
    icon=$tree/usr/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png
    [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "$icon is $(png_size "$icon"), not ${size}x${size}"
done

say "checking the manual pages"
for page in "$tree"/usr/share/man/man1/*.1.gz; do
    check_manpage "$page"
done
zcat "$tree/usr/share/doc/$PACKAGE/changelog.gz" | sed -n 1p | grep "^$PACKAGE ($version)" >/dev/null \
    || fail "the package changelog does not begin with version $version"

say "running the installed programs from the tree"
for program in brivane-organizer brivane-agenda brivane-archive; do
    printed=$(env -u DISPLAY -u WAYLAND_DISPLAY "$tree/usr/bin/$program" --version 2>&1) \
        || fail "$tree/usr/bin/$program --version failed: $printed"
    [ "$printed" = "$program $version" ] \
        || fail "$tree/usr/bin/$program --version printed \"$printed\", not version $version"
    printed=$(env -u DISPLAY -u WAYLAND_DISPLAY "$tree/usr/bin/$program" --help 2>&1) \
        || fail "$tree/usr/bin/$program --help failed: $printed"
    [ -n "$printed" ] || fail "$tree/usr/bin/$program --help prints no usage"
done

# ---------------------------------------------------------------- package
say "building the package"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log" >&2; fail "cpack -G DEB did not succeed"; }
debs=("$work/deb/${PACKAGE}_${version}_"*.deb)
[ -f "${debs[0]}" ] || fail "cpack wrote no ${PACKAGE}_${version}_<arch>.deb in $work/deb"
deb=${debs[0]}
dpkg-deb -I "$deb" | grep '^ Depends:.*libqt6core6' >/dev/null || fail "the package's dependencies lack the Qt libraries (dpkg-shlibdeps did not run?)"
(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./usr/||' | sort) >"$work/packaged"
if ! diff -u "$work/expected" "$work/packaged" >"$work/package.diff"; then
    cat "$work/package.diff" >&2
    fail "the package's files differ from the expected files"
fi

say "running lintian on $(basename "$deb")"
lintian --fail-on error --display-info --pedantic "$deb" || fail "lintian reports errors"

if [ "$install_step" = 0 ] || [ "$(id -u)" -ne 0 ]; then
    say "install, start and removal skipped ($([ "$install_step" = 0 ] && echo "--no-install" || echo "not root"))"
    say "all checks passed"
    exit 0
fi

# ---------------------------------------------------------------- install, run, remove
if dpkg-query -W -f='${Status}' "$PACKAGE" 2>/dev/null | grep 'ok installed' >/dev/null; then
    fail "$PACKAGE is installed already: remove it first, so that this check starts from a clean system"
fi
getent passwd "$CHECK_USER" >/dev/null || fail "no user \"$CHECK_USER\" to run the programs as"
[ "$(id -u "$CHECK_USER")" -ne 0 ] || fail "the user \"$CHECK_USER\" is root"

# Folders of the package that do not exist before the install must go with it.
(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep '/$' | sed 's|^\.||; s|/$||' | grep '^/usr/') >"$work/folders"
: >"$work/new-folders"
while read -r folder; do
    [ -e "$folder" ] || echo "$folder" >>"$work/new-folders"
done <"$work/folders"

# Without the recommended packages, so that the removal leaves the system as
# it was found.
say "installing $(basename "$deb") with apt-get"
installed_here=1
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" >"$work/apt.log" 2>&1 \
    || { cat "$work/apt.log" >&2; fail "apt-get install of the package did not succeed"; }
dpkg -L "$PACKAGE" | grep '^/usr/' | sort >"$work/owned"
while read -r path; do
    [ -d "$path" ] || [ -e "$path" ] || fail "$path, listed by dpkg -L, is not on the system"
done <"$work/owned"
for program in brivane-organizer brivane-agenda brivane-archive; do
    [ "$(command -v "$program")" = "/usr/bin/$program" ] || fail "$program is not found as /usr/bin/$program"
done

home=$(mktemp -d /tmp/brivane-home.XXXXXX)
chown "$CHECK_USER": "$home"
chmod 0700 "$home"
data="$home/.local/share/Brivane/Brivane Organizer"
check_uid=$(id -u "$CHECK_USER")
check_gid=$(id -g "$CHECK_USER")
# Runs a command as the check user in a clean environment whose home is the
# temporary folder; setpriv and env replace themselves, so $! of a command
# started in the background is the program's own process.
as_user() {
    (cd "$home" && exec setpriv --reuid="$check_uid" --regid="$check_gid" --clear-groups \
        env -i HOME="$home" TMPDIR="$home" PATH=/usr/bin:/bin LC_ALL=C.UTF-8 TZ=UTC QT_QPA_PLATFORM=offscreen "$@")
}

say "starting the window from /usr/bin as $CHECK_USER (home $home)"
(cd "$home" && exec setpriv --reuid="$check_uid" --regid="$check_gid" --clear-groups \
    env -i HOME="$home" TMPDIR="$home" PATH=/usr/bin:/bin LC_ALL=C.UTF-8 TZ=UTC QT_QPA_PLATFORM=offscreen \
    /usr/bin/brivane-organizer) >"$work/window.log" 2>&1 &
window_pid=$!
for _ in $(seq 1 120); do
    [ -f "$data/myarcs/boarc.abs" ] && [ -d "$data/themes/default" ] && break
    kill -0 "$window_pid" 2>/dev/null || { cat "$work/window.log" >&2; fail "the window ended before it wrote its archive and default theme"; }
    sleep 0.5
done
if [ ! -f "$data/myarcs/boarc.abs" ] || [ ! -d "$data/themes/default" ]; then
    cat "$work/window.log" >&2
    fail "the window wrote no archive and default theme in \"$data\" within 60 s"
fi
kill "$window_pid" 2>/dev/null || true
wait "$window_pid" 2>/dev/null || true
window_pid=""
[ "$(stat -c %U "$data/myarcs/boarc.abs")" = "$CHECK_USER" ] || fail "the archive does not belong to $CHECK_USER"
if [ -e /usr/bin/myarcs ] || [ -e /usr/bin/themes ]; then
    fail "the installed copy wrote data beside /usr/bin"
fi

say "printing the agenda from /usr/bin as $CHECK_USER"
key=$(as_user sqlite3 "$data/myarcs/boarc.abs" \
    "INSERT INTO BRarc66 (flag, id, datefull, orario, orario2, fatto, flagfatto, sospeso, anticipa, flagscad, dayofweek, dayofmonth, data)
     VALUES ('O', 'Packaging check', '2026-12-25', '09:30', '10:15', '1600-01-01', 'N', 'N', 'N', 'N', '', '', '');
     SELECT last_insert_rowid();") || fail "sqlite3 could not add a task to the archive in \"$data\""
expected_line=$(printf '2026-12-25\t09:30\t10:15\tO\t%s\tN\tPackaging check' "$key")
status=0
as_user /usr/bin/brivane-organizer --agenda 2026-12-25 >"$work/organizer-agenda" 2>"$work/organizer-agenda.err" || status=$?
[ "$status" -eq 0 ] || { cat "$work/organizer-agenda.err" >&2; fail "brivane-organizer --agenda ended with status $status"; }
as_user /usr/bin/brivane-agenda 2026-12-25 >"$work/agenda" 2>"$work/agenda.err" || status=$?
[ "$status" -eq 0 ] || { cat "$work/agenda.err" >&2; fail "brivane-agenda ended with status $status"; }
[ "$(cat "$work/agenda")" = "$expected_line" ] \
    || fail "brivane-agenda printed \"$(cat "$work/agenda")\" instead of the task in the user's archive"
cmp -s "$work/agenda" "$work/organizer-agenda" || fail "brivane-organizer --agenda and brivane-agenda print different text"
as_user /usr/bin/brivane-archive export-ics >"$work/export.ics" 2>"$work/export.err" || status=$?
[ "$status" -eq 0 ] || { cat "$work/export.err" >&2; fail "brivane-archive export-ics ended with status $status"; }
grep '^SUMMARY:Packaging check' "$work/export.ics" >/dev/null || fail "brivane-archive exported no event of the user's task"

# Root may write /usr/bin, but an installed copy still keeps its archive in
# the user's data folder.
say "printing the agenda from /usr/bin as root"
root_home=$(mktemp -d "$work/root-home.XXXXXX")
(cd "$root_home" && env -i HOME="$root_home" PATH=/usr/bin:/bin LC_ALL=C.UTF-8 TZ=UTC /usr/bin/brivane-agenda 2026-12-25) \
    >"$work/root-agenda" 2>&1 || { cat "$work/root-agenda" >&2; fail "brivane-agenda run by root failed"; }
[ -f "$root_home/.local/share/Brivane/Brivane Organizer/myarcs/boarc.abs" ] \
    || fail "brivane-agenda run by root did not keep its archive in root's data folder"
if [ -e /usr/bin/myarcs ] || [ -e /usr/bin/themes ]; then
    fail "brivane-agenda run by root wrote data beside /usr/bin"
fi

say "removing the package with apt-get remove"
DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq "$PACKAGE" >"$work/apt.log" 2>&1 \
    || { cat "$work/apt.log" >&2; fail "apt-get remove did not succeed"; }
while read -r path; do
    if [ -d "$path" ] && [ ! -L "$path" ]; then
        ! grep -qxF "$path" "$work/new-folders" || fail "the folder $path of the package is left after its removal"
    elif [ -e "$path" ] || [ -L "$path" ]; then
        fail "$path is left after the removal"
    fi
done <"$work/owned"
left=$(find /usr \( -iname '*brivane*' -o -name myarcs \) -print 2>/dev/null)
[ -z "$left" ] || fail "left under /usr after the removal: $left"
# The package has no configuration files, so the removal left nothing to
# purge that apt would still know; dpkg forgets whatever remains.
dpkg --purge "$PACKAGE" >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; fail "dpkg --purge did not succeed"; }
installed_here=0
! dpkg-query -W "$PACKAGE" >/dev/null 2>&1 || fail "dpkg still knows $PACKAGE after the purge"
[ -f "$data/myarcs/boarc.abs" ] || fail "the removal took the user's archive with it"

say "all checks passed"

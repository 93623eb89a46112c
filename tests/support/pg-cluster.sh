#!/bin/bash
# A throwaway PostgreSQL cluster for the test suite.
#
#   pg-cluster.sh start DIR   initdb into DIR/data, start the server with its
#                             Unix socket in DIR and no TCP listener, create the
#                             roles and the database the tests use, and print
#                             the libpq URI on stdout (nothing else goes there)
#   pg-cluster.sh stop DIR    stop that server and remove DIR
#   pg-cluster.sh uri DIR     print the URI of a running cluster again
#
# Run as root, the server runs as an unprivileged user (PostgreSQL refuses to
# run as root): $PG_CLUSTER_OS_USER when set, else "postgres" (created by
# Debian's postgresql-common), else "nobody". Every failure ends with status 1
# and a line on stderr that says why; nothing is skipped silently.
#
# Roles: "brivane" (owner of database "brivane", may create databases and
# schemas, no password over the socket) and "brivane_pw" (password
# "brivane-test-password", checked with scram-sha-256), for tests of the
# password sources (~/.pgpass, PGPASSFILE, service file).

set -euo pipefail

readonly MARKER=".pg-cluster"
readonly PORT=5432
readonly DB=brivane
readonly ROLE=brivane
readonly PW_ROLE=brivane_pw
readonly PW_PASSWORD=brivane-test-password

die() {
    echo "pg-cluster: $*" >&2
    exit 1
}

note() {
    echo "pg-cluster: $*" >&2
}

usage() {
    echo "usage: pg-cluster.sh start|stop|uri DIR" >&2
    exit 2
}

find_bindir() {
    if [ -n "${PG_BINDIR:-}" ]; then
        [ -x "$PG_BINDIR/initdb" ] || die "PG_BINDIR=$PG_BINDIR holds no initdb"
        echo "$PG_BINDIR"
        return
    fi
    local candidate
    for candidate in /usr/lib/postgresql/15/bin $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -rV); do
        if [ -x "$candidate/initdb" ] && [ -x "$candidate/pg_ctl" ]; then
            echo "$candidate"
            return
        fi
    done
    die "no PostgreSQL server found (initdb, pg_ctl under /usr/lib/postgresql/*/bin): install postgresql-15"
}

# The user the server runs as; empty when it runs as the caller.
server_user() {
    if [ "$(id -u)" -ne 0 ]; then
        return
    fi
    if [ -n "${PG_CLUSTER_OS_USER:-}" ]; then
        getent passwd "$PG_CLUSTER_OS_USER" >/dev/null || die "PG_CLUSTER_OS_USER=$PG_CLUSTER_OS_USER is no user of this system"
        echo "$PG_CLUSTER_OS_USER"
        return
    fi
    local user
    for user in postgres nobody; do
        if getent passwd "$user" >/dev/null; then
            echo "$user"
            return
        fi
    done
    die "running as root, but neither user \"postgres\" nor \"nobody\" exists to run the server as; set PG_CLUSTER_OS_USER"
}

# Runs a command as the server's user, from a folder that user may enter.
as_server_user() {
    local user="$1"
    shift
    if [ -z "$user" ]; then
        (cd / && "$@")
    else
        (cd / && runuser -u "$user" -- "$@")
    fi
}

# DIR made absolute, refused when libpq or the server could not use it.
checked_dir() {
    local dir
    dir="$(realpath -m -- "$1")"
    # Kept to characters that need no quoting in a URI or in postgresql.conf.
    [[ "$dir" =~ ^/[A-Za-z0-9/._+-]*$ ]] \
        || die "the folder \"$dir\" holds characters other than letters, digits and / . _ + -; choose a plainer path"
    # The socket path must fit in sun_path (108 bytes with its final zero).
    local socket="$dir/.s.PGSQL.$PORT"
    [ "${#socket}" -le 107 ] \
        || die "the folder \"$dir\" is too long for a Unix socket path (${#socket} of at most 107 bytes for $socket); choose a shorter one"
    echo "$dir"
}

uri_of() {
    echo "postgresql://$ROLE@/$DB?host=$1"
}

# Whether the postmaster named in DATA/postmaster.pid is alive and works in DATA
# (a postmaster killed hard may leave its pid file, or a zombie, behind).
postmaster_alive() {
    local data="$1" pid state
    pid="$(head -n 1 "$data/postmaster.pid" 2>/dev/null || true)"
    [[ "$pid" =~ ^[0-9]+$ ]] || return 1
    state="$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null || true)"
    [ -n "$state" ] && [ "$state" != Z ] || return 1
    [ "$(readlink -f "/proc/$pid/cwd" 2>/dev/null || true)" = "$(readlink -f "$data")" ]
}

# Stops the server of a cluster this script made; true when none runs there any more.
stop_server() {
    local dir="$1" bindir="$2"
    local data="$dir/data"
    [ -f "$data/postmaster.pid" ] || return 0
    postmaster_alive "$data" || return 0
    local owner=""
    if [ "$(id -u)" -eq 0 ]; then
        owner="$(stat -c %U "$data")"
    fi
    if as_server_user "$owner" "$bindir/pg_ctl" -D "$data" -m fast -w -t 30 stop >&2; then
        return 0
    fi
    note "fast shutdown failed; trying immediate shutdown"
    if as_server_user "$owner" "$bindir/pg_ctl" -D "$data" -m immediate -w -t 30 stop >&2; then
        return 0
    fi
    # A postmaster that ignores both: end that process (and only it).
    if postmaster_alive "$data"; then
        local pid
        pid="$(head -n 1 "$data/postmaster.pid")"
        note "killing postmaster $pid"
        kill -KILL "$pid" 2>/dev/null || true
        local i
        for i in $(seq 1 50); do
            postmaster_alive "$data" || return 0
            sleep 0.1
        done
    fi
    ! postmaster_alive "$data"
}

remove_cluster() {
    local dir="$1" bindir="$2"
    [ -f "$dir/$MARKER" ] \
        || die "\"$dir\" is not a cluster made by pg-cluster.sh (no $MARKER in it); refusing to touch it"
    stop_server "$dir" "$bindir" || die "the server in \"$dir\" does not stop; its files are left in place"
    rm -rf -- "$dir"
}

# Best effort, without die(): runs while the script is already failing.
undo_failed_start() {
    local status=$?
    [ "$status" -ne 0 ] || return 0
    if [ -n "${STARTING_DIR:-}" ] && [ -f "$STARTING_DIR/$MARKER" ]; then
        stop_server "$STARTING_DIR" "$STARTING_BINDIR" >/dev/null 2>&1 || true
        rm -rf -- "$STARTING_DIR"
    fi
    exit "$status"
}

show_log() {
    local log="$1"
    if [ -f "$log" ]; then
        echo "---- last lines of $log ----" >&2
        tail -n 30 "$log" >&2
        echo "----" >&2
    fi
}

start() {
    local dir bindir user
    dir="$(checked_dir "$1")"
    bindir="$(find_bindir)"
    user="$(server_user)"

    if [ -e "$dir" ]; then
        if [ -f "$dir/$MARKER" ]; then
            note "removing the cluster a previous run left in \"$dir\""
            remove_cluster "$dir" "$bindir"
        elif [ -n "$(ls -A -- "$dir" 2>/dev/null)" ] || [ ! -d "$dir" ]; then
            die "\"$dir\" exists and is not an empty folder; refusing to put a cluster there"
        fi
    fi
    mkdir -p -- "$dir" || die "cannot create \"$dir\""
    touch "$dir/$MARKER"
    # A start that fails leaves nothing behind: no server, no folder.
    STARTING_DIR="$dir" STARTING_BINDIR="$bindir"
    trap undo_failed_start EXIT
    chmod 700 "$dir"
    if [ -n "$user" ]; then
        chown "$user:" "$dir" || die "cannot give \"$dir\" to user $user"
        # Every folder above DIR must let the server's user through.
        as_server_user "$user" test -w "$dir" -a -x "$dir" \
            || die "user $user cannot enter or write \"$dir\" (a folder above it is closed to that user, e.g. /root is mode 700); choose a folder under /tmp or another open place"
    fi

    local data="$dir/data" log="$dir/server.log"
    local locale=C.UTF-8
    if ! locale -a 2>/dev/null | grep -qix 'c\.utf-\?8'; then
        die "the locale C.UTF-8 does not exist on this system (locale -a); PostgreSQL needs it for a UTF8 cluster"
    fi
    if ! as_server_user "$user" "$bindir/initdb" -D "$data" --username=postgres --encoding=UTF8 \
        --locale="$locale" --auth-local=trust --auth-host=reject --no-sync --no-instructions \
        >"$dir/initdb.log" 2>&1; then
        show_log "$dir/initdb.log"
        die "initdb failed in \"$data\" (as ${user:-$(id -un)}); see above"
    fi

    # Only the Unix socket in DIR; no TCP listener at all.
    cat >>"$data/postgresql.conf" <<EOF

# pg-cluster.sh: a throwaway cluster for tests
listen_addresses = ''
unix_socket_directories = '$dir'
port = $PORT
fsync = off
synchronous_commit = off
full_page_writes = off
dynamic_shared_memory_type = mmap
max_connections = 100
shared_buffers = 32MB
log_min_messages = warning
EOF
    cat >"$data/pg_hba.conf" <<EOF
# pg-cluster.sh: socket connections only
local   all   $PW_ROLE   scram-sha-256
local   all   all        trust
EOF

    if ! as_server_user "$user" "$bindir/pg_ctl" -D "$data" -l "$log" -w -t 60 start >/dev/null 2>"$dir/pg_ctl.log"; then
        cat "$dir/pg_ctl.log" >&2
        show_log "$log"
        die "the PostgreSQL server did not start in \"$dir\"; see above"
    fi
    if ! "$bindir/pg_isready" -q -h "$dir" -p "$PORT" -U postgres -d postgres -t 30; then
        show_log "$log"
        die "the server in \"$dir\" does not accept connections"
    fi

    if ! "$bindir/psql" -X -q -h "$dir" -p "$PORT" -U postgres -d postgres -v ON_ERROR_STOP=1 >/dev/null 2>"$dir/setup.log" <<EOF
CREATE ROLE $ROLE LOGIN CREATEDB;
CREATE DATABASE $DB OWNER $ROLE ENCODING 'UTF8' TEMPLATE template0;
SET password_encryption = 'scram-sha-256';
CREATE ROLE $PW_ROLE LOGIN PASSWORD '$PW_PASSWORD';
GRANT CREATE ON DATABASE $DB TO $PW_ROLE;
EOF
    then
        cat "$dir/setup.log" >&2
        die "cannot create the roles and the database in \"$dir\""
    fi
    if ! "$bindir/psql" -X -q -At -d "$(uri_of "$dir")" -c 'SELECT 1' >/dev/null 2>"$dir/setup.log"; then
        cat "$dir/setup.log" >&2
        die "the URI $(uri_of "$dir") does not connect"
    fi
    uri_of "$dir" >"$dir/uri"
    trap - EXIT
    uri_of "$dir"
}

stop() {
    local dir
    dir="$(realpath -m -- "$1")"
    if [ ! -e "$dir" ]; then
        note "\"$dir\" does not exist; nothing to stop"
        return 0
    fi
    remove_cluster "$dir" "$(find_bindir)"
}

uri() {
    local dir
    dir="$(checked_dir "$1")"
    [ -f "$dir/$MARKER" ] && [ -f "$dir/data/postmaster.pid" ] || die "no running cluster in \"$dir\""
    uri_of "$dir"
}

[ $# -eq 2 ] || usage
case "$1" in
start) start "$2" ;;
stop) stop "$2" ;;
uri) uri "$2" ;;
*) usage ;;
esac

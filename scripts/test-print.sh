#!/usr/bin/env bash
# Printing through a real print server. Starts a CUPS scheduler of its own (its own
# configuration, spool, state and socket in a temporary folder, reached through
# CUPS_SERVER; the machine's CUPS is never touched) and runs the print-server test
# program, which adds a PDF printer writing into that folder, prints through the
# program's windows and reads the pages back with poppler's tools. The scheduler is
# stopped and the folder removed however the tests end. The group is skipped only
# when the scheduler cannot start.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing

TEST_PROGRAM="$BUILD/tests/gui/print_server/print_server_test"
[ -x "$TEST_PROGRAM" ] || cmake --build "$BUILD" --target print_server_test

CUPSD="$(command -v cupsd || echo /usr/sbin/cupsd)"
if [ ! -x "$CUPSD" ]; then
    echo "SKIPPED print-server tests: no CUPS scheduler (cupsd) is installed"
    exit 0
fi

# The domain socket's path must stay short, so the folder lives in /tmp.
SERVER_DIR="$(mktemp -d /tmp/velmora-cups.XXXXXX)"
CUPSD_PID=""
stop_scheduler() {
    if [ -n "$CUPSD_PID" ] && kill -0 "$CUPSD_PID" 2>/dev/null; then
        kill "$CUPSD_PID" 2>/dev/null || true
        for _ in $(seq 50); do kill -0 "$CUPSD_PID" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$CUPSD_PID" 2>/dev/null || true
    fi
    # The printed files stay in the build folder for a look.
    mkdir -p "$BUILD/printouts" && cp "$SERVER_DIR"/out/*.pdf "$BUILD/printouts/" 2>/dev/null || true
    rm -rf "$SERVER_DIR"
}
trap stop_scheduler EXIT
trap 'exit 130' INT TERM

mkdir -p "$SERVER_DIR"/{conf/ppd,spool,cache,state,log,tmp,out}
# The scheduler runs filters as an unprivileged user, who must reach the folder.
chmod 755 "$SERVER_DIR" "$SERVER_DIR/out"
chmod 1777 "$SERVER_DIR/tmp"
if [ "$(id -u)" -eq 0 ]; then
    RUN_USER=lp RUN_GROUP=lp SYSTEM_GROUP=root
else
    RUN_USER="$(id -un)" RUN_GROUP="$(id -gn)" SYSTEM_GROUP="$(id -gn)"
fi

cat >"$SERVER_DIR/conf/cupsd.conf" <<EOF
Listen $SERVER_DIR/cups.sock
LogLevel warn
WebInterface No
Browsing Off
DefaultAuthType None
ErrorPolicy stop-printer
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
cat >"$SERVER_DIR/conf/cups-files.conf" <<EOF
ServerRoot $SERVER_DIR/conf
RequestRoot $SERVER_DIR/spool
CacheDir $SERVER_DIR/cache
StateDir $SERVER_DIR/state
TempDir $SERVER_DIR/tmp
ErrorLog $SERVER_DIR/log/error_log
AccessLog $SERVER_DIR/log/access_log
PageLog $SERVER_DIR/log/page_log
FileDevice Yes
User $RUN_USER
Group $RUN_GROUP
SystemGroup $SYSTEM_GROUP
EOF

export CUPS_SERVER="$SERVER_DIR/cups.sock"
export VELMORA_PRINT_DIR="$SERVER_DIR/out"
# The tests' own user settings: no lpoptions of the machine's user pick a destination.
export HOME="$SERVER_DIR/home"
mkdir -p "$HOME"

"$CUPSD" -f -c "$SERVER_DIR/conf/cupsd.conf" -s "$SERVER_DIR/conf/cups-files.conf" &
CUPSD_PID=$!
for _ in $(seq 100); do
    lpstat -r 2>/dev/null | grep -q "scheduler is running" && break
    kill -0 "$CUPSD_PID" 2>/dev/null || break
    sleep 0.1
done
if ! lpstat -r 2>/dev/null | grep -q "scheduler is running"; then
    echo "SKIPPED print-server tests: the CUPS scheduler did not start"
    cat "$SERVER_DIR/log/error_log" 2>/dev/null || true
    exit 0
fi

echo "Print server: cupsd $CUPSD_PID on $CUPS_SERVER"
status=0
QT_QPA_PLATFORM=offscreen "$TEST_PROGRAM" "$@" || status=$?
if [ "$status" -ne 0 ]; then
    echo "--- print server log"
    cat "$SERVER_DIR/log/error_log" 2>/dev/null || true
fi
exit "$status"

# A real X server for the window tests and the launch benchmark: Xvfb on a free
# display with the openbox window manager, so windows get frames and the screen has
# a usable area as on a desktop. Source this file, then:
#   start_display 1366x768     # sets DISPLAY
#   stop_display
# Only the processes started here are stopped.

XDISPLAY_XVFB_PID=""
XDISPLAY_WM_PID=""

start_display() {
    local size="$1"
    local fdfile
    fdfile="$(mktemp)"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$fdfile" 2>/dev/null &
    XDISPLAY_XVFB_PID=$!
    local n=0
    while [ ! -s "$fdfile" ] && [ $n -lt 100 ]; do sleep 0.05; n=$((n + 1)); done
    if [ ! -s "$fdfile" ]; then
        echo "Xvfb did not start" >&2
        rm -f "$fdfile"
        return 1
    fi
    export DISPLAY=":$(head -n1 "$fdfile" | tr -d '[:space:]')"
    rm -f "$fdfile"
    openbox --sm-disable >/dev/null 2>&1 &
    XDISPLAY_WM_PID=$!
    # The window manager is ready once it has announced itself on the root window.
    n=0
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        sleep 0.05
        n=$((n + 1))
        if [ $n -ge 200 ]; then
            echo "openbox did not start on $DISPLAY" >&2
            return 1
        fi
    done
}

stop_display() {
    [ -n "$XDISPLAY_WM_PID" ] && kill "$XDISPLAY_WM_PID" 2>/dev/null && wait "$XDISPLAY_WM_PID" 2>/dev/null
    [ -n "$XDISPLAY_XVFB_PID" ] && kill "$XDISPLAY_XVFB_PID" 2>/dev/null && wait "$XDISPLAY_XVFB_PID" 2>/dev/null
    XDISPLAY_WM_PID=""
    XDISPLAY_XVFB_PID=""
    return 0
}

#!/bin/bash
# The window over the desktop's accessibility bus (AT-SPI), read as the Orca screen reader reads
# it: a session bus of its own, the accessibility bus on it, switched on, and the game asked
# through Debian's pyatspi (tests/x11/zugang_bus.py says what it checks).
if [ -z "${QF_EIGENER_BUS:-}" ]; then
    if ! command -v dbus-run-session >/dev/null || [ ! -x /usr/libexec/at-spi-bus-launcher ] ||
        ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
        echo "SKIP: dbus-run-session, at-spi2-core or python3-pyatspi missing"
        exit 77
    fi
    # The session bus ends with this script, and the accessibility bus with it.
    QF_EIGENER_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
# shellcheck source=x11lib.sh
source "$(dirname "$0")/x11lib.sh"

ATSPI_PID=
trap 'status=$?; [ -z "$ATSPI_PID" ] || kill "$ATSPI_PID" 2>/dev/null; (exit "$status"); aufraeumen' EXIT

# Asked of the session bus itself, since a call to org.a11y.Bus would start a second launcher.
bus_bereit() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}

x11_starten
# The launcher reads its settings through GSettings; none of the player's are needed.
export GSETTINGS_BACKEND=memory
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$TMP/atspi.log" 2>&1 &
ATSPI_PID=$!
warte_bis 10000 "the accessibility bus" bus_bereit ||
    fehlschlag "the accessibility bus did not start: $(cat "$TMP/atspi.log")"
# What a desktop does when the player switches the screen reader on.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
    variant:boolean:true >/dev/null || fehlschlag "could not switch accessibility on"
ok "accessibility bus up and switched on"

spiel_starten QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
/usr/bin/python3 "$X11_VERZEICHNIS/zugang_bus.py" "$SPIEL_PID" || fehlschlag "see above"

# shellcheck shell=bash
# What every test script that drives the built program shares: how it fails, reports and waits.
# Sourced by tests/x11/x11lib.sh and tests/wayland/spielen.sh.

fehlschlag() {
    echo "FAIL: $*" >&2
    exit 1
}

ok() {
    echo "ok: $*"
}

ms_jetzt() {
    local us=${EPOCHREALTIME/[.,]/}
    echo $((us / 1000))
}

# warte_bis MS WHAT COMMAND...: runs COMMAND every 50 ms until it succeeds; fails after MS.
warte_bis() {
    local dauer=$1 was=$2
    local frist=$(($(ms_jetzt) + dauer))
    shift 2
    until "$@"; do
        if (($(ms_jetzt) >= frist)); then
            echo "timed out after $dauer ms waiting for: $was" >&2
            return 1
        fi
        sleep 0.05
    done
}

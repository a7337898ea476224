#!/bin/bash
# The window's caption is "Quaderfall", 26 blanks and a web address, and nothing else: what the
# window manager shows in the title bar, in both title properties.
# shellcheck source=x11lib.sh
source "$(dirname "$0")/x11lib.sh"

x11_starten
spiel_starten

muster='^Quaderfall {26}[^ ]+$'
netwm=$(fenster_titel)
[[ $netwm =~ $muster ]] || fehlschlag "_NET_WM_NAME is '$netwm'"
wmname=$(xprop -id "$FENSTER" WM_NAME | sed -n 's/^[^=]*= "\(.*\)"$/\1/p')
[[ $wmname =~ $muster ]] || fehlschlag "WM_NAME is '$wmname'"
ok "window title '$netwm'"

#!/usr/bin/env bash
# Runs a command on a real X server of its own: Xorg with the dummy video driver, one
# 1920x1080 screen and no input devices (the tests press keys through XTEST), its
# configuration in a temporary folder. Exits 77 (skipped) when Xorg or the driver is missing.
# It takes the first free display number, or WH_XORG_DISPLAY when that is set.
#   on-xorg-dummy.sh COMMAND [ARGS...]
set -uo pipefail
xorg=$(command -v Xorg || true)
driver=/usr/lib/xorg/modules/drivers/dummy_drv.so
if [[ -z "$xorg" || ! -e "$driver" ]]; then
    echo "Xorg with the dummy driver is not installed (xserver-xorg-core, xserver-xorg-video-dummy)" >&2
    exit 77
fi
dir=$(mktemp -d)
xorg_pid=""
cleanup() {
    [[ -n "$xorg_pid" ]] && kill "$xorg_pid" 2>/dev/null && wait "$xorg_pid" 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT
mkdir "$dir/conf.d"
cat > "$dir/xorg.conf" <<'CONF'
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "AutoEnableDevices" "false"
    Option "DontVTSwitch" "true"
EndSection
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 32768
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0 - 1000.0
    VertRefresh 5.0 - 200.0
    Modeline "1920x1080" 148.50 1920 2008 2052 2200 1080 1084 1089 1125 +hsync +vsync
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Modes "1920x1080"
        Virtual 1920 1080
    EndSubSection
EndSection
CONF
mkfifo "$dir/displayfd"
"$xorg" ${WH_XORG_DISPLAY:+":$WH_XORG_DISPLAY"} -displayfd 5 -config "$dir/xorg.conf" -configdir "$dir/conf.d" -logfile "$dir/Xorg.log" \
    -nolisten tcp -noreset -novtswitch -sharevts +extension XInputExtension 5>"$dir/displayfd" >/dev/null 2>&1 &
xorg_pid=$!
if ! read -r -t 30 number < "$dir/displayfd"; then
    echo "Xorg did not start:" >&2
    tail -20 "$dir/Xorg.log" >&2
    exit 1
fi
DISPLAY=":$number" "$@"

# Shared by scripts/run and scripts/test.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build"

# Installs the Debian packages from scripts/packages.txt that are not installed yet.
ensure_packages() {
    local missing=()
    local pkg
    while read -r pkg; do
        [[ -z "$pkg" || "$pkg" == \#* ]] && continue
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done < "$ROOT/scripts/packages.txt"
    if ((${#missing[@]})); then
        echo "Installing: ${missing[*]}"
        local sudo=""
        [[ $(id -u) -ne 0 ]] && sudo="sudo"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

# build [cmake options...]: configures and builds into $BUILD. ccache is used when installed.
build() {
    local launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" >/dev/null
    cmake --build "$BUILD" -j "$(nproc)"
}

# run_private_session PROGRAM PICTURE [options...]: runs PROGRAM on a private X display with
# openbox and a session bus of its own, opens the launcher there, saves a picture of the screen
# to PICTURE and waits until the program ends (Ctrl+C ends all of it). The session also gets a
# runtime folder of its own: through a shared one (/tmp/runtime-$USER when XDG_RUNTIME_DIR is
# not set) the program would find the same user's instance on another display and hand it the
# launcher instead.
run_private_session() {
    local program=$1 picture=$2
    shift 2
    local pids=() runtime=""
    cleanup() {
        local pid
        for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
        wait 2>/dev/null || true
        [[ -z "$runtime" ]] || rm -rf "$runtime" 2>/dev/null || true
    }
    trap cleanup EXIT
    trap 'exit 130' INT TERM

    runtime=$(mktemp -d)   # mode 0700, ours
    export XDG_RUNTIME_DIR="$runtime"
    local fifo display_number
    fifo=$(mktemp -u); mkfifo "$fifo"
    Xvfb -displayfd 5 -screen 0 1920x1080x24 -nolisten tcp +extension XInputExtension 5>"$fifo" 2>/dev/null &
    pids+=($!)
    read -r -t 20 display_number < "$fifo" || { echo "Xvfb did not start" >&2; exit 1; }
    rm -f "$fifo"
    export DISPLAY=":$display_number"
    echo "No display here: Wrenhollow runs on a private X display $DISPLAY with openbox."

    openbox >/dev/null 2>&1 &
    pids+=($!)
    # Its own session bus, so the program's tray and settings talk to nothing of the host's.
    eval "$(dbus-launch --sh-syntax)"
    pids+=("$DBUS_SESSION_BUS_PID")

    "$program" "$@" &
    local first=$!
    pids+=("$first")
    # A second start hands "show the launcher" to the first, once the first holds the lock and
    # listens: started sooner, the second would be the one that stays.
    for _ in $(seq 1 100); do
        [[ -S "$runtime/wrenhollow.socket" ]] && break
        sleep 0.1
    done
    "$program"

    # Wait for the launcher's window, then give it a moment to draw itself.
    for _ in $(seq 1 100); do
        xdotool search --onlyvisible --name '^Wrenhollow$' >/dev/null 2>&1 && break
        sleep 0.1
    done
    sleep 1
    xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng > "$picture"
    echo "The launcher is open; a picture of it is in $picture. Ctrl+C ends Wrenhollow."
    wait "$first"
}

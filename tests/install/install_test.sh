#!/usr/bin/env bash
# Installs the build into a temporary staging tree (DESTDIR, prefix /usr, the
# layout of the Debian package) and checks the installed program as a desktop
# would use it:
#   - exactly the expected files, icons of the size their folder names;
#   - the desktop entry and the AppStream metainfo pass their validators and
#     name the installed executable, icon and entry;
#   - the installed command line, with no display, Qt Core as its only Qt
#     library, computes a beam and writes a self-contained report;
#   - the installed executable, started under Xvfb from an unrelated working
#     directory with a fresh home, opens its window titled "Spanlet (v1.0)",
#     unpacks its data files into ~/.local/share/spanlet, and ends with status 0
#     when the window is closed the way a window manager closes it.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR X11_WINDOW_HELPER
# Exits 77 (skipped) when a needed tool is missing.
set -uo pipefail

build_dir=$1
source_dir=$2
x11_window=${3:-}
app_id=org.spanlet.Spanlet
title="Spanlet (v1.0)"

missing=()
for tool in desktop-file-validate appstreamcli Xvfb; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
[ -n "$x11_window" ] && [ -x "$x11_window" ] || missing+=("x11_window (needs libx11-dev)")
if [ ${#missing[@]} -gt 0 ]; then
    echo "SKIP: missing ${missing[*]}"
    exit 77
fi

tmp=$(mktemp -d "${TMPDIR:-/tmp}/spanlet-install.XXXXXX")
xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill -KILL "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
ok() {
    echo "ok: $*"
}
fatal() {
    echo "FAIL: $*"
    exit 1
}

# Seconds to wait for the X server, the window and the program's end: only a
# fault reaches this, however busy the machine is.
guard=60

# Polls a command until it succeeds (0), gives up for good (2) or the seconds
# run out.
wait_until() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds)) rc
    while true; do
        "$@"
        rc=$?
        [ $rc -eq 0 ] && return 0
        [ $rc -eq 2 ] && return 2
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.1
    done
}

# --- install into the staging tree ---------------------------------------
root=$tmp/root
if ! DESTDIR=$root cmake --install "$build_dir" --prefix /usr >"$tmp/install.log" 2>&1; then
    cat "$tmp/install.log"
    fatal "cmake --install into DESTDIR"
fi
ok "installed into DESTDIR"

icon_sizes=(16 22 24 32 48 64 128 256)
expected=(
    usr/bin/spanlet
    usr/bin/spanlet-cli
    usr/libexec/spanlet/spanlet-cli-report.so
    usr/share/applications/$app_id.desktop
    usr/share/metainfo/$app_id.metainfo.xml
    usr/share/mime/packages/$app_id.xml
    usr/share/icons/hicolor/scalable/apps/$app_id.svg
    usr/share/man/man1/spanlet.1.gz
    usr/share/man/man1/spanlet-cli.1.gz
    usr/share/doc/spanlet/copyright
    usr/share/doc/spanlet/changelog.gz
)
for size in "${icon_sizes[@]}"; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
actual=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
wanted=$(printf '%s\n' "${expected[@]}" | LC_ALL=C sort)
if [ "$actual" = "$wanted" ]; then
    ok "installed tree holds exactly the ${#expected[@]} expected files"
else
    fail "installed tree differs from the expected one (< expected, > installed):"
    diff <(echo "$wanted") <(echo "$actual") | grep '^[<>]'
fi

for program in spanlet spanlet-cli; do
    [ -x "$root/usr/bin/$program" ] || fail "usr/bin/$program is not executable"
    if command -v readelf >/dev/null 2>&1; then
        if readelf -d "$root/usr/bin/$program" | grep -E 'R(UN)?PATH' | grep -qF "$build_dir"; then
            fail "installed $program still searches the build tree for libraries"
        fi
    fi
done

# PNG width and height are big-endian 32-bit numbers at byte 16 and 20.
png_size() {
    local b
    read -r -a b < <(od -An -v -tu1 -j16 -N8 "$1")
    [ ${#b[@]} -eq 8 ] || return 1
    echo "$(((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]))x$(((b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7]))"
}
for size in "${icon_sizes[@]}"; do
    png=$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    [ -f "$png" ] || continue
    if [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" != "89504e470d0a1a0a" ]; then
        fail "$size px icon is not a PNG"
    elif [ "$(png_size "$png")" != "${size}x${size}" ]; then
        fail "$size px icon is $(png_size "$png")"
    fi
done
grep -q '<svg' "$root/usr/share/icons/hicolor/scalable/apps/$app_id.svg" 2>/dev/null \
    || fail "scalable icon is not an SVG document"
ok "icon sizes match their folders"

# --- desktop entry and metainfo ------------------------------------------
desktop=$root/usr/share/applications/$app_id.desktop
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
if out=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$out" ]; then
    ok "desktop-file-validate accepts the entry"
else
    fail "desktop-file-validate: $out"
fi
if out=$(appstreamcli validate --no-net "$metainfo" 2>&1); then
    ok "appstreamcli validate accepts the metainfo"
else
    fail "appstreamcli validate: $out"
fi

entry() {
    sed -n "s/^$1=//p" "$desktop"
}
# The program, given the file a file manager opens with it.
exec_program=$(entry Exec | cut -d' ' -f1)
[ "$(entry Exec)" = "spanlet %f" ] && [ -x "$root/usr/bin/$exec_program" ] \
    || fail "desktop entry Exec '$(entry Exec)' is not the installed executable with its file"
grep -q '^MimeType=application/x-spanlet-case;$' "$desktop" \
    || fail "desktop entry does not open case files"
grep -q 'glob pattern="\*.spanlet"' "$root/usr/share/mime/packages/$app_id.xml" 2>/dev/null \
    || fail "the case file type is not registered"
[ "$(entry Icon)" = "$app_id" ] || fail "desktop entry Icon '$(entry Icon)' is not $app_id"
[ "$(entry Name)" = Spanlet ] || fail "desktop entry Name '$(entry Name)'"
[ "$(entry GenericName)" = "Beam calculator" ] || fail "desktop entry GenericName '$(entry GenericName)'"
case "$(entry Categories)" in
    *Science\;*Engineering\;*) ;;
    *) fail "desktop entry Categories '$(entry Categories)' lack Science and Engineering" ;;
esac
grep -qF "<id>$app_id</id>" "$metainfo" || fail "metainfo id is not $app_id"
grep -qF "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" \
    || fail "metainfo does not launch $app_id.desktop"
grep -q '<screenshot type="default">' "$metainfo" || fail "metainfo has no default screenshot"
ok "desktop entry and metainfo name the installed program, icon and entry"

# --- the installed command line, without a display -------------------------
if command -v readelf >/dev/null 2>&1; then
    qt_libraries=$(readelf -d "$root/usr/bin/spanlet-cli" | sed -n 's/.*Shared library: \[\(libQt6[^]]*\)\]/\1/p' | tr '\n' ' ')
    [ "$qt_libraries" = "libQt6Core.so.6 " ] || fail "spanlet-cli links Qt libraries '$qt_libraries', not Qt Core alone"
fi
mkdir -p "$tmp/cli"
cli_out=$(cd "$tmp/cli" && env -i PATH=/usr/bin:/bin HOME="$tmp/cli" "$root/usr/bin/spanlet-cli" \
    --A pin --B fix --W 10 --L1 2 --L2 3 --x 1.5 --Aw 12.5 --Z 180 --I 2400 --E 205000 --json --quiet \
    --report beam.html 2>"$tmp/cli.err")
cli_status=$?
case "$cli_out" in
    '{"status":"ok",'*'"case":"pf1","L":"5.0","results":{"R1":{"text":"4.32","value":4.32,'*) ;;
    *) fail "installed spanlet-cli (status $cli_status): $cli_out $(cat "$tmp/cli.err")" ;;
esac
if grep -q '<style>' "$tmp/cli/beam.html" 2>/dev/null && grep -q 'src="data:image/png;base64,' "$tmp/cli/beam.html" \
    && ! grep -q 'href=' "$tmp/cli/beam.html"; then
    ok "installed spanlet-cli computes a beam without a display and writes a self-contained report"
else
    fail "installed spanlet-cli wrote no self-contained report"
fi
# The reports' module is found in libexec beside the installed bin.
if (cd "$tmp/cli" && env -i PATH=/usr/bin:/bin HOME="$tmp/cli" "$root/usr/bin/spanlet-cli" \
    --L 6 --EI 1000 --support pin@0 --support pin@6 --load W=5@3 --pdf beam.pdf >/dev/null 2>"$tmp/cli.err") \
    && [ "$(head -c 5 "$tmp/cli/beam.pdf" 2>/dev/null)" = "%PDF-" ]; then
    ok "installed spanlet-cli writes the PDF of any beam with its report module"
else
    fail "installed spanlet-cli wrote no PDF: $(cat "$tmp/cli.err")"
fi

# --- start the installed program -----------------------------------------
# Xvfb picks a free display and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
display_ready() {
    [ -s "$tmp/display" ] && return 0
    kill -0 "$xvfb_pid" 2>/dev/null || return 2
    return 1
}
if ! wait_until $guard display_ready; then
    cat "$tmp/xvfb.log"
    fatal "Xvfb did not start"
fi
display=:$(tr -d '\n' <"$tmp/display")

home=$tmp/home
mkdir -p "$home" "$tmp/run" "$tmp/elsewhere"
chmod 700 "$tmp/run"
data=$home/.local/share/spanlet
(
    cd "$tmp/elsewhere" || exit 1
    exec env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$tmp/run" DISPLAY="$display" \
        QT_QPA_PLATFORM=xcb "$root/usr/bin/spanlet"
) >"$tmp/spanlet.log" 2>&1 &
app_pid=$!

if ! window=$(DISPLAY=$display "$x11_window" wait "$title" $guard); then
    kill -0 "$app_pid" 2>/dev/null || echo "the program has ended; its output:"
    cat "$tmp/spanlet.log"
    fatal "no window titled \"$title\""
fi
ok "window \"$title\" is open"

# Every data file of resources/ is unpacked byte for byte into the fresh
# per-user data directory.
count=0
while IFS= read -r -d '' file; do
    rel=${file#"$source_dir/resources/"}
    count=$((count + 1))
    if ! cmp -s "$file" "$data/$rel"; then
        fail "data file $rel missing or different in $data"
    fi
done < <(find "$source_dir/resources" -type f \( -name '*.ui' -o -name '*.ico' -o -name '*.css' -o -name '*.png' \) -print0)
[ "$count" -gt 0 ] || fail "no data files found in $source_dir/resources"
ok "$count data files unpacked into ~/.local/share/spanlet"

DISPLAY=$display "$x11_window" close "$window" || fatal "could not ask the window to close"
ended() {
    ! kill -0 "$app_pid" 2>/dev/null
}
if ! wait_until $guard ended; then
    cat "$tmp/spanlet.log"
    fatal "the program is still running $guard s after its window was closed"
fi
wait "$app_pid"
status=$?
app_pid=""
if [ "$status" -eq 0 ]; then
    ok "closed cleanly (status 0)"
else
    cat "$tmp/spanlet.log"
    fail "the program ended with status $status"
fi
if grep -q '^spanlet:' "$tmp/spanlet.log"; then
    cat "$tmp/spanlet.log"
    fail "the program reported an error"
fi

if [ "$failures" -gt 0 ]; then
    echo "install test: $failures check(s) failed"
    exit 1
fi
echo "install test: all checks passed"

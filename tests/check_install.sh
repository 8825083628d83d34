#!/usr/bin/env bash
# Installs the build into a scratch prefix and packs it as a .deb, and checks
# what a Debian user gets: the program (not the emulated one), the desktop
# entry, the icon in the hicolor theme, the AppStream metadata and the udev
# rule, nothing else; both validators pass; the package holds the same files
# below /usr and depends on what the program links.
#   tests/check_install.sh <build folder>
set -euo pipefail

build=${1:?usage: tests/check_install.sh <build folder>}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A missing tool fails the check: without dpkg-shlibdeps (and file) CPack
# writes an empty dependency list without a word.
for tool in cmake cpack desktop-file-validate appstreamcli dpkg-shlibdeps dpkg-deb file readelf; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh installs it)"
done

app_id=com.qv.talvek55r
icon_sizes=(16 22 24 32 48 64 128 256)
expected=(
    bin/talvek55r
    lib/udev/rules.d/70-talvek55r.rules
    share/applications/$app_id.desktop
    share/icons/hicolor/scalable/apps/$app_id.svg
    share/metainfo/$app_id.metainfo.xml
)
for size in "${icon_sizes[@]}"; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
expected_list=$(printf '%s\n' "${expected[@]}" | sort)

echo "-- install into a scratch prefix"
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 \
    || { cat "$scratch/install.log" >&2; fail "cmake --install failed"; }
installed=$(cd "$prefix" && find . -type f -printf '%P\n' | sort)
[ "$installed" = "$expected_list" ] \
    || fail "the install holds other files than expected:"$'\n'"$(diff <(echo "$expected_list") <(echo "$installed"))"

# The real program links hidapi's hidraw backend and so libudev; the
# emulated one does not.
readelf -d "$prefix/bin/talvek55r" | grep -q 'NEEDED.*\[libudev\.so\.1\]' \
    || fail "bin/talvek55r is not the program on hidraw (it needs no libudev)"

echo "-- validate the desktop entry and the AppStream metadata"
# It exits 0 on the errors that "will be fatal in the future": those fail here.
verdict=$(desktop-file-validate "$prefix/share/applications/$app_id.desktop" 2>&1) \
    && ! grep -Eq "(error|warning):" <<<"$verdict" \
    || fail "desktop-file-validate refused the desktop entry:"$'\n'"$verdict"
[ -z "$verdict" ] || echo "$verdict"
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" \
    || fail "appstreamcli refused the AppStream metadata"
grep -qx "Icon=$app_id" "$prefix/share/applications/$app_id.desktop" \
    || fail "the desktop entry does not name the icon $app_id"

echo "-- the icon in each size"
for size in "${icon_sizes[@]}"; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    file -b "$icon" | grep -q "^PNG image data, $size x $size," \
        || fail "$icon is not a ${size}x${size} PNG: $(file -b "$icon")"
done
file -b "$prefix/share/icons/hicolor/scalable/apps/$app_id.svg" | grep -q "SVG" \
    || fail "the scalable icon is not an SVG picture"

echo "-- build the Debian package"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/package" >"$scratch/cpack.log" 2>&1 \
    || { cat "$scratch/cpack.log" >&2; fail "cpack -G DEB failed"; }
debs=("$scratch"/package/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack wrote no single .deb: ${debs[*]}"
deb=${debs[0]}

packaged=$(dpkg-deb -c "$deb" | awk '$1 ~ /^-/ { print $NF }' | sed 's|^\./usr/||' | sort)
[ "$packaged" = "$expected_list" ] \
    || fail "the package holds other files than expected below /usr:"$'\n'"$(diff <(echo "$expected_list") <(echo "$packaged"))"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for package in libudev1 libqt5core5a libqt5gui5 libqt5widgets5; do
    grep -Eq "(^|[ ,|])$package( |,|$)" <<<"$depends" || fail "the package does not depend on $package"
done
if grep -qi hidapi <<<"$depends"; then
    fail "the package depends on hidapi, which the program links in whole"
fi

echo "-- install and package as expected"

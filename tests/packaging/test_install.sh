# The installed program as a desktop sees it: `cmake --install` into a private
# DESTDIR under /usr, then one check of what landed there.
#   bash test_install.sh BUILD_DIR VERSION CHECK
# CHECK is one of
#   layout    exactly the expected files, programs executable, icons of their size
#   desktop   desktop-file-validate passes; Exec and Icon name installed files
#   metainfo  appstreamcli validates the file and the tree; ids, binaries and
#             the newest release agree with what is installed
#   man       both pages format without warnings; every option that
#             tabula-sheet --help lists is documented

set -u

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

[ $# -eq 3 ] || fail "usage: test_install.sh BUILD_DIR VERSION CHECK"
build_dir=$1
version=$2
check=$3
app_id=org.tabula.Tabula
icon_sizes=(16 32 48 64 128 256)

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
root=$stage/usr
if ! DESTDIR=$stage cmake --install "$build_dir" --prefix /usr >"$stage.log" 2>&1; then
  cat "$stage.log" >&2
  rm -f "$stage.log"
  fail "cmake --install $build_dir failed (are tabula and tabula-sheet built?)"
fi
rm -f "$stage.log"

need_tool() {
  command -v "$1" >/dev/null || fail "$1 is missing: scripts/install-deps installs it (Debian package $2)"
}

# Width and height of a PNG, from its IHDR chunk: "W H", or nothing if the
# file does not start with the PNG signature.
png_size() {
  local bytes
  read -r -a bytes <<<"$(od -An -v -tu1 -w24 -N24 "$1")"
  [ ${#bytes[@]} -eq 24 ] || return 0
  [ "${bytes[0]} ${bytes[1]} ${bytes[2]} ${bytes[3]}" = "137 80 78 71" ] || return 0
  echo "$(((bytes[16] << 24) | (bytes[17] << 16) | (bytes[18] << 8) | bytes[19])) $(((bytes[20] << 24) | (bytes[21] << 16) | (bytes[22] << 8) | bytes[23]))"
}

check_layout() {
  need_tool readelf binutils
  local expected=(
    bin/tabula
    bin/tabula-sheet
    share/applications/$app_id.desktop
    share/metainfo/$app_id.metainfo.xml
    share/icons/hicolor/scalable/apps/$app_id.svg
    share/man/man1/tabula.1.gz
    share/man/man1/tabula-sheet.1.gz
    share/bash-completion/completions/tabula-sheet
    share/zsh/vendor-completions/_tabula-sheet
    share/doc/tabula/copyright
    share/doc/tabula/changelog.gz
  )
  local size
  for size in "${icon_sizes[@]}"; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$app_id.png")
  done

  # Nothing missing and nothing extra: the .deb ships this tree as it is.
  local want got
  want=$(printf '%s\n' "${expected[@]}" | sort)
  got=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort)
  [ "$want" = "$got" ] || fail "installed files differ from the expected set:
$(diff <(echo "$want") <(echo "$got") | grep '^[<>]' | sed 's/^</missing:/; s/^>/extra:  /')"

  for program in tabula tabula-sheet; do
    [ -x "$root/bin/$program" ] || fail "bin/$program is not executable"
    # No search path of its own: a library planted beside a copy of the
    # program must not be loaded in place of the system's.
    if readelf -d "$root/bin/$program" | grep -E '\((RPATH|RUNPATH)\)'; then
      fail "bin/$program carries a library search path"
    fi
  done
  # The built ones neither, or only real directories: an empty entry or a
  # relative one is the current directory to the loader.
  local built path entry
  for built in "$build_dir/app/tabula" "$build_dir/cli/tabula-sheet"; do
    path=$(readelf -d "$built" | sed -n 's/.*(\(RPATH\|RUNPATH\)).*\[\(.*\)\]/\2/p')
    [ -z "$path" ] && continue
    [[ "$path" =~ (^|:)(:|$) ]] && fail "$built has an empty search path entry: '$path'"
    IFS=: read -r -a entries <<<"$path"
    for entry in "${entries[@]}"; do
      [[ "$entry" == /* && -d "$entry" ]] || fail "$built searches '$entry', which is not a real directory"
    done
  done
  # bash-completion finds the script by itself, as it looks for a command's
  # completion under each XDG data directory when the command is first completed.
  if [ -f /usr/share/bash-completion/bash_completion ]; then
    local loaded
    loaded=$(XDG_DATA_DIRS="$root/share" bash -c 'source /usr/share/bash-completion/bash_completion
      _completion_loader tabula-sheet; complete -p tabula-sheet' 2>&1)
    [ "$loaded" = "complete -F _tabula_sheet tabula-sheet" ] || fail "bash-completion does not load the installed completion: $loaded"
  fi
  local shown
  shown=$("$root/bin/tabula-sheet" --version) || fail "the installed tabula-sheet --version failed"
  [ "$shown" = "tabula-sheet $version" ] || fail "the installed tabula-sheet says '$shown', the project is $version"

  for size in "${icon_sizes[@]}"; do
    local png=$root/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    local actual
    actual=$(png_size "$png")
    [ "$actual" = "$size $size" ] || fail "${size}x${size}/apps/$app_id.png is ${actual:-not a PNG}, not $size x $size"
  done
  grep -q '<svg' "$root/share/icons/hicolor/scalable/apps/$app_id.svg" || fail "the scalable icon is not an SVG"
}

check_desktop() {
  need_tool desktop-file-validate desktop-file-utils
  local file=$root/share/applications/$app_id.desktop
  local report
  report=$(desktop-file-validate "$file" 2>&1) || fail "desktop-file-validate rejects the desktop file:
$report"
  # Hints are advice; warnings are mistakes that the validator still lets pass.
  if grep -q ': warning:' <<<"$report"; then
    fail "desktop-file-validate warns about the desktop file:
$report"
  fi

  local exec icon
  exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$file")
  icon=$(sed -n 's/^Icon=//p' "$file")
  [ -n "$exec" ] && [ -x "$root/bin/$exec" ] || fail "Exec=$exec names no installed program"
  [ "$icon" = "$app_id" ] || fail "Icon=$icon, the icon is installed as $app_id"
  [ -f "$root/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon named $icon"
}

check_metainfo() {
  need_tool appstreamcli appstream
  local file=$root/share/metainfo/$app_id.metainfo.xml
  local report
  report=$(appstreamcli validate --no-net "$file" 2>&1) || fail "appstreamcli validate rejects the metainfo file:
$report"
  # The tree check also finds the desktop file that the launchable names.
  report=$(appstreamcli validate-tree --no-net "$root" 2>&1) || fail "appstreamcli validate-tree rejects the installed tree:
$report"

  local id
  id=$(sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "$file" | head -n1)
  [ "$id" = "$app_id" ] || fail "the component id is '$id', not $app_id"

  local binaries
  binaries=$(sed -n 's|.*<binary>\(.*\)</binary>.*|\1|p' "$file" | sort | tr '\n' ' ')
  [ "$binaries" = "tabula tabula-sheet " ] || fail "the metainfo provides binaries '$binaries', not tabula and tabula-sheet"

  # Releases are listed newest first; the newest is the version being built.
  local newest
  newest=$(sed -n 's|.*<release [^>]*version="\([^"]*\)".*|\1|p' "$file" | head -n1)
  [ "$newest" = "$version" ] || fail "the newest release in the metainfo is '$newest', the project is $version"
}

check_man() {
  need_tool groff groff-base
  local page
  for page in tabula tabula-sheet; do
    local file=$stage/$page.1
    gzip -dc "$root/share/man/man1/$page.1.gz" >"$file" || fail "$page.1.gz is not gzip"
    local warnings
    warnings=$(LC_ALL=C.UTF-8 groff -man -ww -z -Tutf8 "$file" 2>&1)
    [ -z "$warnings" ] || fail "$page.1 does not format cleanly:
$warnings"
    grep -q "^\.TH .*\"tabula $version\"" "$file" || fail "$page.1 does not carry version $version in its title line"
  done

  # Every option a program's --help lists has an entry of its own in the page.
  local program options documented option
  for program in tabula tabula-sheet; do
    options=$(env -u DISPLAY "$root/bin/$program" --help | grep -o -- '--[a-z][a-z0-9-]*' | sort -u)
    [ -n "$options" ] || fail "the installed $program --help lists no options"
    # The entries' tags: the line after each .TP, its dashes unescaped.
    documented=$(gzip -dc "$root/share/man/man1/$program.1.gz" | awk 'tag { print } { tag = ($0 == ".TP") }' \
      | sed 's/\\-/-/g')
    for option in $options; do
      grep -q -- "^\.[BI][BIR]\? \(.* \)\?$option\([^a-z0-9-]\|$\)" <<<"$documented" || fail "$program.1 does not document $option"
    done
  done
}

# The .deb that `make package` builds: lintian finds no error and no warning.
check_deb() {
  need_tool lintian lintian
  local out=$stage/deb
  cpack --config "$build_dir/CPackConfig.cmake" -B "$out" >"$stage/cpack.log" 2>&1 || fail "cpack failed: $(tail -n 5 "$stage/cpack.log")"
  local deb
  deb=$(ls "$out"/tabula_*.deb 2>/dev/null | head -n1)
  [ -n "$deb" ] || fail "cpack made no .deb"
  dpkg-deb -f "$deb" Recommends | grep -q qt6-wayland || fail "the package does not recommend qt6-wayland"
  for recommended in libncrystal1 libncrystal-data; do
    dpkg-deb -f "$deb" Recommends | grep -qw "$recommended" || fail "the package does not recommend $recommended"
  done
  dpkg-deb -f "$deb" Depends | grep -qw libxrl11 || fail "the package does not depend on libxrl11, which it loads for X-ray values"
  local path
  for path in usr/share/bash-completion/completions/tabula-sheet usr/share/zsh/vendor-completions/_tabula-sheet; do
    dpkg-deb -c "$deb" | grep -q " \./$path\$" || fail "the package has no $path"
  done
  local report
  report=$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -E '^[EW]: ')
  [ -z "$report" ] || fail "lintian reports:
$report"
}

case $check in
  layout | desktop | metainfo | man | deb) "check_$check" ;;
  *) fail "unknown check '$check'" ;;
esac
echo "ok: $check"
